/*
 * Keeps the list's rows as an owning tree under a top node that is not itself a row, together with
 * their positions, counts and a part-number look-up. Structural edits end in changed(), which
 * marks the revision stale and drops the shortcuts that hold only for freshly adopted roots. The
 * look-up is filled lazily: added rows wait in m_unindexed and go into m_partNoIndex together
 * before a search or a deletion. Both sorts renumber m_row, on which tree-order walks and
 * comparisons depend. Rows may live in shared memory blocks, so they must be destroyed before
 * their block is released.
 */
#include "core/ProductRows.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <type_traits>

namespace {
// Shared by all stores, and atomic because stores may draw stamps on different threads. The first
// stamp drawn is 1.
std::atomic<std::uint64_t> revisionCounter{0};
// Rows sorted lie anywhere in memory: walks over many fetch a later row's memory ahead.
constexpr size_t kFetchAhead = 8;
} // namespace

void TProductNodeDeleter::operator()(TProductNode *node) const noexcept
{
    if (node->m_inBlock)
        node->~TProductNode();
    else
        delete node;
}

// Gives back raw memory without running destructors, so the rows made in the block must already
// have been destroyed through their own pointers.
void TProductRowStore::TRowBlockFree::operator()(TProductNode *rows) const noexcept
{
    ::operator delete(static_cast<void *>(rows));
}

int TProductNode::Level() const
{
    // Starts at -1 because the top node is counted as an ancestor too: a root row has one ancestor
    // and gets 0, its child has two and gets 1.
    int level = -1;
    for (const TProductNode *n = m_parent; n; n = n->m_parent)
        ++level;
    return level;
}

bool TProductNode::IsShown() const
{
    // The walk ends at the top node, which has no parent, so the top's own flag is never
    // consulted.
    for (const TProductNode *n = this; n && n->m_parent; n = n->m_parent) {
        if (n->Hidden)
            return false;
    }
    return true;
}

TProductRowStore::TProductRowStore()
{
    changed();
}

TProductRowStore::~TProductRowStore() = default;

// Run after each change to the tree's structure. A caller that wants one of the two adoption flags
// set must set it after this call, as AdoptRoots does.
void TProductRowStore::changed()
{
    m_changed = true;
    m_rootsInSortNumberOrder = false;
    m_shownAsAdopted = false;
}

std::uint64_t TProductRowStore::Revision() const
{
    // Many changes in a row cost one stamp: the first call after them draws it, and later calls
    // return the same value until the next change.
    if (m_changed) {
        m_revision = ++revisionCounter;
        m_changed = false;
    }
    return m_revision;
}

void TProductRowStore::Clear()
{
    // Sorted rows lie anywhere in memory: fetch a later row ahead while one is freed.
    auto &roots = m_top.kids().All;
    for (size_t i = 0; i < roots.size(); ++i) {
        if (i + 8 < roots.size())
            __builtin_prefetch(roots[i + 8].get());
        roots[i].reset();
    }
    roots.clear();
    // Deleted rows can lie in blocks as well, so they have to go before the blocks do.
    m_deleted.clear();
    // Every row of the blocks is gone now.
    m_blocks.clear();
    m_top.kids().Shown.clear();
    m_count = 0;
    m_hiddenCount = 0;
    m_partNoIndex.Clear();
    m_unindexed = std::vector<TPartNoIndex::Entry>();
    // Indexing as rows are added ends here; without a new IndexRowsAsAdded on the empty store, the
    // next look-up builds the index by a full walk.
    m_indexValid = false;
    changed();
}

TProductNode *TProductRowStore::Add(TProductNode *parent, TProductData &&data)
{
    return Add(parent, TProductNodePtr(new TProductNode(std::move(data))));
}

std::vector<TProductNodePtr> TProductRowStore::NewRows(size_t count)
{
    std::vector<TProductNodePtr> rows;
    if (count == 0)
        return rows;
    rows.reserve(count);
    // The block belongs to the store from here on, while the returned pointers own only the rows'
    // lifetimes. They must therefore be gone before the store is cleared or destroyed.
    TProductNode *block = NewRowBlock(count);
    for (size_t i = 0; i < count; ++i)
        rows.push_back(MakeRowAt(block + i));
    return rows;
}

TProductNode *TProductRowStore::NewRowBlock(size_t count)
{
    TRowBlock block = AllocateRowBlock(count);
    // Read before the move, which leaves the block pointer null.
    TProductNode *const rows = block.get();
    AdoptRowBlock(std::move(block));
    return rows;
}

