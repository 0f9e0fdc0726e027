#pragma once

#include "core/ListFilters.h"
#include "core/ProductData.h"
#include "core/ProductRows.h"
#include "core/ProductTreeModel.h"

#include <QHash>
#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

// A set of tree node ids as result rows carry them (16-bit).
class TTreeNodeIdSet
{
public:
    void Add(std::int32_t id);
    bool Contains(std::int16_t id) const
    {
        const auto u = static_cast<std::uint16_t>(id);
        return (m_words[u >> 6] >> (u & 63)) & 1;
    }
    // Whether any of the row's ten tree node ids is in the set.
    bool ContainsAnyOf(const TProductData &row) const;

private:
    std::array<std::uint64_t, 1024> m_words{};
};

// The ids of the node and of all its descendants.
TTreeNodeIdSet SubtreeNodeIds(TProductTreeNode *node);

// Which root rows a click on a tree node shows:
// - node 0: every row, or with any list filter on the rows that pass them;
// - 8500 (search keys): the rows of a customer search key (any key of the part number for
//   rows of other kinds than "F" and "X");
// - 8501..8509: the rows in that filter button's list, whatever the other filters say;
// - any other node: the rows that belong to the node or a descendant (one of their tree
//   node ids is among them) and, with any list filter on, pass the filters.
class TTreeNodeRowTest
{
public:
    TTreeNodeRowTest(TProductTreeNode *node, const TListFilters &filters,
                     const TSearchKeyIndex &keys);
    bool operator()(const TProductData &row) const;
    // Whether every row passes (the whole tree, no list filter on).
    bool AcceptsEveryRow() const { return m_kind == Kind::All && !m_filtersOn; }

private:
    enum class Kind { All, SearchKeys, Filter, Subtree };
    Kind m_kind = Kind::All;
    int m_filter = 0;
    bool m_filtersOn = false;
    const TListFilters &m_filters;
    const TSearchKeyIndex &m_keys;
    std::unique_ptr<TTreeNodeIdSet> m_ids;
};

// Hides the nodes that neither hold the tree filter text in their caption (ASCII upper case
// on both sides) nor have a shown child: a match keeps its ancestors, and a matching heading
// keeps only its matching children. An empty text shows every node.
void ApplyTreeFilter(TProductTreeModel &model, const QString &filterText);

// The first row, in list order (tree order of the rows, hidden ones included), whose tree
// node id of a level (0: slot 1, the first tree level) is the id. Kept per level and made
// again once the rows are added, deleted or reordered. A level's rows are read only as far
// as the id asked for: the nodes shown first mostly have their rows near the list's start.
class TTreeNodeFirstRows
{
public:
    const TProductData *Find(const TProductRowStore &rows, std::int16_t nodeId, int level);

private:
    struct TLevel
    {
        QHash<std::int16_t, const TProductData *> First;
        // Where the reading of the rows in tree order stands: each parent on the way down with
        // the index of its next child to read. Empty once every row is read.
        std::vector<std::pair<const TProductNode *, int>> Path;
        std::int16_t Previous = 0;
        bool Started = false;
    };
    std::uint64_t m_revision = 0;
    std::array<std::unique_ptr<TLevel>, 10> m_levels;
};
