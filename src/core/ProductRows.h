#pragma once

#include "core/PartNoIndex.h"
#include "core/ProductData.h"

#include <QHash>
#include <QString>
#include <QVarLengthArray>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

class TProductListModel;
class TProductNode;

// Frees a row: one made on its own is deleted; one of a block of rows (TProductRowStore::
// NewRows) is only destroyed, its memory goes with the block.
struct TProductNodeDeleter
{
    void operator()(TProductNode *node) const noexcept;
};
using TProductNodePtr = std::unique_ptr<TProductNode, TProductNodeDeleter>;

// One row of the result list: its record and its place in the tree. A row handle
// (TProductNode *) stays valid until its parent's children are deleted or the store is
// cleared; sorting and hiding keep it.
class TProductNode
{
public:
    TProductNode() = default;
    explicit TProductNode(TProductData &&data) : Data(std::move(data)) {}

    // Hidden rows stay in the store and in tree-order walks; the view leaves them out. Set
    // through the store (or the list model), which counts the hidden rows.
    bool Hidden = false;
    // An empty child that offers expansion; the expansion replaces it by real children.
    bool HasPlaceholder = false;

    TProductNode *Parent() const { return m_parent; }
    // Position among all siblings (hidden ones included), in the current order.
    int Row() const { return m_row; }
    // 0 for root rows, 1 for their children, and so on.
    int Level() const;
    int ChildCount() const { return m_kids ? static_cast<int>(m_kids->All.size()) : 0; }
    TProductNode *Child(int i) const { return m_kids->All[static_cast<size_t>(i)].get(); }
    // Shown when neither the row nor one of its ancestors is hidden.
    bool IsShown() const;

private:
    friend class TProductRowStore;
    friend class TProductListModel;
    friend struct TProductNodeDeleter;

    // Almost every row is a leaf: the children's bookkeeping is made with the first child.
    struct TChildren
    {
        std::vector<TProductNodePtr> All;
        // Kept by the list model: the children that are shown.
        std::vector<TProductNode *> Shown;
    };
    std::span<const TProductNodePtr> children() const
    {
        return m_kids ? std::span(m_kids->All) : std::span<const TProductNodePtr>();
    }
    std::span<TProductNode *const> shownChildren() const
    {
        return m_kids ? std::span(m_kids->Shown) : std::span<TProductNode *const>();
    }
    bool hasChildren() const { return m_kids && !m_kids->All.empty(); }
    TChildren &kids()
    {
        if (!m_kids)
            m_kids = std::make_unique<TChildren>();
        return *m_kids;
    }

    // Made in a block of rows, whose memory the store frees (beside the flags above).
    bool m_inBlock = false;
    // The tree's bookkeeping comes first: the view's layout reads it for every row.
    TProductNode *m_parent = nullptr;
    int m_row = 0;
    // Kept by the list model: this row's place among the shown children.
    int m_shownRow = -1;
    std::unique_ptr<TChildren> m_kids;

public:
    TProductData Data;
};

// The rows of the result list as a tree. Root rows are the children of an invisible top
// node. Walks run in tree order: root rows in their current order, each followed by its
// children depth-first; hidden rows are included.
class TProductRowStore
{
public:
    TProductRowStore();
    ~TProductRowStore();
    TProductRowStore(const TProductRowStore &) = delete;
    TProductRowStore &operator=(const TProductRowStore &) = delete;

    TProductNode &Top() { return m_top; }
    const TProductNode &Top() const { return m_top; }
    int RootCount() const { return m_top.ChildCount(); }
    TProductNode *RootAt(int i) const { return m_top.Child(i); }
    // Every row, children included.
    int Count() const { return m_count; }
    // A stamp that changes whenever rows are added, deleted or reordered (not when they are
    // hidden); unique over all stores, so that a cache of the rows can tell it is stale.
    std::uint64_t Revision() const;