TProductRowStore::TRowBlock TProductRowStore::AllocateRowBlock(size_t count)
{
    if (count == 0)
        return nullptr;
    return TRowBlock(static_cast<TProductNode *>(::operator new(count * sizeof(TProductNode))));
}

void TProductRowStore::AdoptRowBlock(TRowBlock block)
{
    if (block)
        m_blocks.push_back(std::move(block));
}

void TProductRowStore::PlaceAsRootAhead(TProductNode &node, int row) noexcept
{
    // Only the top's address is read: the store may be in use on another thread meanwhile.
    node.m_parent = &m_top;
    node.m_row = row;
    node.m_shownRow = row;
}

void TProductRowStore::AdoptRoots(std::vector<TProductNodePtr> roots,
                                  std::vector<TPartNoIndex::Entry> index, bool inSortNumberOrder)
{
    auto &all = m_top.kids().All;
    // Taking the vector whole works only for an empty store with one index entry per row.
    // Otherwise the rows are added singly behind the existing ones, and neither adoption flag is
    // set.
    if (m_count != 0 || !all.empty() || index.size() != roots.size()) {
        for (size_t i = 0; i < roots.size(); ++i)
            Add(nullptr, std::move(roots[i]), i < index.size() ? index[i].hash : 0);
        return;
    }
    all = std::move(roots);
    m_count = static_cast<int>(all.size());
    // Without a live index the entries are dropped; the first look-up then hashes the rows itself.
    if (m_indexValid)
        m_unindexed = std::move(index);
    changed();
    m_rootsInSortNumberOrder = inSortNumberOrder;
    // Each row knows its shown place already: the shown list needs no visit of the rows.
    auto &shown = m_top.kids().Shown;
    shown.clear();
    shown.reserve(all.size());
    for (const TProductNodePtr &root : all)
        shown.push_back(root.get());
    m_shownAsAdopted = true;
}

TProductNodePtr TProductRowStore::MakeRowAt(TProductNode *place) noexcept
{
    static_assert(std::is_nothrow_default_constructible_v<TProductNode>);
    // Constructs the row in memory that is already allocated; the flag set next makes the deleter
    // destroy it without freeing that memory.
    TProductNode *node = new (place) TProductNode;
    node->m_inBlock = true;
    return TProductNodePtr(node);
}

TProductNode *TProductRowStore::Add(TProductNode *parent, TProductNodePtr node)
{
    // Hashed before the node is moved away. With no live index the hash would go unused, so 0 is
    // passed instead of computing it.
    const std::uint32_t hash = m_indexValid ? TPartNoIndex::Hash(node->Data.PartNo) : 0;
    return Add(parent, std::move(node), hash);
}

TProductNode *TProductRowStore::Add(TProductNode *parent, TProductNodePtr node,
                                    std::uint32_t partNoHash)
{
    TProductNode &p = parent ? *parent : m_top;
    node->m_parent = &p;
    // The child count before the append is the new row's position: behind three children it gets
    // row 3.
    node->m_row = p.ChildCount();
    TProductNode *raw = node.get();
    p.kids().All.push_back(std::move(node));
    ++m_count;
    changed();
    if (m_indexValid)
        m_unindexed.push_back({raw, partNoHash});
    return raw;
}

void TProductRowStore::Reserve(int roots)
{
    m_top.kids().All.reserve(static_cast<size_t>(roots));
    // Only rows not yet in the index need room here: for 1000 roots with 200 rows indexed, 800
    // entries. The lower bound of 0 keeps a smaller request from turning into a huge unsigned
    // size.
    if (m_indexValid)
        m_unindexed.reserve(static_cast<size_t>(std::max(0, roots - m_partNoIndex.Count())));
}

void TProductRowStore::IndexRowsAsAdded()
{
    // An empty index is complete for an empty store. With rows present the call does nothing,
    // since those rows would be missing from the index.
    if (m_count == 0)
        m_indexValid = true;
}

// Takes all descendants of the node, but not the node itself, out of the counts and the index. The
// rows stay linked, so this has to run before the child list is emptied.
void TProductRowStore::unindex(TProductNode &node)
{
    for (const auto &child : node.children()) {
        unindex(*child);
        --m_count;
        m_hiddenCount -= child->Hidden ? 1 : 0;
        if (m_indexValid)
            m_partNoIndex.Remove(child.get());
    }
}

