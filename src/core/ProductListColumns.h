#pragma once

#include "core/ProductData.h"
#include "core/Records.h"
#include "core/SearchKeyTable.h"

#include <QList>
#include <QString>
#include <array>
#include <string>

// The columns of the result list: captions, design widths, alignment, the texts they show
// and how they sort.
namespace ProductListColumns {

constexpr int kColumnCount = 15;
constexpr int kStripe = 0; // "★": colour stripe only
constexpr int kType = 1;   // the tree column
constexpr int kPartNo = 2;
constexpr int kDescription = 3;
constexpr int kPackingUnit = 4;
constexpr int kFirstInfo = 5; // information columns 1..9 are result columns 5..13
constexpr int kLastInfo = 13;
constexpr int kPicture = 14; // the thumbnail

struct ColumnLayout
{
    const char16_t *caption;
    const char16_t *hint;
    int width;
    Qt::Alignment alignment;
    bool visible;
};
// Design-time settings of column c (0..14).
const ColumnLayout &Layout(int column);
// Whether column c shows text (all but the colour stripe and the thumbnail): its widths
// follow the font's design scale.
constexpr bool HoldsText(int column)
{
    return column != kStripe && column != kPicture;
}

} // namespace ProductListColumns

// The fields of a customer search key (TAddSearchKey::Fields).
namespace SearchKeyField {
constexpr int CustomerPartNo = 0;
constexpr int PartNo = 1;
constexpr int ID1 = 2;
constexpr int ID2 = 3;
constexpr int DocLink = 4;
constexpr int PicturePath = 5;
constexpr int SymbolPath = 6;
constexpr int FirstAddText = 7; // four additional texts, 7..10
} // namespace SearchKeyField

// What the column texts read besides the row.
struct TColumnTextContext
{
    bool ShowFastType = false;
    const TSearchKeyTable *SearchKeys = nullptr;
    // Per additional-products file 1..9: its Description.
    const std::array<QString, 10> *AdditionalProductsDescription = nullptr;
};

// The part number as column 2 shows it: a pseudo part number ("-...") of an additional
// product shows its file's description; with ShowFastType a row of kind "T" shows the
// customer part number of the first key whose ID1, or "ID1 | ID2", is the row's type code.
QString GetPartNoColumnText(const TProductData &row, const TColumnTextContext &context);

// With ShowFastType: the part number of the first search key whose customer part number is
// the text; otherwise, and when none matches, the text itself.
QString ResolveCustomerPartNo(const QString &text, bool showFastType,
                              const TSearchKeyTable &searchKeys);

// The text of a cell (empty for columns 0 and 14, for information columns of group rows
// and for any other column).
QString ProductListColumnText(const TProductData &row, int column,
                              const TColumnTextContext &context);

// The result list's comparison for a column: 0 by row kind (code units), 1 by sort key,
// 2..14 in natural order of the column's field; 0 for any other column.
int ProductListCompareNodes(const TProductData &a, const TProductData &b, int column);

// Appends the row's sort key for a column: keys compared code point by code point give the
// order of ProductListCompareNodes (empty for columns without an order).
void ProductListSortKey(const TProductData &row, int column, std::u32string &key);

// Whether the key has the ID codes that a customer-key row shows as its type code.
bool SearchKeyMatchesTypeCode(const TSearchKey &key, const QString &typeCode);
