/*
 * Presents the row store to Qt's views as a tree without its hidden rows. Every index carries its
 * node's pointer, and its row number is the node's place among its parent's shown children. Those
 * places are a cache that refreshShown rebuilds when the outermost bracket closes; until then the
 * view keeps reading the old structure. Changes to rows therefore run between a Begin and an End
 * call, and m_updateDepth lets brackets nest so that only the outermost one signals. Persistent
 * indexes are carried over by node pointer, since row numbers may have moved.
 */
#include "core/ProductListModel.h"

#include <QTimer>
#include <utility>

namespace {
// How many rows ahead the loops ask for memory; it affects speed only, not results.
constexpr size_t kPrefetchDistance = 8;
}

TProductListModel::TProductListModel(QObject *parent) : QAbstractItemModel(parent)
{
    for (int c = 0; c < ProductListColumns::kColumnCount; ++c) {
        m_captions.append(QString::fromUtf16(ProductListColumns::Layout(c).caption));
        m_hints.append(QString::fromUtf16(ProductListColumns::Layout(c).hint));
    }
    // An empty function installs the default, so data() can call m_text without testing it.
    SetTextFunction({});
}

void TProductListModel::SetTextFunction(TextFunction text)
{
    if (text) {
        m_text = std::move(text);
    } else {
        m_text = [](const TProductData &row, int column) {
            return ProductListColumnText(row, column, TColumnTextContext{});
        };
    }
}

// The raised depth keeps updates inside the rebuild silent: their BeginUpdate finds it above 0 and
// their EndUpdate returns early, so no layout signal falls within the reset.
void TProductListModel::BeginRebuild()
{
    beginResetModel();
    ++m_updateDepth;
}

// A reset invalidates all persistent indexes, so the removed rows need no mapping and are just
// forgotten. The shown lists must be ready before endResetModel, because views query the model
// from its signal.
void TProductListModel::EndRebuild()
{
    --m_updateDepth;
    m_removed.clear();
    refreshShown();
    endResetModel();
}

void TProductListModel::BeginUpdate()
{
    // Views save their state as persistent indexes on this signal, so it has to come before the
    // shown lists are rebuilt.
    if (m_updateDepth++ == 0)
        emit layoutAboutToBeChanged();
}

void TProductListModel::EndUpdate()
{
    if (--m_updateDepth > 0)
        return;
    // These indexes still hold the old row numbers; the node pointer in each is what finds the new
    // place once refreshShown has run.
    const QModelIndexList from = persistentIndexList();
    refreshShown();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex &index : from) {
        const auto *node = static_cast<const TProductNode *>(index.internalPointer());
        // The removed set is asked by address before the node is read. Removed and hidden rows map
        // to an invalid index, which drops them from selection and expansion.
        if (!node || m_removed.contains(node) || !node->IsShown())
            to.append(QModelIndex());
        else
            to.append(createIndex(node->m_shownRow, index.column(), node));
    }
    changePersistentIndexList(from, to);
    // Must be emptied before deleted rows are freed, as a new row could get the same address and
    // be taken for a removed one.
    m_removed.clear();
    emit layoutChanged();
    // Rows deleted by this update go once the event that deleted them has ended.
    if (m_rows.HasDeletedRows())
        QTimer::singleShot(0, this, [this] { m_rows.FreeDeletedRows(); });
}

// Takes the cheapest way that is still right: the list gathered by SetRootRowsHidden, nothing for
// rows shown as adopted, or a full pass. Afterwards a shown row's m_shownRow is its position in
// its parent's Shown list, which parent() and IndexFromNode rely on.
void TProductListModel::refreshShown()
{
    if (m_shownRootsGathered) {
        m_shownRootsGathered = false;
        auto &shown = m_rows.Top().kids().Shown;
        shown = std::exchange(m_shownRoots, {});
        for (size_t i = 0; i < shown.size(); ++i)
            shown[i]->m_shownRow = static_cast<int>(i);
        return;
    }
    // Rows adopted as they are shown need no visit until something changes.
    if (m_rows.ShownAsAdopted())
        return;
    // Every row's list of shown children and its place among its parent's.
    const auto refresh = [](TProductNode &node) {
        auto &shown = node.kids().Shown;
        shown.clear();
        for (const auto &child : node.m_kids->All) {
            // With children A, B and C and B hidden, A gets 0, B gets -1 and C gets 1.
            if (child->Hidden) {
                child->m_shownRow = -1;
                continue;
            }
            child->m_shownRow = static_cast<int>(shown.size());
            shown.push_back(child.get());
        }
    };
    refresh(m_rows.Top());
    // Without rows below the roots no other row has shown children (deleting children
    // empties both lists).
    if (m_rows.Count() == m_rows.RootCount())
        return;
    m_rows.ForEach([&](TProductNode *n) {
        if (n->m_kids)
            refresh(*n);
        return true;
    });
}