void TProductRowStore::DeleteChildren(TProductNode *parent)
{
    TProductNode &p = parent ? *parent : m_top;
    // Waiting rows must be in the index before unindex removes them; otherwise a deleted row would
    // be inserted at the next look-up and could be found again.
    placeUnindexedRows();
    unindex(p);
    if (p.m_kids) {
        // Only direct children are moved; each still owns its own subtree, which is thus kept in
        // memory with it.
        for (auto &child : p.m_kids->All)
            m_deleted.push_back(std::move(child));
        p.m_kids->All.clear();
        p.m_kids->Shown.clear();
    }
    changed();
}

TProductNode *TProductRowStore::NextInTreeOrder(const TProductNode *node) const
{
    if (!node)
        return m_top.hasChildren() ? m_top.Child(0) : nullptr;
    if (node->hasChildren())
        return node->Child(0);
    // For a leaf, climbs until some ancestor-or-self has a next sibling. After the last child of
    // root 2 this gives root 3; after the last row of the last root it gives null.
    for (const TProductNode *n = node; n && n->m_parent; n = n->m_parent) {
        const TProductNode *parent = n->m_parent;
        if (n->m_row + 1 < parent->ChildCount())
            return parent->Child(n->m_row + 1);
    }
    return nullptr;
}

void TProductRowStore::buildIndex() const
{
    m_partNoIndex.Clear();
    m_unindexed.clear();
    m_unindexed.reserve(static_cast<size_t>(m_count));
    ForEach([this](TProductNode *n) {
        m_unindexed.push_back({n, TPartNoIndex::Hash(n->Data.PartNo)});
        return true;
    });
    // Set before any look-up relies on it, and from now on Add queues new rows instead of leaving
    // them to another full walk.
    m_indexValid = true;
    placeUnindexedRows();
}

void TProductRowStore::placeUnindexedRows() const
{
    if (m_unindexed.empty())
        return;
    m_partNoIndex.InsertMany(m_unindexed);
    // Assigning a new vector gives the memory back, where clear() would keep the capacity of a
    // large load.
    m_unindexed = std::vector<TPartNoIndex::Entry>();
}

bool TProductRowStore::PrecedesInTreeOrder(const TProductNode *a, const TProductNode *b)
{
    // Rows of one parent (nearly always two root rows) by their positions alone.
    if (a->m_parent == b->m_parent)
        return a->m_row < b->m_row;
    // Otherwise compare the paths of row positions from the top down.
    QVarLengthArray<int, 8> pathA;
    QVarLengthArray<int, 8> pathB;
    // Positions are gathered from the row upwards, hence the reversed comparison below. Root 2 has
    // the path {2} and its first child {2, 0}: a prefix compares as smaller, so a parent precedes
    // its descendants.
    for (const TProductNode *n = a; n->m_parent; n = n->m_parent)
        pathA.append(n->m_row);
    for (const TProductNode *n = b; n->m_parent; n = n->m_parent)
        pathB.append(n->m_row);
    return std::lexicographical_compare(pathA.rbegin(), pathA.rend(), pathB.rbegin(), pathB.rend());
}

TProductNode *TProductRowStore::FindByPartNo(const QString &partNo) const
{
    if (!m_indexValid)
        buildIndex();
    placeUnindexedRows();
    TProductNode *first = nullptr;
    // Several rows can share a part number, and the index says nothing of their order. Comparing
    // the matches by current position means sorting needs no update of the index.
    m_partNoIndex.ForEachRow(partNo, [&first](TProductNode *n) {
        if (!first || PrecedesInTreeOrder(n, first))
            first = n;
    });
    return first;
}

