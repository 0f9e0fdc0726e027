/*
 * Holds the product tree in nodes that own their children and presents only the shown ones to Qt
 * views. Beside the owning list, each node keeps a list of its shown children; view rows are
 * positions in that list, while m_row also counts hidden siblings. refreshShown derives these
 * lists from the Hidden flags at the end of a rebuild bracket or a hiding pass, so a flag set
 * elsewhere does not reach the view until then. Model indexes carry raw node pointers, which is
 * why replacing nodes happens inside a model reset.
 */
#include "core/ProductTreeModel.h"

#include <QSize>
#include <QVarLengthArray>
#include <algorithm>
#include <utility>

// The count starts at -1 because the invisible top node is one step of the walk: a top-level node
// gives 0, its child 1.
int TProductTreeNode::Level() const
{
    int level = -1;
    for (const TProductTreeNode *n = m_parent; n; n = n->m_parent)
        ++level;
    return level;
}

// A hidden ancestor hides the whole branch, even where the node's own flag is clear. The walk ends
// before the top node, whose flag is not looked at.
bool TProductTreeNode::IsShown() const
{
    for (const TProductTreeNode *n = this; n && n->m_parent; n = n->m_parent) {
        if (n->Hidden)
            return false;
    }
    return true;
}

TProductTreeModel::TProductTreeModel(QObject *parent) : QAbstractItemModel(parent) {}

TProductTreeModel::~TProductTreeModel() = default;

// While the flag is set, Clear, AddNode and AdoptNodes open no bracket of their own and
// IndexFromNode gives invalid indexes. It is a flag and not a counter, so brackets must not be
// nested.
void TProductTreeModel::BeginRebuild()
{
    beginResetModel();
    m_rebuilding = true;
}

void TProductTreeModel::EndRebuild()
{
    m_rebuilding = false;
    // The shown lists must be ready before the reset ends, since views then read the rows again.
    refreshShown();
    endResetModel();
}

TProductTreeNodes::TProductTreeNodes(TProductTreeNodes &&other) noexcept
{
    *this = std::move(other);
}

TProductTreeNodes &TProductTreeNodes::operator=(TProductTreeNodes &&other) noexcept
{
    if (this == &other)
        return *this;
    m_top.m_children = std::move(other.m_top.m_children);
    m_top.m_shownChildren = std::move(other.m_top.m_shownChildren);
    m_count = std::exchange(other.m_count, 0);
    m_firstById = std::move(other.m_firstById);
    // Puts the source into a definite empty state, since moved-from containers promise no
    // particular content.
    other.Clear();
    // Nodes keep their addresses in the move, so the id look-up and deeper parent links stay
    // valid. Only the top-level nodes still point to the other object's top node and need a new
    // parent.
    adoptTopLevel();
    return *this;
}

void TProductTreeNodes::adoptTopLevel()
{
    for (const auto &child : m_top.m_children)
        child->m_parent = &m_top;
}

void TProductTreeNodes::Clear()
{
    m_top.m_children.clear();
    m_top.m_shownChildren.clear();
    m_firstById.clear();
    m_count = 0;
}

TProductTreeNode *TProductTreeNodes::Add(TProductTreeNode *parent, TTreeNodeData data)
{
    TProductTreeNode &p = parent ? *parent : m_top;
    auto node = std::make_unique<TProductTreeNode>();
    node->Data = std::move(data);
    node->m_parent = &p;
    // Taken before the node is appended, so it equals the node's position in m_children.
    // PrecedesInTreeOrder relies on that.
    node->m_row = p.ChildCount();
    TProductTreeNode *raw = node.get();
    p.m_children.push_back(std::move(node));
    ++m_count;
    // A later node can still come first in tree order when its parent does.
    auto it = m_firstById.find(raw->Data.NodeId);
    // Example: id 7 exists under the second top-level node (path 1, 0) and is now added under the
    // first (path 0, 0). The new node comes first in tree order and replaces the entry.
    if (it == m_firstById.end())
        m_firstById.insert(raw->Data.NodeId, raw);
    else if (TProductTreeModel::PrecedesInTreeOrder(raw, it.value()))
        it.value() = raw;
    return raw;
}

