#pragma once

#include <QString>
#include <array>
#include <cstdint>

// The record behind every parts-list row. Each row owns its record: a copy of a row copies
// the three values, deleting the row frees them.
struct TOnlineLinks
{
    // The document link of a row of an additional product; empty in every other row.
    QString Link;
    // 1 marks a row that is not a plain catalogue article (its Designation is kept across a
    // language switch, exports use Link in place of the type link).
    std::uint8_t NonCatalogue = 0;
    // Background of the whole row, $00BBGGRR.
    std::uint32_t RowColor = 0x00FFFFFF;

    bool operator==(const TOnlineLinks &) const = default;
};

// The 21 columns of a parts list: column 0 is the row's caption (the quantity), columns 1
// to 20 are its sub-items 0 to 19.
namespace PartsListColumn {
constexpr int Quantity = 0;
constexpr int PartNo = 1;
constexpr int Type = 2;
constexpr int Designation = 3;
constexpr int ID1 = 4;
constexpr int ID2 = 5;
constexpr int Stroke = 6;
constexpr int Remarks = 7;
constexpr int DelTime = 8;
constexpr int AddInfo1 = 9;
constexpr int AddInfo2 = 10;
constexpr int CustPartNo = 11;
constexpr int PU = 12;
constexpr int AddInfo3 = 13; // .. AddInfo9 = 19
constexpr int RowNo = 20;
constexpr int Count = 21;
// The information column k (1..9) of the additional-information files.
constexpr int AddInfo(int k)
{
    return k <= 2 ? AddInfo1 + k - 1 : AddInfo3 + k - 3;
}
} // namespace PartsListColumn

// Sub-item indexes (column - 1).
namespace SubItem {
constexpr int PartNo = 0;
constexpr int Type = 1;
constexpr int Designation = 2;
constexpr int ID1 = 3;
constexpr int ID2 = 4;
constexpr int Stroke = 5;
constexpr int Remarks = 6;
constexpr int DelTime = 7;
constexpr int CustPartNo = 10;
constexpr int PU = 11;
constexpr int RowNo = 19;
constexpr int Count = 20;
constexpr int AddInfo(int k)
{
    return PartsListColumn::AddInfo(k) - 1;
}
} // namespace SubItem

// One row of a parts list: the quantity as text, twenty sub-items and its record. Every
// writer fills all twenty sub-items, empty where it has nothing.
struct TPartsListRow
{
    QString Caption;
    std::array<QString, SubItem::Count> SubItems;
    TOnlineLinks Links;

    // The text of column 0..20.
    const QString &Column(int column) const
    {
        return column == 0 ? Caption : SubItems[sub(column)];
    }
    QString &Column(int column) { return column == 0 ? Caption : SubItems[sub(column)]; }

    bool operator==(const TPartsListRow &) const = default;

private:
    static size_t sub(int column) { return static_cast<size_t>(column - 1); }
};
