#pragma once

#include <QAbstractItemModel>
#include <QHash>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

// The record behind every node of the product tree.
struct TTreeNodeData
{
    QString Caption;
    // Catalogue nodes below 8000, customer tree nodes 8000..8499, the search-key node 8500,
    // filter nodes 8501..8509, additional-products nodes 9000..9008, phased-out node 9999.
    std::int32_t NodeId = 0;
    QString ShopNodeId;   // the node's category in the online shop; empty for other nodes
    bool Starred = false; // marked for the selected sales region
    bool IsHeading = false;
    std::int32_t LineIndex = -1; // line in the tree table; -1 for nodes not from it
};

// One node of the product tree. A node handle stays valid until the tree is cleared.
class TProductTreeNode
{
public:
    TTreeNodeData Data;
    // Hidden by the tree filter; hidden nodes stay in tree-order walks.
    bool Hidden = false;
    bool HasCheckBox = false;
    bool Checked = false;

    // Null for a top-level node.
    TProductTreeNode *Parent() const { return m_parent && m_parent->m_parent ? m_parent : nullptr; }
    // 0 for top-level nodes.
    int Level() const;
    // Children, hidden ones included.
    int ChildCount() const { return static_cast<int>(m_children.size()); }
    TProductTreeNode *Child(int i) const { return m_children[static_cast<size_t>(i)].get(); }
    bool IsShown() const;

private:
    friend class TProductTreeModel;
    friend class TProductTreeNodes;
    TProductTreeNode *m_parent = nullptr;
    int m_row = 0;
    int m_shownRow = -1;
    std::vector<TProductTreeNode *> m_shownChildren;
    std::vector<std::unique_ptr<TProductTreeNode>> m_children;
};

// The nodes of a tree with their look-up by id, made apart from a model (on any thread) for
// a model to take whole, or held by the model itself.
class TProductTreeNodes
{
public:
    TProductTreeNodes() = default;
    TProductTreeNodes(TProductTreeNodes &&other) noexcept;
    TProductTreeNodes &operator=(TProductTreeNodes &&other) noexcept;

    // Appends a node behind the parent's last child (null parent: a top-level node).
    TProductTreeNode *Add(TProductTreeNode *parent, TTreeNodeData data);
    // The first node in tree order with the id, or null.
    TProductTreeNode *FindFirst(std::int32_t nodeId) const;
    int Count() const { return m_count; }
    void Clear();

private:
    friend class TProductTreeModel;
    // The top-level nodes' parent is the top: it moves with them.
    void adoptTopLevel();

    TProductTreeNode m_top;
    int m_count = 0;
    QHash<std::int32_t, TProductTreeNode *> m_firstById;
};

// The item model of the product tree. Hiding goes through SetHiddenBy, one pass over the
// nodes and one layout change of the view, however many nodes change.
class TProductTreeModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    explicit TProductTreeModel(QObject *parent = nullptr);
    ~TProductTreeModel() override;

    // Clearing and refilling go inside one bracket; the view forgets expansion and focus.
    void BeginRebuild();
    void EndRebuild();
    void Clear();
    // Appends a node behind the parent's last child (null parent: a top-level node).
    TProductTreeNode *AddNode(TProductTreeNode *parent, TTreeNodeData data);
    // Takes nodes made apart in place of its own, inside a rebuild bracket.
    void AdoptNodes(TProductTreeNodes nodes);

    int TopLevelCount() const { return m_nodes.m_top.ChildCount(); }
    TProductTreeNode *TopLevelAt(int i) const { return m_nodes.m_top.Child(i); }
    int Count() const { return m_nodes.Count(); }
    // The first node in tree order, or null for an empty tree.
    TProductTreeNode *First() const
    {
        return m_nodes.m_top.m_children.empty() ? nullptr : m_nodes.m_top.Child(0);
    }

    // Calls f(node) for every node in tree order (parents before their children).
    template <typename F> void ForEach(F &&f) const { walk(m_nodes.m_top, f); }
    // Calls f(node) for the node and each of its descendants in tree order.
    template <typename F> static void ForSubtree(TProductTreeNode *node, F &&f)
    {
        f(node);
        walk(*node, f);
    }
    // The first node in tree order with the id, or null.
    TProductTreeNode *FindFirst(std::int32_t nodeId) const;
    static bool PrecedesInTreeOrder(const TProductTreeNode *a, const TProductTreeNode *b);

    // Sets every node's hidden flag by the predicate in one pass and updates the view once.
    template <typename P> void SetHiddenBy(P &&hidden)
    {
        beginHiding();
        ForEach([&](TProductTreeNode *n) { n->Hidden = hidden(*n); });
        endHiding();
    }
    void ShowAll();
    // Recomputes the hidden flags from the bottom up: the predicate sets a node's flag from
    // the node and whether any of its children stayed shown.
    template <typename P> void SetHiddenBottomUp(P &&hidden)
    {
        beginHiding();
        for (const auto &child : m_nodes.m_top.m_children)
            bottomUp(*child, hidden);
        endHiding();
    }

    // The check state of a check-box node; a change is reported by NodeChecked.
    void SetChecked(TProductTreeNode *node, bool checked);
    // The caption changed; the view repaints the node.
    void CaptionChanged(TProductTreeNode *node);

    TProductTreeNode *NodeFromIndex(const QModelIndex &index) const;
    // The index of a shown node (invalid for a hidden node).
    QModelIndex IndexFromNode(const TProductTreeNode *node) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    bool hasChildren(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // The tree shows no header: its column is as wide as its rows need, never narrower than
    // the header's least section. The section asks for no room, so the hidden header does not
    // measure its default caption in a bold face of each font the tree is given.
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

signals:
    void NodeChecked(TProductTreeNode *node);

private:
    template <typename F> static void walk(const TProductTreeNode &parent, F &f)
    {
        for (const auto &child : parent.m_children) {
            f(child.get());
            if (!child->m_children.empty())
                walk(*child, f);
        }
    }
    template <typename P> static bool bottomUp(TProductTreeNode &node, P &hidden)
    {
        bool childShown = false;
        for (const auto &child : node.m_children)
            childShown = bottomUp(*child, hidden) || childShown;
        node.Hidden = hidden(node, childShown);
        return !node.Hidden;
    }
    void beginHiding();
    void endHiding();
    void refreshShown();
    TProductTreeNode *nodeOrTop(const QModelIndex &index) const;

    TProductTreeNodes m_nodes;
    bool m_rebuilding = false;
};
