#include "core/forms/ProductListView.h"

#include "core/ProductListModel.h"

#include <QAccessible>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QWheelEvent>

TProductListView::TProductListView(QWidget *parent) : QTreeView(parent)
{
    setMouseTracking(true);
}

TProductListModel *TProductListView::ListModel() const
{
    return qobject_cast<TProductListModel *>(model());
}

TProductNode *TProductListView::NodeAt(const QModelIndex &index) const
{
    const TProductListModel *m = ListModel();
    return m ? m->NodeFromIndex(index) : nullptr;
}

bool TProductListView::IsOnExpandButton(const QPoint &pos) const
{
    const QModelIndex index = indexAt(pos);
    if (!index.isValid() || !model()->hasChildren(index.siblingAtColumn(0)))
        return false;
    // The button is the last indentation step before the Type cell's content.
    const QRect cell = visualRect(index.siblingAtColumn(treePosition()));
    return pos.x() < cell.left() && pos.x() >= cell.left() - indentation() &&
           pos.y() >= cell.top() && pos.y() <= cell.bottom();
}

bool TProductListView::event(QEvent *e)
{
    // Tab belongs to the list's handlers, not to focus navigation.
    if (e->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(e);
        if (key->key() == Qt::Key_Tab &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            if (OnKeyDown)
                OnKeyDown(key);
            if (OnKeyPress)
                OnKeyPress(QChar(u'\t'));
            return true;
        }
    }
    return QTreeView::event(e);
}

void TProductListView::keyPressEvent(QKeyEvent *e)
{
    if (OnKeyDown && OnKeyDown(e))
        return;
    const QString text = e->text();
    const bool command = e->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    const bool printable =
        !command && text.size() == 1 && text[0] >= QChar(0x20) && text[0] <= QChar(0x7E);
    // Printable characters go to the search field, not to the view's own type-ahead.
    if (!printable)
        QTreeView::keyPressEvent(e);
    QChar ch;
    if (e->key() == Qt::Key_A && (e->modifiers() & Qt::ControlModifier))
        ch = QChar(1);
    else if (text.size() == 1)
        ch = text[0];
    if (!ch.isNull() && OnKeyPress)
        OnKeyPress(ch);
}

void TProductListView::keyReleaseEvent(QKeyEvent *e)
{
    QTreeView::keyReleaseEvent(e);
    if (OnKeyUp && !e->isAutoRepeat())
        OnKeyUp(e);
}

void TProductListView::mousePressEvent(QMouseEvent *e)
{
    m_pressOnButton = IsOnExpandButton(e->position().toPoint());
    QTreeView::mousePressEvent(e);
}

void TProductListView::mouseReleaseEvent(QMouseEvent *e)
{
    QTreeView::mouseReleaseEvent(e);
    if (e->button() != Qt::LeftButton)
        return;
    const QPoint pos = e->position().toPoint();
    const QModelIndex index = indexAt(pos);
    if (index.isValid()) {
        if (OnNodeClick)
            OnNodeClick(index, m_pressOnButton && IsOnExpandButton(pos));
        if (OnColumnClick)
            OnColumnClick(index.column(), pos);
    }
    m_pressOnButton = false;
    if (OnClick)
        OnClick();
}

void TProductListView::mouseDoubleClickEvent(QMouseEvent *e)
{
    const QModelIndex index = indexAt(e->position().toPoint());
    if (index.isValid() && OnDblClick && !IsOnExpandButton(e->position().toPoint()))
        OnDblClick(index);
    QTreeView::mouseDoubleClickEvent(e);
}

void TProductListView::setHot(const QModelIndex &index, int column)
{
    if (index == m_hotIndex && column == m_hotColumn)
        return;
    m_hotIndex = index;
    m_hotColumn = column;
    if (OnHotChange)
        OnHotChange(index, column);
}

void TProductListView::mouseMoveEvent(QMouseEvent *e)
{
    QTreeView::mouseMoveEvent(e);
    const QPoint pos = e->position().toPoint();
    const QModelIndex index = indexAt(pos);
    setHot(index.siblingAtColumn(0), index.isValid() ? index.column() : -1);
}

void TProductListView::leaveEvent(QEvent *e)
{
    QTreeView::leaveEvent(e);
    setHot(QModelIndex(), -1);
}

void TProductListView::wheelEvent(QWheelEvent *e)
{
    if (OnMouseWheel)
        OnMouseWheel(e);
    QTreeView::wheelEvent(e);
}

void TProductListView::BeginGeometryBatch()
{
    ++m_geometryBatch;
}

void TProductListView::EndGeometryBatch()
{
    if (m_geometryBatch == 0 || --m_geometryBatch > 0)
        return;
    if (m_geometryPending) {
        m_geometryPending = false;
        scheduleDelayedItemsLayout();
    }
    scrollToPending();
}

void TProductListView::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    // A scroll lays out every row first; in a batch the rows may still change.
    if (m_geometryBatch > 0) {
        if (index.isValid()) {
            m_scrollIndex = index;
            m_scrollHint = hint;
        }
        return;
    }
    QTreeView::scrollTo(index, hint);
}

void TProductListView::scrollToPending()
{
    const QModelIndex index = m_scrollIndex;
    m_scrollIndex = QPersistentModelIndex();
    if (index.isValid())
        QTreeView::scrollTo(index, m_scrollHint);
}

void TProductListView::updateGeometries()
{
    if (m_geometryBatch > 0) {
        m_geometryPending = true;
        return;
    }
    QTreeView::updateGeometries();
}

QRegion TProductListView::visualRegionForSelection(const QItemSelection &selection) const
{
    // Finding the selected rows' places would lay out every row now; in a batch the rows may
    // still change, so the whole view is marked to be drawn instead.
    if (m_geometryBatch > 0 && !selection.isEmpty())
        return QRegion(viewport()->rect());
    return QTreeView::visualRegionForSelection(selection);
}

QRect TProductListView::visualRect(const QModelIndex &index) const
{
    if (m_wholeView && index.isValid())
        return viewport()->rect();
    return QTreeView::visualRect(index);
}

void TProductListView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // In a batch, finding the places of the rows the focus leaves and reaches would lay out
    // every row now: the whole view is marked instead. A screen reader's focus event names
    // the row by its place among the laid-out rows: then as outside a batch.
    if (m_geometryBatch == 0 || QAccessible::isActive()) {
        QTreeView::currentChanged(current, previous);
        return;
    }
    m_wholeView = true;
    auto reset = qScopeGuard([this] { m_wholeView = false; });
    QAbstractItemView::currentChanged(current, previous);
    viewport()->update();
}

bool TProductListView::viewportEvent(QEvent *e)
{
    // Drawn in a batch (a message shown meanwhile): what waits is made first.
    if (e->type() == QEvent::Paint && m_geometryBatch > 0) {
        if (m_geometryPending) {
            m_geometryPending = false;
            QTreeView::updateGeometries();
        }
        scrollToPending();
    }
    return QTreeView::viewportEvent(e);
}

void TProductListView::scrollContentsBy(int dx, int dy)
{
    QTreeView::scrollContentsBy(dx, dy);
    if (OnScroll)
        OnScroll();
}

void TProductListView::drawBranches(QPainter *painter, const QRect &rect,
                                    const QModelIndex &index) const
{
    const bool selected = selectionModel() && selectionModel()->isSelected(index);
    if (OnPaintIndentation)
        OnPaintIndentation(painter, rect, index, selected);
    QTreeView::drawBranches(painter, rect, index);
}
