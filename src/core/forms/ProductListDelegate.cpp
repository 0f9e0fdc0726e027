#include "core/forms/ProductListDelegate.h"

#include "core/ProductListColumns.h"
#include "core/ProductListModel.h"
#include "platform/TextContrast.h"
#include "platform/forms/SignFaces.h"

#include <QAbstractItemView>
#include <QPainter>
#include <algorithm>

namespace {

// A group row's caption stands in the type column and runs on over the empty cells after
// it, so that a narrow type column does not cut it. Each of those cells draws its own part
// of the caption, clipped to itself. The rectangle is empty where the cell holds none.
QRect groupCaptionRect(const QStyleOptionViewItem &option, const QModelIndex &index)
{
    const auto *view = qobject_cast<const QAbstractItemView *>(option.widget);
    if (!view || index.column() < ProductListColumns::kType)
        return {};
    for (int c = ProductListColumns::kType + 1; c <= index.column(); ++c) {
        if (!index.siblingAtColumn(c).data(Qt::DisplayRole).toString().isEmpty())
            return {};
    }
    const QModelIndex type = index.siblingAtColumn(ProductListColumns::kType);
    if (type.data(Qt::DisplayRole).toString().isEmpty())
        return {};
    int right = option.rect.right();
    for (int c = index.column() + 1; c < index.model()->columnCount(index.parent()); ++c) {
        const QModelIndex next = index.siblingAtColumn(c);
        if (!next.data(Qt::DisplayRole).toString().isEmpty())
            break;
        right = std::max(right, view->visualRect(next).right());
    }
    // The type cell's own rectangle starts after the tree's indentation.
    return QRect(QPoint(view->visualRect(type).left(), option.rect.top()),
                 QPoint(right, option.rect.bottom()));
}

} // namespace

TProductListDelegate::TProductListDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

const QFont &TProductListDelegate::cellFont(const QFont &viewFont, bool bold) const
{
    if (!m_hasCellFonts || !(viewFont == m_viewFont)) {
        m_viewFont = viewFont;
        for (int b = 0; b < 2; ++b) {
            m_cellFonts[b] = viewFont;
            m_cellFonts[b].setBold(b == 1);
        }
        m_hasCellFonts = true;
    }
    return m_cellFonts[bold ? 1 : 0];
}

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

    const QRect captionRun = row.IsGroupRow ? groupCaptionRect(option, index) : QRect();
    const QString text = captionRun.isValid()
                             ? index.siblingAtColumn(ProductListColumns::kType).data().toString()
                             : index.data(Qt::DisplayRole).toString();
    if (!text.isEmpty()) {
        const TCellTextStyle style = TextStyle ? TextStyle(row, column) : TCellTextStyle{};
        const QFont &font = cellFont(option.font, style.Bold);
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
            Qt::Alignment(
                (captionRun.isValid() ? index.siblingAtColumn(ProductListColumns::kType) : index)
                    .data(Qt::TextAlignmentRole)
                    .toInt()) |
            Qt::AlignVCenter;
        const QRect textRect =
            (captionRun.isValid() ? captionRun : r).adjusted(3, 0, -3 - marksWidth, 0);
        if (captionRun.isValid())
            painter->setClipRect(r);
        painter->drawText(textRect, static_cast<int>(alignment),
                          QFontMetrics(font).elidedText(text, Qt::ElideRight, textRect.width()));
        painter->setClipping(false);
    }

    if (!marks.empty()) {
        const QFontMetrics metrics(option.font);
        for (const TColumnMark &mark : marks) {
            painter->setFont(SignFaces::Named(option.font, mark.Text));
            painter->setPen(mark.Color);
            painter->drawText(
                QPoint(r.right() + 1 - mark.OffsetFromRight, r.top() + metrics.ascent()),
                mark.Text);
        }
    }

    painter->setPen(ProductListColors::Grid);
    painter->drawLine(r.bottomLeft(), r.bottomRight());
    // No column line through a caption that runs on.
    if (!captionRun.isValid() || captionRun.right() == r.right())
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