TProductTreeNode *TProductTreeNodes::FindFirst(std::int32_t nodeId) const
{
    return m_firstById.value(nodeId, nullptr);
}

void TProductTreeModel::Clear()
{
    const bool bracket = !m_rebuilding;
    if (bracket)
        BeginRebuild();
    m_nodes.Clear();
    if (bracket)
        EndRebuild();
}

TProductTreeNode *TProductTreeModel::AddNode(TProductTreeNode *parent, TTreeNodeData data)
{
    const bool bracket = !m_rebuilding;
    if (bracket)
        BeginRebuild();
    TProductTreeNode *raw = m_nodes.Add(parent, std::move(data));
    if (bracket)
        EndRebuild();
    return raw;
}

void TProductTreeModel::AdoptNodes(TProductTreeNodes nodes)
{
    const bool bracket = !m_rebuilding;
    if (bracket)
        BeginRebuild();
    // The nodes held so far are destroyed here, so pointers to them must not be used afterwards.
    m_nodes = std::move(nodes);
    if (bracket)
        EndRebuild();
}

TProductTreeNode *TProductTreeModel::FindFirst(std::int32_t nodeId) const
{
    return m_nodes.FindFirst(nodeId);
}

// Compares the row numbers on the way from the top to each node. The paths are collected from the
// node upwards and therefore read in reverse. A parent with path 1 precedes its child with path 1,
// 0, because a shorter prefix sorts first; a node does not precede itself.
bool TProductTreeModel::PrecedesInTreeOrder(const TProductTreeNode *a, const TProductTreeNode *b)
{
    QVarLengthArray<int, 8> pathA;
    QVarLengthArray<int, 8> pathB;
    for (const TProductTreeNode *n = a; n->m_parent; n = n->m_parent)
        pathA.append(n->m_row);
    for (const TProductTreeNode *n = b; n->m_parent; n = n->m_parent)
        pathB.append(n->m_row);
    return std::lexicographical_compare(pathA.rbegin(), pathA.rend(), pathB.rbegin(), pathB.rend());
}

// Must come before any flag changes, so that views can save their state while the old rows still
// hold.
void TProductTreeModel::beginHiding()
{
    emit layoutAboutToBeChanged();
}

void TProductTreeModel::endHiding()
{
    // Persistent indexes are moved to their new rows through their node pointers, which hiding
    // leaves valid. Both lists keep the same length and order, and a node that is no longer shown
    // gets an invalid index.
    const QModelIndexList from = persistentIndexList();
    refreshShown();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex &index : from) {
        const auto *node = static_cast<const TProductTreeNode *>(index.internalPointer());
        if (!node || !node->IsShown())
            to.append(QModelIndex());
        else
            to.append(createIndex(node->m_shownRow, index.column(), node));
    }
    changePersistentIndexList(from, to);
    emit layoutChanged();
}

void TProductTreeModel::ShowAll()
{
    SetHiddenBy([](const TProductTreeNode &) { return false; });
}

// Renumbers the shown children under each parent: with the second of three hidden, the rows become
// 0, -1 and 1. Children of a hidden node are numbered as well, so a row of 0 or more does not
// prove that a node is shown.
void TProductTreeModel::refreshShown()
{
    const auto refresh = [](TProductTreeNode &node) {
        node.m_shownChildren.clear();
        for (const auto &child : node.m_children) {
            if (child->Hidden) {
                child->m_shownRow = -1;
                continue;
            }
            child->m_shownRow = static_cast<int>(node.m_shownChildren.size());
            node.m_shownChildren.push_back(child.get());
        }
    };
    // ForEach does not visit the top node, so its children are handled separately.
    refresh(m_nodes.m_top);
    ForEach([&](TProductTreeNode *n) {
        if (!n->m_children.empty())
            refresh(*n);
    });
}

