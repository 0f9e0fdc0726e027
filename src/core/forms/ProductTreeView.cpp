/*
 * Turns the mouse, key and paint events of a QTreeView into calls of the On... callbacks, each
 * skipped while it is unset. A click is pieced together from several events: the press notes
 * whether it hit the expand button, a double click sets a flag, and the release reads both before
 * it reports. The hot index is kept between moves so that a callback comes only when the node
 * changes.
 */
#include "core/forms/ProductTreeView.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

TProductTreeView::TProductTreeView(QWidget *parent) : QTreeView(parent)
{
    // Without tracking, Qt sends move events only while a button is held, and no hot node would be
    // found.
    setMouseTracking(true);
    setHeaderHidden(true);
    setIndentation(8);
    // Qt then measures one row and uses its height for the others, so the rows must all be equally
    // high.
    setUniformRowHeights(true);
    setAnimated(false);
    setExpandsOnDoubleClick(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAllColumnsShowFocus(true);
    // Long captions scroll sideways instead of being cut at the tree's edge.
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
}

bool TProductTreeView::IsOnExpandButton(const QPoint &pos) const
{
    const QModelIndex index = indexAt(pos);
    if (!index.isValid() || !model()->hasChildren(index))
        return false;
    const QRect cell = visualRect(index);
    // The button occupies the one indentation step left of the cell: with the cell at 24 and an
    // indentation of 8, x from 16 to 23 hits it.
    return pos.x() < cell.left() && pos.x() >= cell.left() - indentation();
}

bool TProductTreeView::event(QEvent *e)
{
    // Tab goes to the search field's select-all, not to focus navigation.
    if (e->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(e);
        if (key->key() == Qt::Key_Tab &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && OnKeyPress) {
            OnKeyPress(QChar(u'\t'));
            return true;
        }
    }
    return QTreeView::event(e);
}

void TProductTreeView::focusInEvent(QFocusEvent *e)
{
    // Getting the focus focuses no node: a click on the tree goes by its focused node.
    const bool hadCurrent = currentIndex().isValid();
    QTreeView::focusInEvent(e);
    // The base class makes a first row current when there was none; this takes it back, and
    // NoUpdate leaves the selection alone.
    if (!hadCurrent && currentIndex().isValid() && e->reason() != Qt::MouseFocusReason)
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

void TProductTreeView::keyPressEvent(QKeyEvent *e)
{
    const QString text = e->text();
    const bool command = e->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    const bool printable =
        !command && text.size() == 1 && text[0] >= QChar(0x20) && text[0] <= QChar(0x7E);
    // Printable characters go to the search field, not to the view's own type-ahead.
    if (!printable)
        QTreeView::keyPressEvent(e);
    // Stays null for keys that are not reported. Ctrl+A is reported as character 1, after the view
    // has handled it as well.
    QChar ch;
    if (e->key() == Qt::Key_A && (e->modifiers() & Qt::ControlModifier))
        ch = QChar(1);
    else if (printable)
        ch = text[0];
    if (!ch.isNull() && OnKeyPress)
        OnKeyPress(ch);
}

void TProductTreeView::keyReleaseEvent(QKeyEvent *e)
{
    QTreeView::keyReleaseEvent(e);
    if (OnKeyUp && !e->isAutoRepeat())
        OnKeyUp(e);
}

void TProductTreeView::mousePressEvent(QMouseEvent *e)
{
    m_pressOnButton = IsOnExpandButton(e->position().toPoint());
    QTreeView::mousePressEvent(e);
}

void TProductTreeView::mouseReleaseEvent(QMouseEvent *e)
{
    QTreeView::mouseReleaseEvent(e);
    // Qt sends press, release, double click, release. The flag swallows the second release, so a
    // double click reports one node click.
    const bool afterDoubleClick = m_doubleClicked;
    m_doubleClicked = false;
    if (e->button() != Qt::LeftButton || afterDoubleClick)
        return;
    const QPoint pos = e->position().toPoint();
    const QModelIndex index = indexAt(pos);
    // Counts as a button click only if both press and release hit a button.
    if (index.isValid() && OnNodeClick)
        OnNodeClick(index, m_pressOnButton && IsOnExpandButton(pos));
    m_pressOnButton = false;
}

void TProductTreeView::mouseDoubleClickEvent(QMouseEvent *e)
{
    m_doubleClicked = true;
    QTreeView::mouseDoubleClickEvent(e);
}

void TProductTreeView::setHot(const QModelIndex &index)
{
    if (index == m_hotIndex)
        return;
    m_hotIndex = index;
    if (OnHotChange)
        OnHotChange(index);
}

void TProductTreeView::mouseMoveEvent(QMouseEvent *e)
{
    QTreeView::mouseMoveEvent(e);
    setHot(indexAt(e->position().toPoint()));
}

void TProductTreeView::leaveEvent(QEvent *e)
{
    QTreeView::leaveEvent(e);
    // Cleared without setHot, so leaving calls OnMouseLeave alone, and coming back to the same
    // node counts as a change.
    m_hotIndex = QModelIndex();
    if (OnMouseLeave)
        OnMouseLeave();
}

void TProductTreeView::drawRow(QPainter *painter, const QStyleOptionViewItem &option,
                               const QModelIndex &index) const
{
    if (OnPaintRowBackground) {
        // Spans the viewport from x = 0, so the background stays full width when the tree is
        // scrolled sideways.
        const QRect row(0, option.rect.top(), viewport()->width(), option.rect.height());
        OnPaintRowBackground(painter, row, index,
                             selectionModel() && selectionModel()->isSelected(index));
    }
    QTreeView::drawRow(painter, option, index);
}