// Outside a bracket each call refreshes the shown lists and signals the view, so put a bracket
// around adding many rows.
TProductNode *TProductListModel::AddRow(TProductNode *parent, TProductData data)
{
    BeginUpdate();
    TProductNode *node = m_rows.Add(parent, std::move(data));
    EndUpdate();
    return node;
}

// Gathers all descendants but not the node itself, which stays in the tree.
void TProductListModel::collectRemoved(TProductNode &node)
{
    for (const auto &child : node.children()) {
        m_removed.insert(child.get());
        collectRemoved(*child);
    }
}

void TProductListModel::DeleteChildren(TProductNode *parent)
{
    BeginUpdate();
    // Has to run before the deletion, while the children can still be walked. A null parent means
    // every row.
    collectRemoved(parent ? *parent : m_rows.Top());
    m_rows.DeleteChildren(parent);
    EndUpdate();
}

void TProductListModel::SetRowsHidden(const std::function<bool(const TProductNode &)> &hidden)
{
    changedRows(m_rows.SetHiddenBy(hidden));
}

void TProductListModel::SetRootRowsHidden(const std::function<bool(const TProductNode &)> &hidden)
{
    // The gathered list is only valid if nothing changes before it is used. Inside a bracket, rows
    // could still be added, deleted or sorted, and with child rows the other levels need
    // refreshing too, so both cases take the general way.
    if (m_updateDepth > 0 || m_rows.Count() != m_rows.RootCount()) {
        changedRows(m_rows.SetRootsHiddenBy(hidden));
        return;
    }
    // Every row is a root: the rows that stay shown are gathered in the same pass, for the
    // update's end. The view's structure stays the old one until then; only a hidden row's
    // place goes (it has no index any more).
    const auto roots = m_rows.Top().children();
    std::vector<TProductNode *> shown;
    int changed = 0;
    for (size_t i = 0; i < roots.size(); ++i) {
        if (i + kPrefetchDistance < roots.size()) {
            const TProductNode *later = roots[i + kPrefetchDistance].get();
            __builtin_prefetch(later);
            __builtin_prefetch(&later->Data.TreeNodeIds);
        }
        TProductNode &row = *roots[i];
        const bool hide = hidden(row);
        changed += m_rows.SetHidden(row, hide) ? 1 : 0;
        if (hide)
            row.m_shownRow = -1;
        else
            shown.push_back(&row);
    }
    // No flag changed, so the existing places still hold and the gathered list is dropped.
    if (changed == 0)
        return;
    // Handed over before the bracket, whose end makes refreshShown take this list and number its
    // rows.
    m_shownRoots = std::move(shown);
    m_shownRootsGathered = true;
    BeginUpdate();
    EndUpdate();
}

void TProductListModel::ShowAllRows()
{
    changedRows(m_rows.ShowAll());
}

void TProductListModel::SetRowHidden(TProductNode *node, bool hidden)
{
    if (node)
        changedRows(m_rows.SetHidden(*node, hidden) ? 1 : 0);
}

void TProductListModel::changedRows(int changed)
{
    // Inside a bracket the view follows at its end; outside, only when a flag changed. The
    // view's structure (the shown children) is still the old one until the update ends.
    if (m_updateDepth > 0 || changed == 0)
        return;
    // The empty bracket does the work: its end refreshes the shown lists and moves the persistent
    // indexes.
    BeginUpdate();
    EndUpdate();
}

// An index of another model, such as a proxy, gives null, because its internal pointer need not be
// a node.
TProductNode *TProductListModel::NodeFromIndex(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != this)
        return nullptr;
    return static_cast<TProductNode *>(index.internalPointer());
}

QModelIndex TProductListModel::IndexFromNode(const TProductNode *node, int column) const
{
    // Inside a bracket the stored places may be out of date, so no index is given out.
    if (!node || m_updateDepth > 0 || !node->IsShown() || node->m_shownRow < 0)
        return QModelIndex();
    return createIndex(node->m_shownRow, column, node);
}

// Sorts by keys instead of pairwise comparisons; the keys follow the order of
// ProductListCompareNodes.
void TProductListModel::SortRows(int column, Qt::SortOrder order)
{
    BeginUpdate();
    m_rows.Sort([column](const TProductData &row,
                         std::u32string &key) { ProductListSortKey(row, column, key); },
                order == Qt::DescendingOrder);
    EndUpdate();
}