    void Clear();
    void Reserve(int roots);
    // On an empty store: the part-number index is kept from the first row on, while each row
    // is at hand, instead of by a walk over all rows at the first look-up. The rows added are
    // placed in it together at the next look-up or deletion.
    void IndexRowsAsAdded();
    // Adds a row behind the parent's last child (null parent: a root row). The part number
    // of a row must not change once it is added (the look-up index relies on it).
    TProductNode *Add(TProductNode *parent, TProductData &&data);
    // The same with a row made beforehand (with no parent and no children yet).
    TProductNode *Add(TProductNode *parent, TProductNodePtr node);
    // The same with the hash of its part number worked out beforehand (TPartNoIndex::Hash).
    TProductNode *Add(TProductNode *parent, TProductNodePtr node, std::uint32_t partNoHash);
    // Empty rows for Add, made in one block of memory that the store keeps until it is
    // cleared: tens of thousands of rows are one allocation instead of one each.
    std::vector<TProductNodePtr> NewRows(size_t count);
    // The same block with no rows made in it yet: MakeRowAt makes each, on any thread, so
    // that the first touch of the block's pages can be shared out over the cores.
    TProductNode *NewRowBlock(size_t count);
    static TProductNodePtr MakeRowAt(TProductNode *place) noexcept;
    // A block made apart from any store (its rows made in it before it is taken), and its
    // taking by this store, which keeps it from then on as one of its own.
    struct TRowBlockFree
    {
        void operator()(TProductNode *rows) const noexcept;
    };
    using TRowBlock = std::unique_ptr<TProductNode, TRowBlockFree>;
    static TRowBlock AllocateRowBlock(size_t count);
    void AdoptRowBlock(TRowBlock block);
    // Root rows made apart from the store, on any thread: each is placed beforehand as the
    // shown root row it becomes (it is not in the store yet), then AdoptRoots takes them all
    // at once, with their part numbers' hashes, instead of adding them one by one. Whether
    // they are in the order of their sort numbers is known beforehand too.
    void PlaceAsRootAhead(TProductNode &node, int row) noexcept;
    void AdoptRoots(std::vector<TProductNodePtr> roots, std::vector<TPartNoIndex::Entry> index,
                    bool inSortNumberOrder);
    // Whether the rows are the roots adopted, every one shown at its place as the list model
    // would list it, and nothing changed since (no row added, deleted, moved or hidden).
    bool ShownAsAdopted() const { return m_shownAsAdopted; }
    TProductNode *AddRoot(TProductData &&data) { return Add(nullptr, std::move(data)); }
    // Removes the parent's children and their descendants from the tree. They stay in
    // memory, detached, until FreeDeletedRows: a view may still hold indexes of them while
    // it finishes the event that deleted them.
    void DeleteChildren(TProductNode *parent);
    void FreeDeletedRows() { m_deleted.clear(); }
    bool HasDeletedRows() const { return !m_deleted.empty(); }

    // Calls f(node) for every row in tree order until f returns false.
    template <typename F> void ForEach(F &&f) const { walk(m_top, f); }
    // The first row in tree order that the predicate accepts, or null.
    template <typename P> TProductNode *FindFirst(P &&pred) const
    {
        TProductNode *found = nullptr;
        ForEach([&](TProductNode *n) {
            if (!pred(*n))
                return true;
            found = n;
            return false;
        });
        return found;
    }
    // The row after the given one in tree order (null: the first row), or null at the end.
    TProductNode *NextInTreeOrder(const TProductNode *node) const;
    // The first row in tree order whose part number equals the text exactly (case-sensitive),
    // hidden rows included; null when none. Uses an index built on first use.
    TProductNode *FindByPartNo(const QString &partNo) const;
    // Whether a comes before b in tree order.
    static bool PrecedesInTreeOrder(const TProductNode *a, const TProductNode *b);

    // Reorders the children of every row, stable, by the rows' keys compared code point by
    // code point; the key function appends a row's key to the buffer.
    using SortKey = std::function<void(const TProductData &, std::u32string &)>;
    void Sort(const SortKey &key, bool descending);
    // The same, ascending, by the rows' sort numbers (the Type column's key), which need no
    // key texts.
    void SortBySortNumber();

    // Sets the hidden flag of every row by the predicate in one pass (the list model's
    // SetRowsHidden makes the view follow); returns how many flags changed.
    int SetHiddenBy(const std::function<bool(const TProductNode &)> &hidden);
    // The same for the root rows only; their children keep their flags.
    int SetRootsHiddenBy(const std::function<bool(const TProductNode &)> &hidden);
    // One row's flag; whether it changed.
    bool SetHidden(TProductNode &node, bool hidden);
    // Every row shown again; how many flags changed (none, at once, when no row is hidden).
    int ShowAll();
    int HiddenCount() const { return m_hiddenCount; }

private:
    template <typename F> static bool walk(const TProductNode &parent, F &f)
    {
        for (const auto &child : parent.children()) {
            if (!f(child.get()))
                return false;
            if (child->m_kids && !walk(*child, f))
                return false;
        }
        return true;
    }
    void sortChildren(TProductNode &node, const SortKey &key, bool descending);
    static void sortChildrenBySortNumber(TProductNode &node);
    void unindex(TProductNode &node);
    void buildIndex() const;
    void placeUnindexedRows() const;
    void changed();

    // Declared first, so that it goes after every row of its blocks.
    std::vector<TRowBlock> m_blocks;
    TProductNode m_top;
    int m_count = 0;
    int m_hiddenCount = 0;
    // A new stamp is drawn when one is asked for after a change, not at every change (a
    // rebuild adds tens of thousands of rows).
    mutable std::uint64_t m_revision = 0;
    mutable bool m_changed = true;
    // The root rows were adopted in the order of their sort numbers, none has children, and
    // nothing changed since.
    bool m_rootsInSortNumberOrder = false;
    bool m_shownAsAdopted = false;
    std::vector<TProductNodePtr> m_deleted;
    mutable TPartNoIndex m_partNoIndex;
    mutable bool m_indexValid = false;
    // Rows added since the index was last used, for it.
    mutable std::vector<TPartNoIndex::Entry> m_unindexed;
};
