/*
 * Decides which product rows belong to a tree node, and hides tree nodes by caption text.
 * TTreeNodeRowTest chooses its rule once from the node's id and then applies it to each row it is
 * given. TTreeNodeFirstRows finds the first row carrying a node id at a level, reading the row
 * store only as far as needed and resuming there on the next request.
 */
#include "core/ProductTreeRows.h"

#include "core/ProductTreeBuild.h"
#include "core/ProductTreeStyle.h"

#include <limits>

void TTreeNodeIdSet::Add(std::int32_t id)
{
    // A row's ids are 16-bit: a node id outside their range matches no row.
    if (id < std::numeric_limits<std::int16_t>::min() ||
        id > std::numeric_limits<std::int16_t>::max())
        return;
    // The id's 16 bits are taken as unsigned, so negative ids get a place too: 130 sets bit 2 of
    // word 2, and -1 sets bit 63 of word 1023.
    const auto u = static_cast<std::uint16_t>(static_cast<std::int16_t>(id));
    m_words[u >> 6] |= std::uint64_t(1) << (u & 63);
}

bool TTreeNodeIdSet::ContainsAnyOf(const TProductData &row) const
{
    const std::int16_t *ids = row.TreeNodeIds.data();
    // Slot 0 is not consulted.
    for (int slot = 1; slot <= 10; ++slot) {
        if (Contains(ids[slot]))
            return true;
    }
    return false;
}

TTreeNodeIdSet SubtreeNodeIds(TProductTreeNode *node)
{
    TTreeNodeIdSet ids;
    if (node)
        TProductTreeModel::ForSubtree(node,
                                      [&ids](TProductTreeNode *n) { ids.Add(n->Data.NodeId); });
    return ids;
}

TTreeNodeRowTest::TTreeNodeRowTest(TProductTreeNode *node, const TListFilters &filters,
                                   const TSearchKeyIndex &keys)
    : m_filtersOn(filters.AnyOn()), m_filters(filters), m_keys(keys)
{
    // The node must not be null. Subtree ids are collected here once, so nodes added later are not
    // covered.
    const std::int32_t id = node->Data.NodeId;
    if (id == 0) {
        m_kind = Kind::All;
    } else if (id == TreeNodeIds::SearchKeys) {
        m_kind = Kind::SearchKeys;
    } else if (const int k = TreeNodeIds::FilterOf(id)) {
        m_kind = Kind::Filter;
        m_filter = k;
    } else {
        m_kind = Kind::Subtree;
        m_ids = std::make_unique<TTreeNodeIdSet>(SubtreeNodeIds(node));
    }
}

bool TTreeNodeRowTest::operator()(const TProductData &row) const
{
    switch (m_kind) {
    case Kind::All:
        return !m_filtersOn || RowPassesFilters(row, m_filters);
    // Search-key and filter nodes ignore the list filters; the other kinds apply them when any is
    // on.
    case Kind::SearchKeys:
        return m_keys.MatchesRowOfAnyKind(row);
    case Kind::Filter:
        return row.InFilterList[static_cast<size_t>(m_filter)];
    case Kind::Subtree:
        return m_ids->ContainsAnyOf(row) && (!m_filtersOn || RowPassesFilters(row, m_filters));
    }
    return false;
}

void ApplyTreeFilter(TProductTreeModel &model, const QString &filterText)
{
    model.SetHiddenBottomUp([&filterText](const TProductTreeNode &node, bool childShown) {
        // A node with a shown child stays, which keeps the path to a match visible. Only the
        // caption is converted to upper case, so the text must come in upper case.
        return !childShown && !AsciiUpper(node.Data.Caption).contains(filterText);
    });
}

const TProductData *TTreeNodeFirstRows::Find(const TProductRowStore &rows, std::int16_t nodeId,
                                             int level)
{
    if (level < 0 || level >= static_cast<int>(m_levels.size()))
        return nullptr;
    // The indexes hold pointers into the store, so a new revision discards them all.
    if (m_revision != rows.Revision()) {
        for (auto &l : m_levels)
            l.reset();
        m_revision = rows.Revision();
    }
    auto &index = m_levels[static_cast<size_t>(level)];
    if (!index) {
        index = std::make_unique<TLevel>();
        index->Path.emplace_back(&rows.Top(), 0);
    }
    if (const auto it = index->First.constFind(nodeId); it != index->First.cend())
        return *it;
    // Level 0 reads slot 1, level 1 slot 2.
    const size_t slot = static_cast<size_t>(level) + 1;
    std::vector<std::pair<const TProductNode *, int>> &path = index->Path;
    while (!path.empty()) {
        auto &[parent, next] = path.back();
        if (next >= parent->ChildCount()) {
            path.pop_back();
            continue;
        }
        // The position advances before the child is pushed, because growing the path can
        // invalidate both references.
        const TProductNode *n = parent->Child(next++);
        if (n->ChildCount() > 0)
            path.emplace_back(n, 0);
        // The rows of one node mostly follow one another: only a change of id needs the hash.
        const std::int16_t id = n->Data.TreeNodeIds[slot];
        if (index->Started && id == index->Previous)
            continue;
        index->Started = true;
        index->Previous = id;
        if (!index->First.contains(id)) {
            index->First.insert(id, &n->Data);
            // Stopping here keeps the path, so the next search continues behind this row.
            if (id == nodeId)
                return &n->Data;
        }
    }
    return nullptr;
}
