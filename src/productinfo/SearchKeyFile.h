#pragma once

#include "core/Records.h"
#include "core/SearchKeyTable.h"
#include "productinfo/CustomerFiles.h"

#include <QDate>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// The customer's own part numbers for catalogue articles (first listed
// "AdditionalSearchkey*.txt").
struct TSearchKeyFile
{
    bool Loaded = false;
    QString FileName;
    std::optional<CustomerFiles::TExpiryNotice> Expiry;
    QString Description;
    bool ShowFastType = false;
    bool ShowInTree = true;
    QString Documentation;
    std::uint32_t Color = 0x0000FFFF;     // the legend's small square
    std::uint32_t BackColor = 0x00CEFFFF; // the legend, the chosen key, matching rows
    int ColumnWidth1 = 150;
    int ColumnWidth2 = 250;
    // The keys in the order of their lines sorted without regard to case; item i of the
    // customer-number box belongs to key i (SearchKeyItem).
    TSearchKeyTable Keys;
    // With ShowFastType: the part numbers of keys with an ID2 (their ident codes take two
    // lines).
    QStringList TwoLinePartNos;
    // Of each key the hash of its part number (TSearchKeyIndex::PartNoHash), made while the
    // lines are split, for the key index.
    std::vector<std::uint32_t> PartNoHashes;
};

// Raises EConvertError for an expiry date that is no date.
TSearchKeyFile ReadSearchKeyFile(const QString &folder, const QStringList &listing,
                                 const QDate &today, QStringList &problems);

// One key line "customer part number=field 1;...;field 10": a missing final ";" is added
// before the split; missing fields are empty; in field 10 a "|" stands for ";".
TAddSearchKey ParseSearchKeyLine(const QString &line);
// The box's item of a key: "key | ID1 | ID2", "key | ID1" or the key alone.
QString SearchKeyItem(const TSearchKey &key);
// The same written into item, reusing its room.
void SearchKeyItemInto(const TSearchKey &key, QString &item);
QString SearchKeyItem(const TAddSearchKey &key);
QStringList SearchKeyItems(const TSearchKeyTable &keys);
// The lines sorted as the key list is: as text, without regard to case.
void SortSearchKeyLines(QStringList &lines);

// The key line as the search-key dialog writes it. A ";" cannot shift the fields: in the
// tenth field it is written as "|" (which reads back as ";"); the other texts must not hold
// one, nor the customer part number a "=" (see SearchKeyFieldAccepts).
QString BuildSearchKeyLine(const QString &custPartNo, const QString &partNo, const QString &id1,
                           const QString &id2, const QString &docLink, const QString &photoPath,
                           const QString &symbolPath, const QString &addInfo1,
                           const QString &addInfo2, const QString &addInfo3,
                           const QString &addInfo4);
// Whether a typed text fits a field of the key line: the customer part number takes no "=",
// fields 1 to 9 no ";"; the tenth field takes everything.
enum class TSearchKeyField { CustomerPartNo, Field, LastField };
bool SearchKeyFieldAccepts(TSearchKeyField field, const QString &text);

// The three columns of an item of the customer-number box: borders 0, width1, width12
// (ColumnWidth1 + ColumnWidth2) and 2000 pixels from the item's left edge; column j shows
// field j of the item split at "|" (blanks kept), clipped 2 pixels inside its borders; a
// line stands 2 pixels left of the second and third border.
struct TSearchKeyItemLayout
{
    std::array<QRect, 3> Columns;
    std::array<QString, 3> Texts;
    std::array<int, 2> Lines{}; // x of the two lines
};
TSearchKeyItemLayout SearchKeyItemLayout(const QRect &item, const QString &text, int width1,
                                         int width12);
