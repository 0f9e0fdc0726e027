/*
 * Answers how a column is laid out, what text a row shows in it and how two rows rank by it. Cell
 * texts go through ProductListColumnText, which hands the part-number column to
 * GetPartNoColumnText and its search through the customer keys. The order exists twice, as a
 * pairwise comparison and as an appended sort key, and the two have to change together. Both read
 * the row's stored fields, so a part number replaced on screen still sorts by the original.
 */
#include "core/ProductListColumns.h"

#include "platform/NaturalCompare.h"

namespace ProductListColumns {

// The table is indexed by the column constants, so its entries must keep their order. A number
// outside it gets the empty hidden entry, so the returned reference is valid for any argument.
const ColumnLayout &Layout(int column)
{
    static const ColumnLayout layouts[kColumnCount] = {
        {u"\u2605", u"", 10, Qt::AlignHCenter, true},
        {u"Type", u"", 565, Qt::AlignLeft, true},
        {u"PartNo", u"", 80, Qt::AlignRight, true},
        {u"Description", u"", 180, Qt::AlignLeft, true},
        {u"PU", u"", 326, Qt::AlignRight, true},
        {u"", u"1", 10, Qt::AlignLeft, true},
        {u"", u"1", 10, Qt::AlignLeft, false},
        {u"", u"1", 10, Qt::AlignLeft, false},
        {u"", u"1", 24, Qt::AlignLeft, false},
        {u"", u"1", 10, Qt::AlignLeft, false},
        {u"", u"1", 10, Qt::AlignLeft, false},
        {u"", u"1", 10, Qt::AlignLeft, false},
        {u"", u"1", 10, Qt::AlignLeft, false},
        {u"", u"1", 10, Qt::AlignLeft, false},
        {u"", u"x", 34, Qt::AlignLeft, false},
    };
    static const ColumnLayout none = {u"", u"", 0, Qt::AlignLeft, false};
    return column >= 0 && column < kColumnCount ? layouts[column] : none;
}

} // namespace ProductListColumns

using namespace ProductListColumns;

namespace {
const QString kIdSeparator = QStringLiteral(" | ");

int additionalProductsFile(const TProductData &row)
{
    return row.TreeNodeIds[1] - kAdditionalProductsNodeBase + 1; // 1..9 for their rows
}
} // namespace

bool SearchKeyMatchesTypeCode(const TSearchKey &key, const QString &typeCode)
{
    const QStringView id1 = key.Field(SearchKeyField::ID1);
    if (id1 == typeCode)
        return true;
    // Compares piece by piece without building the joined text. The length test makes the pieces
    // cover the whole code: "ab" and "c" need 2 + 3 + 1 = 6 characters, so "ab | xc" fails
    // although its start and end fit.
    const QStringView id2 = key.Field(SearchKeyField::ID2);
    return typeCode.size() == id1.size() + kIdSeparator.size() + id2.size() &&
           typeCode.startsWith(id1) &&
           QStringView(typeCode).mid(id1.size()).startsWith(kIdSeparator) && typeCode.endsWith(id2);
}

QString GetPartNoColumnText(const TProductData &row, const TColumnTextContext &context)
{
    QString text = row.PartNo;
    const int file = additionalProductsFile(row);
    if (text.startsWith(u'-') && file >= 1 && file <= 9 && context.AdditionalProductsDescription)
        text = (*context.AdditionalProductsDescription)[static_cast<size_t>(file)];
    // Runs after the description step, so a matching key overrides either text; without a match
    // the text found so far stays.
    if (context.ShowFastType && row.ButtonCode == u"T" && context.SearchKeys) {
        for (const TSearchKey key : *context.SearchKeys) {
            if (SearchKeyMatchesTypeCode(key, row.TypeCode))
                return key.Text(SearchKeyField::CustomerPartNo);
        }
    }
    return text;
}

// Turns the customer number that GetPartNoColumnText shows back into a part number. The scan
// compares whole texts exactly, and the first of several equal customer numbers wins.
QString ResolveCustomerPartNo(const QString &text, bool showFastType,
                              const TSearchKeyTable &searchKeys)
{
    if (!showFastType)
        return text;
    for (const TSearchKey key : searchKeys) {
        if (key.Field(SearchKeyField::CustomerPartNo) == text)
            return key.Text(SearchKeyField::PartNo);
    }
    return text;
}

QString ProductListColumnText(const TProductData &row, int column,
                              const TColumnTextContext &context)
{
    switch (column) {
    case kType:
        return row.TypeCode;
    case kPartNo:
        return GetPartNoColumnText(row, context);
    case kDescription:
        return row.Description;
    case kPackingUnit:
        return row.PackingUnit;
    default:
        break;
    }
    // Group rows show nothing here, yet the comparison and the sort key still read their slots.
    if (column >= kFirstInfo && column <= kLastInfo && !row.IsGroupRow)
        return row.AddInfo[static_cast<size_t>(column - kFirstInfo + 1)];
    return QString();
}

int ProductListCompareNodes(const TProductData &a, const TProductData &b, int column)
{
    switch (column) {
    case kStripe: {
        const int r = a.ButtonCode.compare(b.ButtonCode, Qt::CaseSensitive);
        return r < 0 ? -1 : (r > 0 ? 1 : 0);
    }
    case kType:
        // Compared, not subtracted, so keys far apart cannot overflow.
        return a.SortKey < b.SortKey ? -1 : (a.SortKey > b.SortKey ? 1 : 0);
    case kPartNo:
        return CompareNatural(a.PartNo, b.PartNo);
    case kDescription:
        return CompareNatural(a.Description, b.Description);
    case kPackingUnit:
        return CompareNatural(a.PackingUnit, b.PackingUnit);
    // The thumbnail has no text to rank by, so the type code stands in.
    case kPicture:
        return CompareNatural(a.TypeCode, b.TypeCode);
    default:
        break;
    }
    if (column >= kFirstInfo && column <= kLastInfo) {
        const auto k = static_cast<size_t>(column - kFirstInfo + 1);
        return CompareNatural(a.AddInfo[k], b.AddInfo[k]);
    }
    return 0;
}

// Only appends: whatever the key already holds stays in front and ranks first.
void ProductListSortKey(const TProductData &row, int column, std::u32string &key)
{
    switch (column) {
    case kStripe:
        for (QChar c : row.ButtonCode)
            key.push_back(c.unicode());
        return;
    // For example -1 becomes 0x7FFFFFFF, 0 becomes 0x80000000 and 1 becomes 0x80000001, so the
    // key's units are plain unsigned numbers and not always characters.
    case kType:
        // Signed order as unsigned: flip the sign bit.
        key.push_back(static_cast<char32_t>(static_cast<std::uint32_t>(row.SortKey) ^ 0x80000000u));
        return;
    case kPartNo:
        AppendNaturalSortKey(row.PartNo, key);
        return;
    case kDescription:
        AppendNaturalSortKey(row.Description, key);
        return;
    case kPackingUnit:
        AppendNaturalSortKey(row.PackingUnit, key);
        return;
    case kPicture:
        AppendNaturalSortKey(row.TypeCode, key);
        return;
    default:
        break;
    }
    if (column >= kFirstInfo && column <= kLastInfo)
        AppendNaturalSortKey(row.AddInfo[static_cast<size_t>(column - kFirstInfo + 1)], key);
}
