/*
 * Builds the list window of a menu and turns mouse and key input into a triggered menu item. Row
 * numbers tie everything together: row i of the list stands for action i of the menu, both when
 * the delegate paints it and when it is run. The list items hold only the spoken captions, while
 * the drawn text is read from the menu at each paint. Input passes through the event filter to the
 * List handlers, which share the list's selection as their only record of the chosen row.
 */
#include "core/forms/PopupForm.h"

#include "core/PopupListGeometry.h"
#include "core/forms/UnitPopupMenu.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTextOption>
#include <algorithm>

namespace {

// The list's sizes were made for an 8-point font of 13-pixel lines and 5-pixel characters;
// a larger font (the zoom, another family) gets room in proportion, a smaller one keeps them.
double listScale(const QFontMetrics &metrics)
{
    // The largest ratio wins, and never less than 1.0: a line height of 16 and a character width
    // of 6 give max(1.0, 1.23, 1.2) = 1.23.
    return std::max({1.0, metrics.height() / 13.0, metrics.averageCharWidth() / 5.0});
}

// Draws row i as the caption of menu item i, its tabs expanded to stops of ten average
// character widths; every row is 15 pixels high.
class TPopupRowDelegate final : public QStyledItemDelegate
{
public:
    TPopupRowDelegate(TPopupMenu *menu, QObject *parent) : QStyledItemDelegate(parent), m_menu(menu)
    {
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        // The constructor sizes the window with the same scale. If the two differed, the rows
        // would no longer fit the window's height.
        return {option.rect.width(), PopupListGeometry::RowHeight(listScale(option.fontMetrics))};
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const bool selected = option.state.testFlag(QStyle::State_Selected);
        const QPalette &p = option.palette;
        painter->fillRect(option.rect, selected ? p.highlight() : p.base());
        const QList<QAction *> items = m_menu ? m_menu->actions() : QList<QAction *>();
        // The rows are counted once at construction, but the actions are read now: a row beyond
        // the menu's present end gets its background only.
        if (index.row() < items.size()) {
            QTextOption text;
            // With an average character width of 5 pixels the stops lie at 50, 100, 150 and so on.
            text.setTabStopDistance(10.0 * option.fontMetrics.averageCharWidth());
            text.setWrapMode(QTextOption::NoWrap);
            painter->setPen(selected ? p.color(QPalette::HighlightedText)
                                     : p.color(QPalette::Text));
            painter->drawText(QRectF(option.rect), items[index.row()]->text(), text);
        }
        if (option.state.testFlag(QStyle::State_HasFocus)) {
            QStyleOptionFocusRect focus;
            focus.rect = option.rect;
            focus.state = option.state;
            focus.backgroundColor =
                selected ? p.color(QPalette::Highlight) : p.color(QPalette::Base);
            QApplication::style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter);
        }
    }

private:
    // Turns null when the menu is destroyed, so a late paint finds no items.
    QPointer<TPopupMenu> m_menu;
};

QFont popupFont()
{
    QFont f = QApplication::font();
    f.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"),
                   QStringLiteral("DejaVu Sans")});
    f.setPointSize(8);
    return f;
}

// The list reads in the menu's font, which follows the window's zoom.
QFont listFont(const TPopupMenu *menu)
{
    return menu ? menu->font() : popupFont();
}

// Tab stops are for the eye: a screen reader gets the caption with blanks.
QString spokenCaption(const QString &caption)
{
    // "&Open\tF3" becomes "Open  F3".
    QString text = caption;
    text.replace(u'\t', QLatin1String("  "));
    return text.remove(u'&');
}

} // namespace

// List and FMenu stay null in this plain window, which is why the show and filter handlers test
// List first.
TPopupForm::TPopupForm(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("PopupForm"));
    setFont(popupFont());
}

