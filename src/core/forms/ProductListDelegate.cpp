#include "core/forms/ProductListDelegate.h"

#include "core/ProductListColumns.h"
#include "core/ProductListModel.h"
#include "platform/TextContrast.h"

#include <QPainter>
#include <algorithm>

TProductListDelegate::TProductListDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

void TProductListDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const
{
    const auto *model = qobject_cast<const TProductListModel *>(index.model());
    const TProductNode *node = model ? model->NodeFromIndex(index) : nullptr;
    if (!node) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const TProductData &row = node->Data;
    const int column = index.column();
    const QRect r = option.rect;
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette::ColorGroup group =
        option.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive;

    painter->save();
    QColor background = CellColor ? CellColor(row, column) : ProductListColors::White;
    // The stripe keeps its colour so that the row kind stays readable in a selection.
    if (selected && column != ProductListColumns::kStripe)
        background = option.palette.color(group, QPalette::Highlight);
    painter->fillRect(r, background);

    if (column == ProductListColumns::kPicture && Thumbnail) {
        const QImage thumb = Thumbnail(row);
        if (!thumb.isNull())
            painter->drawImage(QRect(r.left(), r.top(), r.height(), r.height()), thumb);
    }

    // The type column's marks sit at its right end: the text stops before them.
    const std::vector<TColumnMark> marks = column == ProductListColumns::kType && TypeColumnMarks
                                               ? TypeColumnMarks(row)
                                               : std::vector<TColumnMark>();
    int marksWidth = 0;
    for (const TColumnMark &mark : marks)
        marksWidth = std::max(marksWidth, mark.OffsetFromRight);

    const QString text = index.data(Qt::DisplayRole).toString();
    if (!text.isEmpty()) {
        const TCellTextStyle style = TextStyle ? TextStyle(row, column) : TCellTextStyle{};
        QFont font = option.font;
        font.setBold(style.Bold);
        painter->setFont(font);
        // A colour of the customer's file is kept; the default text reads on any fill.
        QColor colour =
            style.Color.isValid()
                ? style.Color
                : TextContrast::ReadableOn(background, option.palette.color(group, QPalette::Text));
        if (selected)
            colour = option.palette.color(group, QPalette::HighlightedText);
        painter->setPen(colour);
        const auto alignment =
            Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt()) | Qt::AlignVCenter;
        const QRect textRect = r.adjusted(3, 0, -3 - marksWidth, 0);
        painter->drawText(textRect, static_cast<int>(alignment),
                          QFontMetrics(font).elidedText(text, Qt::ElideRight, textRect.width()));
    }

    if (!marks.empty()) {
        painter->setFont(option.font);
        const QFontMetrics metrics(option.font);
        for (const TColumnMark &mark : marks) {
            painter->setPen(mark.Color);
            painter->drawText(
                QPoint(r.right() + 1 - mark.OffsetFromRight, r.top() + metrics.ascent()),
                mark.Text);
        }
    }

    painter->setPen(ProductListColors::Grid);
    painter->drawLine(r.bottomLeft(), r.bottomRight());
    painter->drawLine(r.topRight(), r.bottomRight());
    painter->restore();
}

QSize TProductListDelegate::sizeHint(const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(RowHeight);
    return size;
}