void TProductListModel::SetColumnCaption(int column, const QString &caption)
{
    // An unchanged text lays out no header again.
    if (column < 0 || column >= m_captions.size() || m_captions[column] == caption)
        return;
    m_captions[column] = caption;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void TProductListModel::SetColumnHint(int column, const QString &hint)
{
    if (column < 0 || column >= m_hints.size() || m_hints[column] == hint)
        return;
    m_hints[column] = hint;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

// In Qt an invalid index stands for the root, here the store's top node. Other indexes must come
// from this model, as the pointer is cast unchecked.
TProductNode *TProductListModel::nodeOrTop(const QModelIndex &index) const
{
    if (!index.isValid())
        return const_cast<TProductNode *>(&m_rows.Top());
    return static_cast<TProductNode *>(index.internalPointer());
}

QModelIndex TProductListModel::index(int row, int column, const QModelIndex &parent) const
{
    if (column < 0 || column >= ProductListColumns::kColumnCount || row < 0)
        return QModelIndex();
    const TProductNode *p = nodeOrTop(parent);
    const auto children = p->shownChildren();
    const auto shown = children.size();
    const auto r = static_cast<size_t>(row);
    if (r >= shown)
        return QModelIndex();
    // Views walk the rows in order and look at each next: have a later row's memory on its
    // way, as sorted rows lie anywhere in memory.
    if (r + kPrefetchDistance < shown)
        __builtin_prefetch(children[r + kPrefetchDistance]);
    return createIndex(row, column, children[r]);
}

QModelIndex TProductListModel::parent(const QModelIndex &child) const
{
    if (!child.isValid())
        return QModelIndex();
    const TProductNode *p = static_cast<const TProductNode *>(child.internalPointer())->Parent();
    // The top node is internal and has no index, so root rows report an invalid parent. Otherwise
    // the parent is given in column 0, the only column with children.
    if (!p || p == &m_rows.Top())
        return QModelIndex();
    return createIndex(p->m_shownRow, 0, p);
}

int TProductListModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() && parent.column() != 0)
        return 0;
    return static_cast<int>(nodeOrTop(parent)->shownChildren().size());
}

int TProductListModel::columnCount(const QModelIndex &) const
{
    return ProductListColumns::kColumnCount;
}

bool TProductListModel::hasChildren(const QModelIndex &parent) const
{
    if (parent.isValid() && parent.column() != 0)
        return false;
    const TProductNode *p = nodeOrTop(parent);
    // A row with HasPlaceholder claims children even while rowCount gives 0, so a tree view can
    // offer to expand it. The top node is left out of this.
    return !p->shownChildren().empty() || (parent.isValid() && p->HasPlaceholder);
}

QVariant TProductListModel::data(const QModelIndex &index, int role) const
{
    const TProductNode *node = NodeFromIndex(index);
    if (!node)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return m_text(node->Data, index.column());
    case Qt::TextAlignmentRole:
        // An alignment set for the column replaces the design one; vertical centring is added to
        // either.
        return static_cast<int>(
            m_alignments.value(index.column(),
                               ProductListColumns::Layout(index.column()).alignment) |
            Qt::AlignVCenter);
    default:
        return QVariant();
    }
}

QVariant TProductListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_captions.size())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return m_captions[section];
    case Qt::ToolTipRole:
        // An empty hint returns no value, so the header shows no tooltip.
        return m_hints[section].isEmpty() ? QVariant() : QVariant(m_hints[section]);
    case Qt::InitialSortOrderRole:
        return static_cast<int>(Qt::AscendingOrder);
    default:
        return QVariant();
    }
}

bool TProductListModel::setHeaderData(int section, Qt::Orientation orientation,
                                      const QVariant &value, int role)
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_captions.size())
        return false;
    // Goes through the setters, so headerDataChanged is sent only when the text differs; an
    // unchanged text still returns true.
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        SetColumnCaption(section, value.toString());
    else if (role == Qt::ToolTipRole)
        SetColumnHint(section, value.toString());
    else
        return false;
    return true;
}

Qt::ItemFlags TProductListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void TProductListModel::sort(int column, Qt::SortOrder order)
{
    SortRows(column, order);
}

void TProductListModel::SetColumnAlignment(int column, Qt::Alignment alignment)
{
    m_alignments.insert(column, alignment);
    // Inside a bracket no signal is sent, as indexes made now would follow the old structure and
    // the bracket's end makes the view lay out again anyway.
    if (const int shown = ShownRootCount(); shown > 0 && !IsUpdating())
        emit dataChanged(index(0, column), index(shown - 1, column), {Qt::TextAlignmentRole});
}
