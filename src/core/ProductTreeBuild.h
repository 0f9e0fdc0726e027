#pragma once

#include "core/ProductTreeModel.h"
#include "platform/HashedStringList.h"

#include <QList>
#include <QString>
#include <cstdint>

// Node id ranges of the product tree.
namespace TreeNodeIds {
constexpr std::int32_t CustomerFirst = 8000; // customer tree nodes 8000..8499
constexpr std::int32_t CustomerLast = 8499;
constexpr std::int32_t SearchKeys = 8500;
constexpr std::int32_t FilterBase = 8500;             // filter button k is 8500 + k (k = 1..9)
constexpr std::int32_t AdditionalProductsBase = 9000; // file k is 9000 + k - 1
constexpr std::int32_t Outdated = 9999;

inline bool IsCatalogue(std::int32_t id)
{
    return id < CustomerFirst;
}
inline bool IsCustomer(std::int32_t id)
{
    return id >= CustomerFirst && id <= CustomerLast;
}
// The filter button (1..9) a node stands for, else 0.
inline int FilterOf(std::int32_t id)
{
    return id > FilterBase && id <= FilterBase + 9 ? id - FilterBase : 0;
}
// The additional-products file (1..9) a node stands for, else 0.
inline int AdditionalProductsOf(std::int32_t id)
{
    return id >= AdditionalProductsBase && id < AdditionalProductsBase + 9
               ? id - AdditionalProductsBase + 1
               : 0;
}
} // namespace TreeNodeIds

// Whether a node's region mask marks the region (0..7): every hexadecimal digit gives four
// regions, most significant bit first; a character that is no hexadecimal digit repeats the
// previous digit (0 for the first); a mask too short for the region does not mark it.
bool IsInRegionMask(const QString &mask, int regionIndex);

// A node line as the tree table writes it ("id;parent id;flags") with the node's caption.
struct TTreeNodeLine
{
    QString Line;
    QString Caption;
};

// A node at the top level after the catalogue and customer nodes.
struct TTopLevelTreeNode
{
    std::int32_t NodeId = 0;
    QString Caption;
    bool HasCheckBox = false;
    bool Checked = false;
};

// What the tree is built from. The catalogue comes from the three tree tables; everything
// else is handed in by the main window, so that further node sources plug in by filling
// CustomerNodes and TopLevelNodes:
// - CustomerNodes: the customer's own branches (ids 8000..8499), each placed under the node
//   of its parent id (catalogue or customer; top level when there is none). The rows that
//   belong to such a node carry its id in TProductData::TreeNodeIds (slots 6..10), which is
//   all a node click needs.
// - TopLevelNodes: appended in the order given (search keys 8500, filter nodes 8501..8509,
//   phased-out products 9999, additional products 9000..9008).
struct TProductTreeInput
{
    const THashedStringList *TreeNodes = nullptr;   // TREENODES_: id;parent id;flags
    const THashedStringList *ShopNodeIds = nullptr; // QuobelNodeID: line i for tree line i
    const THashedStringList *NodeNames = nullptr;   // NodeNames: 26 languages per node
    int LanguageNumber = 1;                         // 1..26
    int RegionIndex = 0;                            // 0..7
    QString VersionText;                            // before the root's name
    QList<TTreeNodeLine> CustomerNodes;
    QList<TTopLevelTreeNode> TopLevelNodes;
};

struct TProductTreeBuildResult
{
    // Lines left out because their id or parent id is not a number (or a customer id lies
    // outside its range), in the form "table line: text".
    QStringList SkippedLines;
};

// The name of tree line i in language n (1..26); empty past the table's end.
QString TreeNodeName(const THashedStringList &names, int lineIndex, int languageNumber);
// The root's caption: the version text, a blank and the root's name.
QString TreeRootCaption(const QString &versionText, const QString &name);

// The catalogue's nodes of the input (its tree tables) as the build places them, apart from
// any model (on any thread), with the lines left out as SkippedLines gives them.
struct TCatalogueTreeNodes
{
    TProductTreeNodes Nodes;
    QStringList SkippedLines;
};
TCatalogueTreeNodes BuildCatalogueTreeNodes(const TProductTreeInput &input);

// Clears the model and fills it from the input, inside one rebuild bracket; with the
// catalogue's nodes made beforehand from the same input, takes them in place of reading the
// tree tables.
TProductTreeBuildResult BuildProductTree(TProductTreeModel &model, const TProductTreeInput &input,
                                         TCatalogueTreeNodes *catalogue = nullptr);

// A catalogue caption as the tree draws it: headings upright, other nodes in italics.
struct TShownCaption
{
    QString Caption;
    bool Italic = false;
};

// The captions of the catalogue nodes that show when the tree is collapsed to the node
// (the first with the id): the top level and the children of each of its ancestors, in the
// tree's order. Customer and top-level nodes added after the catalogue are not among them.
QList<TShownCaption> ShownCatalogueCaptions(const TProductTreeInput &input,
                                            std::int32_t focusedNodeId);
