/*
 * Draws the quick datasheet's two-column grid. The view sets up a tree as a flat table and gives
 * both columns half its width when it is resized; the delegate paints the cells with their grid
 * lines and derives a row's height from the wrapped value text. The two work in a loop: a changed
 * column width makes the view call MeasureRows, and the new layout then asks the delegate's
 * sizeHint, which reads the width from the view, its parent.
 */
#include "productinfo/forms/QuickDatasheetView.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>

namespace {

constexpr int kCellMargin = 3;

QString shownText(const QModelIndex &index)
{
    // CR LF between the values: one line each.
    return index.data(Qt::DisplayRole)
        .toString()
        .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace

TQuickDatasheetDelegate::TQuickDatasheetDelegate(std::function<TQuickDatasheetLook()> look,
                                                 QObject *parent)
    : QStyledItemDelegate(parent), m_look(std::move(look))
{
}

void TQuickDatasheetDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    const TQuickDatasheetLook look = Look();
    painter->save();
    const bool selected = option.state & QStyle::State_Selected;
    if (selected)
        painter->fillRect(option.rect, option.palette.brush(QPalette::Highlight));
    if (look.TextShown) {
        painter->setFont(option.font);
        painter->setPen(
            option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        const QRect textRect = option.rect.adjusted(kCellMargin, 0, -kCellMargin, 0);
        if (index.column() == 1) {
            painter->drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                              shownText(index));
        } else {
            // The row is as high as its value: the name keeps to one line.
            painter->drawText(
                textRect, Qt::AlignLeft | Qt::AlignTop,
                QFontMetrics(option.font)
                    .elidedText(index.data().toString(), Qt::ElideRight, textRect.width()));
        }
    }
    // Only the bottom and right edges are drawn, so that neighbouring cells share one line in
    // place of a double one.
    painter->setPen(look.GridLines);
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
    painter->restore();
}

QSize TQuickDatasheetDelegate::sizeHint(const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    // The value cell sets the height whichever column is asked about, so both cells of a row
    // report the same one.
    const QModelIndex value = index.siblingAtColumn(1);
    const auto *view = qobject_cast<const QTreeView *>(parent());
    const int width = view ? view->columnWidth(1) : option.rect.width();
    const QFontMetrics metrics(view ? view->font() : option.font);
    // The box is 1 << 20 = 1048576 pixels high, in effect no limit, so that only the width wraps
    // the text: a column of 200 pixels leaves 200 - 2 * 3 = 194. Margin and flags must match those
    // in paint, or long values are cut off or leave a gap.
    const QRect needed =
        metrics.boundingRect(QRect(0, 0, qMax(1, width - 2 * kCellMargin), 1 << 20),
                             Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, shownText(value));
    // At least one line of text, even for an empty value; the extra pixel makes room for the
    // bottom grid line.
    return QSize(view ? view->columnWidth(index.column()) : width,
                 qMax(needed.height(), metrics.height()) + 1);
}

TQuickDatasheetView::TQuickDatasheetView(QWidget *parent) : QTreeView(parent)
{
    setRootIsDecorated(false);
    setItemsExpandable(false);
    // Uniform heights would let the tree use one row's height for all of them, though the values
    // differ in length.
    setUniformRowHeights(false);
    setWordWrap(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAllColumnsShowFocus(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setContextMenuPolicy(Qt::CustomContextMenu);
    QHeaderView *head = header();
    head->setMinimumSectionSize(40);
    head->setMaximumSectionSize(1000);
    head->setDefaultSectionSize(200);
    head->setStretchLastSection(false);
    head->setFixedHeight(25);
    // A wider or narrower value column wraps its text anew.
    connect(head, &QHeaderView::sectionResized, this, [this] { MeasureRows(); });
}

void TQuickDatasheetView::MeasureRows()
{
    // Only schedules the layout, so the several calls that one resize can cause end in a single
    // pass.
    scheduleDelayedItemsLayout();
    viewport()->update();
}

void TQuickDatasheetView::resizeEvent(QResizeEvent *event)
{
    QTreeView::resizeEvent(event);
    // The two columns share the grid's width.
    const int half = viewport()->width() / 2;
    // The halves are rounded down and together never exceed the viewport: a width of 401 gives 200
    // and 200.
    setColumnWidth(0, half);
    setColumnWidth(1, half);
    MeasureRows();
}
