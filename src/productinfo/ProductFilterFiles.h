#pragma once

#include "core/ProductRows.h"
#include "platform/HashedStringList.h"
#include "productinfo/CustomerScrambling.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>

// The customer files that the rebuild of the result list reads: the product filters, the
// additional products with their groups, and the customer's own branches of the product tree.

// One filter button (ProductFilter<k>*.txt).
struct TProductFilter
{
    bool Visible = false; // its file exists: the button is shown
    QString FileName;     // the last listed name of the filter, also when it is missing
    QString DescriptionShort = QStringLiteral("ERROR");
    QString DescriptionLong;
    QString Hint;
    bool ShowInTree = true;
    bool AllowEdit = false;
    bool ShowDescriptionOnImage = false;  // filter 9: the hint of LnkLabelFilter9 is shown
    QString Link;                         // filter 9: the link of LnkLabelFilter9
    std::uint32_t Color = 0x0080FFFF;     // caption colour
    std::uint32_t ColorBack = 0x00000000; // button colour
    THashedStringList PartNumbers;
};
using TProductFilters = std::array<TProductFilter, 10>; // 1..9

// Filter k takes the file of the listing ("ProductFilter*.txt") whose name begins with
// "ProductFilter" and the digit k as written; of several, the last one listed.
TProductFilters ReadProductFilters(const QString &folder, const QStringList &listing,
                                   QStringList &problems);

// The first additional-products file of the listing ("AdditionalProducts*.txt").
struct TAdditionalProducts
{
    bool Loaded = false;
    QString FileName;
    std::array<QString, 11> Description;       // groups 1..10
    std::array<std::uint32_t, 11> ColorBack{}; // legend square; rows with a family number
    std::array<std::uint32_t, 11> ColorFont{}; // legend label; rows without one
    TScrambleMarkers Markers;
    bool ShowInTree = true;
    bool SortOnTop = false;
    QStringList Lines; // the product lines as written (scrambled when marked)

    // Rows of a file with a crypt marker are not handed to outside tools.
    bool Protected() const { return Markers.Any(); }
};
TAdditionalProducts ReadAdditionalProducts(const QString &folder, const QStringList &listing,
                                           QStringList &problems);

// Adds a row per product line whose group (field 5; 1 when it is no number) is 1..9 and
// shown, with the sort base plus the line's index and the range letter; fill completes each
// row with what the other customer files give (filter hits, information texts). Returns the
// number of product lines, shown or not.
int AddAdditionalProductRows(const TAdditionalProducts &products, TProductRowStore &rows,
                             int sortBase, const QString &range, const TScrambleKeys &keys,
                             const std::array<bool, 10> &groupShown,
                             const std::function<void(TProductData &)> &fill);

// The customer's branches of the product tree (AdditionalTreeNodes.txt).
struct TCustomerTreeNodes
{
    bool Loaded = false;
    std::uint32_t Color = 0x00FF901E;
    // One entry per node, "id;parent id;flag" ("X": has children), and its caption.
    QStringList Lines;
    QStringList Captions;
    // The part numbers listed for each node, in the order of Lines.
    QList<QStringList> PartNumbers;
};
TCustomerTreeNodes ReadCustomerTreeNodes(const QString &folder, QStringList &problems);
// The node entries of the TreeNodes section's lines (the first is the root's caption); a
// line that cannot be placed becomes "0;0;" captioned "ERROR". Raises EStringListError for an
// empty section.
void BuildCustomerTreeNodes(const QStringList &treeNodes, TCustomerTreeNodes &nodes);
// Stores each node's id in the customer node slots (6..10) of the first row of each of its
// part numbers: the first free of slots 6 to 9, else slot 10.
void AssignCustomerTreeNodes(const TCustomerTreeNodes &nodes, TProductRowStore &rows);

constexpr int kCustomerTreeRootId = 8000;