TPopupForm::TPopupForm(QWidget *ownerWindow, TPopupMenu *menu, int rows)
    : QWidget(ownerWindow, Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint),
      FOwnerWindow(ownerWindow), FMenu(menu), FRows(rows)
{
    setObjectName(QStringLiteral("PopupForm"));
    // Closing deletes the window, so it must live on the heap and nobody may keep a plain pointer
    // to it past close().
    setAttribute(Qt::WA_DeleteOnClose);
    // Set before List is made: the child inherits this font, and the geometry below is measured
    // with it.
    setFont(listFont(menu));
    setAccessibleName(menu ? menu->title() : QString());

    List = new QListWidget(this);
    List->setObjectName(QStringLiteral("List"));
    List->setAccessibleName(accessibleName());
    List->setFrameShape(QFrame::NoFrame);
    List->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    List->setUniformItemSizes(true);
    // Without tracking, moves would arrive only while a button is held, and the row could not
    // follow a hovering mouse.
    List->setMouseTracking(true);
    // A view does not own its delegate; List as the parent frees it.
    List->setItemDelegate(new TPopupRowDelegate(menu, List));
    QPalette p = List->palette();
    // The delegate fills unselected rows with Base, so this gives them the menu's background.
    p.setColor(QPalette::Base, QApplication::palette("QMenu").color(QPalette::Window));
    List->setPalette(p);

    const QList<QAction *> items = menu ? menu->actions() : QList<QAction *>();
    const int count = static_cast<int>(items.size());
    List->setUpdatesEnabled(false);
    // The rows hold the captions, so that the list is read out as it is drawn.
    for (const QAction *item : items)
        List->addItem(spokenCaption(item->text()));
    List->setUpdatesEnabled(true);

    const PopupListGeometry::Size size = PopupListGeometry::ForItems(
        count, rows, style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, List),
        listScale(List->fontMetrics()));
    List->setVerticalScrollBarPolicy(size.scrollBar ? Qt::ScrollBarAlwaysOn
                                                    : Qt::ScrollBarAlwaysOff);
    List->setGeometry(PopupListGeometry::kMargin, PopupListGeometry::kMargin, size.listWidth,
                      size.listHeight);
    setFixedSize(size.clientWidth, size.clientHeight);

    // Both are needed: keys reach the focused list, mouse events its viewport.
    List->installEventFilter(this);
    List->viewport()->installEventFilter(this);
}

TPopupForm *TPopupForm::CreatePopup(QWidget *ownerWindow, TPopupMenu *menu, int rows)
{
    return new TPopupForm(ownerWindow, menu, rows);
}

void TPopupForm::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setPen(QColor(0xC0, 0xC0, 0xC0));
    // A one-pixel pen draws one pixel beyond the rectangle's size: a window 100 wide needs 99 here
    // to keep its right edge visible.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TPopupForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (List)
        List->setFocus();
}

bool TPopupForm::eventFilter(QObject *watched, QEvent *event)
{
    if (!List || (watched != List && watched != List->viewport()))
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseMove:
        if (watched == List->viewport())
            ListMouseMove(static_cast<QMouseEvent *>(event)->position().toPoint());
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return watched == List->viewport(); // the row follows the mouse, not the press
    case QEvent::MouseButtonRelease:
        if (watched != List->viewport())
            return false;
        // Whichever button is released counts.
        ListMouseUp();
        return true;
    case QEvent::KeyPress:
        return watched == List && ListKeyDown(static_cast<QKeyEvent *>(event)->key());
    default:
        return false;
    }
}

void TPopupForm::ListMouseMove(const QPoint &pos)
{
    const QListWidgetItem *item = List->itemAt(pos);
    const int row = item ? List->row(item) : -1;
    if (row == SelectedRow())
        return;
    List->setCurrentRow(row);
    // Off the rows nothing may stay selected, or a release there would run the last row.
    if (row < 0)
        List->clearSelection();
}

int TPopupForm::SelectedRow() const
{
    // The selection is read, not the current row, since a list can have a current row that is not
    // selected.
    const QList<QListWidgetItem *> selected = List->selectedItems();
    return selected.isEmpty() ? -1 : List->row(selected.first());
}

void TPopupForm::ListMouseUp()
{
    const int row = SelectedRow();
    if (row >= 0 && FMenu && row < FMenu->actions().size())
        FMenu->actions().at(row)->trigger();
    close();
}

bool TPopupForm::ListKeyDown(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        CloseAndRun(SelectedRow());
        return true;
    case Qt::Key_Escape:
        CloseAndRun(-1);
        return true;
    default:
        return false; // arrows move the selection as in any list
    }
}

void TPopupForm::CloseAndRun(int row)
{
    // Fetched before closing and held weakly: an action destroyed during close() is skipped.
    QPointer<QAction> item;
    if (row >= 0 && FMenu && row < FMenu->actions().size())
        item = FMenu->actions().at(row);
    // A popup grabs mouse and keyboard, so it goes before the item runs and perhaps opens a window
    // of its own.
    close();
    if (item)
        item->trigger();
}