void TProductRowStore::sortChildren(TProductNode &node, const SortKey &key, bool descending)
{
    if (!node.m_kids)
        return;
    auto &children = node.m_kids->All;
    const size_t n = children.size();
    if (n > 1) {
        // Keys once per row, side by side, so that comparing touches no row; the first code
        // point of each key decides most comparisons on its own.
        struct Entry
        {
            char32_t first;
            // Offsets rather than pointers, because the key buffer may move while it grows.
            std::uint32_t start;
            std::uint32_t length;
            std::uint32_t index;
        };
        std::u32string keys;
        std::vector<Entry> entries;
        entries.reserve(n);
        for (size_t i = 0; i < n; ++i) {
            if (i + kFetchAhead < n) {
                const TProductNode *later = children[i + kFetchAhead].get();
                __builtin_prefetch(later);
                __builtin_prefetch(&later->Data.SortKey);
            }
            const size_t start = keys.size();
            key(children[i]->Data, keys);
            const size_t length = keys.size() - start;
            // An empty key gets 0 as its first code point and so sorts ahead of the others when
            // ascending. Equal first code points are settled by the full comparison.
            entries.push_back({length ? keys[start] : char32_t(0),
                               static_cast<std::uint32_t>(start),
                               static_cast<std::uint32_t>(length), static_cast<std::uint32_t>(i)});
        }
        // The view is taken only after the last key is appended, since growth of the buffer would
        // leave it dangling.
        const std::u32string_view all(keys);
        const auto less = [&all](const Entry &a, const Entry &b) {
            if (a.first != b.first)
                return a.first < b.first;
            return all.substr(a.start, a.length) < all.substr(b.start, b.length);
        };
        const auto before = [&](const Entry &a, const Entry &b) {
            // Descending swaps the arguments instead of reversing the result, so rows with equal
            // keys keep their present order in both directions.
            return descending ? less(b, a) : less(a, b);
        };
        // Rows made in their order (the catalogue's rows are) stay where they are.
        if (!std::is_sorted(entries.begin(), entries.end(), before)) {
            std::stable_sort(entries.begin(), entries.end(), before);
            std::vector<TProductNodePtr> sorted;
            sorted.reserve(n);
            for (const Entry &e : entries)
                sorted.push_back(std::move(children[e.index]));
            children = std::move(sorted);
        }
    }
    // Runs even when nothing moved, because the children's own children may still need sorting.
    for (size_t i = 0; i < n; ++i) {
        if (i + kFetchAhead < n)
            __builtin_prefetch(children[i + kFetchAhead].get());
        TProductNode &child = *children[i];
        child.m_row = static_cast<int>(i);
        sortChildren(child, key, descending);
    }
}

void TProductRowStore::Sort(const SortKey &key, bool descending)
{
    sortChildren(m_top, key, descending);
    changed();
}

void TProductRowStore::sortChildrenBySortNumber(TProductNode &node)
{
    if (!node.m_kids)
        return;
    auto &children = node.m_kids->All;
    const auto before = [](const TProductNodePtr &a, const TProductNodePtr &b) {
        return a->Data.SortKey < b->Data.SortKey;
    };
    // Rows made in their order (the catalogue's rows are) stay where they are.
    if (!std::is_sorted(children.begin(), children.end(), before))
        std::stable_sort(children.begin(), children.end(), before);
    const size_t n = children.size();
    for (size_t i = 0; i < n; ++i) {
        if (i + kFetchAhead < n)
            __builtin_prefetch(children[i + kFetchAhead].get());
        TProductNode &child = *children[i];
        child.m_row = static_cast<int>(i);
        sortChildrenBySortNumber(child);
    }
}

void TProductRowStore::SortBySortNumber()
{
    // Adopted roots without children are already in this order, so the call leaves the revision as
    // it is and caches stay valid.
    if (m_rootsInSortNumberOrder)
        return;
    sortChildrenBySortNumber(m_top);
    changed();
}

int TProductRowStore::SetHiddenBy(const std::function<bool(const TProductNode &)> &hidden)
{
    int changed = 0;
    ForEach([&](TProductNode *n) {
        // The predicate is asked about every row, including those below a hidden parent, as a
        // row's flag is independent of its ancestors' flags.
        changed += SetHidden(*n, hidden(*n)) ? 1 : 0;
        return true;
    });
    return changed;
}

int TProductRowStore::SetRootsHiddenBy(const std::function<bool(const TProductNode &)> &hidden)
{
    int changed = 0;
    // Sorted rows lie anywhere in memory, and a test reads a row's record as well as its
    // flag: fetch both of a later row ahead.
    const auto roots = m_top.children();
    for (size_t i = 0; i < roots.size(); ++i) {
        if (i + kFetchAhead < roots.size()) {
            const TProductNode *later = roots[i + kFetchAhead].get();
            __builtin_prefetch(later);
            __builtin_prefetch(&later->Data.TreeNodeIds);
        }
        changed += SetHidden(*roots[i], hidden(*roots[i])) ? 1 : 0;
    }
    return changed;
}

bool TProductRowStore::SetHidden(TProductNode &node, bool hidden)
{
    // Returning early for an unchanged flag keeps m_hiddenCount exact, and setting the same value
    // twice counts once.
    if (node.Hidden == hidden)
        return false;
    node.Hidden = hidden;
    // Hiding leaves the order alone, so only this flag is dropped; the revision and the
    // sort-number order still hold.
    m_shownAsAdopted = false;
    m_hiddenCount += hidden ? 1 : -1;
    return true;
}

int TProductRowStore::ShowAll()
{
    if (m_hiddenCount == 0)
        return 0;
    // Each hidden row's flag is cleared through SetHidden, which brings m_hiddenCount down along
    // the way.
    return SetHiddenBy([](const TProductNode &) { return false; });
}
