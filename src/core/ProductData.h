#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>

// The parts of a row that most rows leave empty: the nine additional-information texts
// (index 1..9) and an additional product's links. They take no room until one is set, and
// then only as much as the texts set: rows are made by the ten thousand, and a customer's
// information files give most of them one or two texts. Reading an unset one gives an
// empty one.
class TRowExtras
{
public:
    TRowExtras() = default;
    TRowExtras(const TRowExtras &other);
    TRowExtras &operator=(const TRowExtras &other);
    TRowExtras(TRowExtras &&other) noexcept : m_block(std::exchange(other.m_block, nullptr)) {}
    TRowExtras &operator=(TRowExtras &&other) noexcept
    {
        if (this != &other)
            release(std::exchange(m_block, std::exchange(other.m_block, nullptr)));
        return *this;
    }
    ~TRowExtras();

    // Information text k.
    const QString &operator[](size_t k) const { return text(k); }
    QString &operator[](size_t k) { return own(k); }
    // The same as setting text k; an empty text where none is set sets none.
    void SetText(size_t k, QString text)
    {
        if (!text.isEmpty() || has(k))
            own(k) = std::move(text);
    }

    // The same as setting each of the texts 0..9, in one block made once.
    void SetTexts(std::array<QString, 10> texts);

    const QString &DataSheetLink() const { return text(kDataSheetLink); }
    const QByteArray &DocLink() const;
    void SetDataSheetLink(QString link) { SetText(kDataSheetLink, std::move(link)); }
    void SetDocLink(QByteArray link);

private:
    // The slot of the data-sheet link, after the ten texts.
    static constexpr size_t kDataSheetLink = 10;
    // One block: this header, then Capacity texts, of which the first are the set slots in
    // the order of their bits in Mask.
    struct Header
    {
        std::uint16_t Mask = 0;
        std::uint16_t Capacity = 0;
        QByteArray DocLink;
    };
    static QString *texts(Header *block)
    {
        return std::launder(reinterpret_cast<QString *>(block + 1));
    }
    static const QString *texts(const Header *block)
    {
        return std::launder(reinterpret_cast<const QString *>(block + 1));
    }
    static int place(const Header *block, size_t k)
    {
        return std::popcount(static_cast<unsigned>(block->Mask) & ((1u << k) - 1u));
    }
    static const QString &none();
    bool has(size_t k) const { return m_block && ((m_block->Mask >> k) & 1u) != 0; }
    const QString &text(size_t k) const
    {
        return has(k) ? texts(m_block)[place(m_block, k)] : none();
    }
    QString &own(size_t k);
    // The block made to hold capacity texts, with the set ones kept.
    void reserve(int capacity);
    static void release(Header *block);

    Header *m_block = nullptr;
};

// Flags 0..15 in two bytes, read and set by index as an array of bools is.
class TRowFlags
{
public:
    class Ref
    {
    public:
        Ref(std::uint16_t &bits, std::uint16_t mask) : m_bits(bits), m_mask(mask) {}
        Ref(const Ref &) = default;
        operator bool() const { return (m_bits & m_mask) != 0; }
        Ref &operator=(bool on)
        {
            m_bits = static_cast<std::uint16_t>(on ? m_bits | m_mask : m_bits & ~m_mask);
            return *this;
        }
        Ref &operator=(const Ref &other) { return *this = static_cast<bool>(other); }

    private:
        std::uint16_t &m_bits;
        std::uint16_t m_mask;
    };
    bool operator[](size_t k) const { return ((m_bits >> k) & 1u) != 0; }
    Ref operator[](size_t k) { return Ref(m_bits, static_cast<std::uint16_t>(1u << k)); }
    bool operator==(const TRowFlags &) const = default;

private:
    std::uint16_t m_bits = 0;
};

// The record behind every row of the result list. A new record has every text empty, every
// number 0 and every flag false. Arrays are indexed from 1 as the columns and filter
// buttons are numbered; element 0 is unused.
struct TProductData
{
    // Comma-separated accessory link ids (the article's line of AccDataArticleIDtoLink).
    QString AccLinkIds;
    QString PartNo;
    // The type code; the key's "ID1 | ID2" in customer-key rows; the caption with its
    // count in group rows.
    QString TypeCode;
    // Text of column 4: the packing unit without the pack size.
    QString PackingUnit;
    QString PictureName;
    QString SymbolName;
    // The row kind: the BTN_ value ("F", "X", "KZU" or empty), "A" additional product,
    // "O" phased-out product, "T" customer-key row shown by its customer part number.
    QString ButtonCode;
    // Product-family number (XYNO_), the source of the description.
    QString Bnn;
    // "A" quick delivery, else the BTN_ value or "W"; "Y" phased out; "C"/"Z" additional.
    QString RangeCode;
    QString Description;
    // Information columns 1..9 (result columns 5..13); also holds the links below.
    TRowExtras AddInfo;
    // Order when sorted by the Type column.
    std::int32_t SortKey = 0;
    // 1..5 the product-tree nodes of levels 1 to 5, 6..10 customer tree nodes. Slot 1 holds
    // 9000 + n - 1 for rows of additional-products file n and 9999 for phased-out rows.
    std::array<std::int16_t, 11> TreeNodeIds{};
    bool IsGroupRow = false;
    bool IsChildRow = false;
    TRowFlags InFilterList; // filter buttons 1..9

    // Links of additional products only.
    const QString &DataSheetLink() const { return AddInfo.DataSheetLink(); }
    const QByteArray &DocLink() const { return AddInfo.DocLink(); } // 8-bit text
    void SetDataSheetLink(QString link) { AddInfo.SetDataSheetLink(std::move(link)); }
    void SetDocLink(QByteArray link) { AddInfo.SetDocLink(std::move(link)); }
};

// Rows are made by the ten thousand: the small members pack behind the texts.
static_assert(sizeof(TProductData) <= 10 * sizeof(QString) + 40);

using PProductData = TProductData *;

// First tree node ids that mark rows from outside the catalogue.
constexpr int kAdditionalProductsNodeBase = 9000; // + file number - 1
constexpr int kOutdatedProductsNodeId = 9999;
// Rows whose first tree node is at or above this id have no catalogue picture.
constexpr int kCustomerNodeBase = 8500;