void TProductTreeModel::SetChecked(TProductTreeNode *node, bool checked)
{
    // Setting the state it already has ends here, so NodeChecked reports real changes only.
    if (!node || !node->HasCheckBox || node->Checked == checked)
        return;
    node->Checked = checked;
    const QModelIndex index = IndexFromNode(node);
    if (index.isValid())
        emit dataChanged(index, index, {Qt::CheckStateRole});
    // Emitted for a hidden node too, although the view then gets no dataChanged.
    emit NodeChecked(node);
}

void TProductTreeModel::CaptionChanged(TProductTreeNode *node)
{
    const QModelIndex index = IndexFromNode(node);
    if (index.isValid())
        emit dataChanged(index, index, {Qt::DisplayRole});
}

TProductTreeNode *TProductTreeModel::NodeFromIndex(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != this)
        return nullptr;
    return static_cast<TProductTreeNode *>(index.internalPointer());
}

QModelIndex TProductTreeModel::IndexFromNode(const TProductTreeNode *node) const
{
    // Rows are stale during a rebuild. The row test also turns away the top node, which counts as
    // shown but has no row.
    if (!node || m_rebuilding || !node->IsShown() || node->m_shownRow < 0)
        return QModelIndex();
    return createIndex(node->m_shownRow, 0, node);
}

TProductTreeNode *TProductTreeModel::nodeOrTop(const QModelIndex &index) const
{
    // An invalid index stands for the top node, as Qt expects for the root.
    if (!index.isValid())
        return const_cast<TProductTreeNode *>(&m_nodes.m_top);
    return static_cast<TProductTreeNode *>(index.internalPointer());
}

QModelIndex TProductTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    if (column != 0 || row < 0)
        return QModelIndex();
    const TProductTreeNode *p = nodeOrTop(parent);
    if (static_cast<size_t>(row) >= p->m_shownChildren.size())
        return QModelIndex();
    return createIndex(row, 0, p->m_shownChildren[static_cast<size_t>(row)]);
}

QModelIndex TProductTreeModel::parent(const QModelIndex &child) const
{
    if (!child.isValid())
        return QModelIndex();
    const TProductTreeNode *p =
        static_cast<const TProductTreeNode *>(child.internalPointer())->Parent();
    if (!p || p == &m_nodes.m_top)
        return QModelIndex();
    return createIndex(p->m_shownRow, 0, p);
}

int TProductTreeModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() && parent.column() != 0)
        return 0;
    return static_cast<int>(nodeOrTop(parent)->m_shownChildren.size());
}

int TProductTreeModel::columnCount(const QModelIndex &) const
{
    return 1;
}

bool TProductTreeModel::hasChildren(const QModelIndex &parent) const
{
    // Counts shown children only, so a node whose children are all hidden gets no expand mark.
    return rowCount(parent) > 0;
}

QVariant TProductTreeModel::data(const QModelIndex &index, int role) const
{
    const TProductTreeNode *node = NodeFromIndex(index);
    if (!node)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
    case Qt::ToolTipRole:
        return node->Data.Caption;
    case Qt::CheckStateRole:
        if (!node->HasCheckBox)
            return QVariant();
        return node->Checked ? Qt::Checked : Qt::Unchecked;
    default:
        return QVariant();
    }
}

QVariant TProductTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role == Qt::SizeHintRole && orientation == Qt::Horizontal)
        return QSize(0, 0);
    return QAbstractItemModel::headerData(section, orientation, role);
}

bool TProductTreeModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    TProductTreeNode *node = NodeFromIndex(index);
    if (!node || role != Qt::CheckStateRole || !node->HasCheckBox)
        return false;
    // A partially checked value counts as unchecked. SetChecked emits the signals.
    SetChecked(node, value.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags TProductTreeModel::flags(const QModelIndex &index) const
{
    const TProductTreeNode *node = NodeFromIndex(index);
    if (!node)
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (node->HasCheckBox)
        f |= Qt::ItemIsUserCheckable;
    return f;
}
