/*
 * Paints the rows of the product tree and tells the view how large they are. A row is drawn in two
 * steps: PaintRowBackground fills it over its full width, then paint adds the check box,
 * thumbnail, caption and star inside the cell. Both steps and sizeHint get a node's looks through
 * styleOf, so what is measured and what is drawn follow the same style. Measured widths, row
 * heights and baselines are kept in mutable members, since the methods that fill them are const.
 * Indexes that yield no product tree node fall back to the base class.
 */
#include "core/forms/ProductTreeDelegate.h"

#include "core/ProductTreeModel.h"
#include "core/forms/CaptionWidthsAhead.h"

#include <QApplication>
#include <QPainter>
#include <QTreeView>
#include <algorithm>
#include <cmath>

namespace {
constexpr int kTextMargin = 1;
const QString kStar = QStringLiteral(" \u2605");
} // namespace

TProductTreeDelegate::TProductTreeDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

QString TProductTreeDelegate::StarMark()
{
    return kStar;
}

int TProductTreeDelegate::RowHeight(const QFont &font)
{
    const int h = QFontMetrics(font).height();
    // Halves round to the even number in the default rounding mode: a font height of 20 gives 22.5
    // and so 22, while 12 gives 13.5 and so 14.
    return static_cast<int>(std::nearbyint(h + h / 8.0));
}

int TProductTreeDelegate::baselineOffset(const QFont &font, int rowHeight) const
{
    // The key is font and row height together, because the offset depends on both. The list holds
    // at most eight entries, so a plain search will do.
    for (const TBaseline &b : m_baselines) {
        if (b.RowHeight == rowHeight && b.Font == font)
            return b.Offset;
    }
    // A zoom brings other fonts: the ones before it are not drawn again soon.
    if (m_baselines.size() >= 8)
        m_baselines.clear();
    const QFontMetrics metrics(font);
    // Centres the box of "Tg", a capital and a descender, in the row and goes down by the ascent.
    // With a row of 18, a box of 14 and an ascent of 12 the baseline is at (18 - 14) / 2 + 12 =
    // 14.
    const int offset =
        (rowHeight - metrics.boundingRect(QStringLiteral("Tg")).height()) / 2 + metrics.ascent();
    m_baselines.push_back({font, rowHeight, offset});
    return offset;
}

TTreeNodeStyle TProductTreeDelegate::styleOf(const TProductTreeNode &node) const
{
    // Without a callback the node gets the default style, so painting and measuring still work
    // after TProductTreePane::Detach has cleared it.
    return NodeStyle ? NodeStyle(node) : TTreeNodeStyle{};
}

void TProductTreeDelegate::PaintRowBackground(QPainter *painter, const QRect &row,
                                              const TProductTreeNode &node, bool selected,
                                              const QPalette &palette) const
{
    const TTreeNodeStyle s = styleOf(node);
    // The order matters: the node's own background first, the selection over it, and the stripe
    // last.
    if (s.Background.isValid())
        painter->fillRect(row, s.Background);
    if (selected) {
        // A selected node is marked over the whole row; its stripe stays readable.
        const QRect fill =
            s.Stripe.isValid() ? row.adjusted(TTreeNodeStyle::kStripeWidth, 0, 0, 0) : row;
        painter->fillRect(fill, palette.color(QPalette::Highlight));
    }
    if (s.Stripe.isValid())
        painter->fillRect(QRect(row.left(), row.top(), TTreeNodeStyle::kStripeWidth, row.height()),
                          s.Stripe);
}

void TProductTreeDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const
{
    const auto *model = qobject_cast<const TProductTreeModel *>(index.model());
    const TProductTreeNode *node = model ? model->NodeFromIndex(index) : nullptr;
    if (!node) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget *widget = opt.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    const TTreeNodeStyle s = styleOf(*node);
    const QRect r = opt.rect;
    const bool selected = opt.state & QStyle::State_Selected;
    const QPalette::ColorGroup group =
        opt.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive;

    painter->save();
    if (selected) {
        // The stripe stays readable in a selection.
        const int stripeEnd = TTreeNodeStyle::kStripeWidth;
        // Here the rectangle is the cell, which may begin right of the stripe. Only a cell that
        // reaches into the stripe's width is cut; the right edge stays where it is.
        QRect fill = r;
        if (s.Stripe.isValid() && fill.left() < stripeEnd)
            fill.setLeft(stripeEnd);
        painter->fillRect(fill, opt.palette.color(group, QPalette::Highlight));
    }

    if (node->HasCheckBox) {
        // A copy, so that the indicator's rectangle and state do not reach the caption drawing
        // below. Focus is taken out of the state so that the style draws no focus mark on the box.
        QStyleOptionViewItem check = opt;
        check.rect = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, widget);
        check.state = check.state & ~QStyle::State_HasFocus;
        check.state |= node->Checked ? QStyle::State_On : QStyle::State_Off;
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &check, painter, widget);
    }

    if (s.Thumbnail && Thumbnail) {
        const QImage thumb = Thumbnail(*node);
        if (!thumb.isNull()) {
            // One pixel stays free at the top: a row of 18 gets a square of 17 that ends at the
            // row's lower edge.
            const int side = r.height() - 1;
            painter->drawImage(QRect(r.left() + kTextMargin, r.top() + 1, side, side), thumb);
        }
    }

    QFont font = opt.font;
    font.setBold(s.Bold);
    font.setItalic(s.Italic);
    QColor colour = s.TextColor.isValid() ? s.TextColor : opt.palette.color(group, QPalette::Text);
    if (selected)
        colour = opt.palette.color(group, QPalette::HighlightedText);
    // RowLeft is a position in the view and replaces both the cell's left edge and the content
    // offset; sizeHint has to convert it back for that reason.
    const int left = s.RowLeft ? *s.RowLeft : r.left() + kTextMargin + s.ContentOffset;
    const QFontMetrics metrics(font);
    // Taken once from the caption's font and used for each piece, so that bold and plain parts
    // stand on one line.
    const int baseline = r.top() + baselineOffset(font, r.height());

    // Pieces side by side; each advances the pen by its own width. The last one is not
    // measured: nothing is drawn after it.
    int x = left;
    const auto draw = [&](const QString &text, const QFont &f, const QColor &c, bool last) {
        if (text.isEmpty())
            return;
        painter->setFont(f);
        painter->setPen(c);
        painter->drawText(QPoint(x, baseline), text);
        if (!last)
            x += QFontMetrics(f).horizontalAdvance(text);
    };
    const QString &caption = node->Data.Caption;
    const std::optional<THighlightPieces> pieces =
        s.Highlighted && FilterText ? HighlightPieces(caption, FilterText()) : std::nullopt;
    if (pieces) {
        // In a highlighted caption only the match is bold, even if the style asks for a bold
        // caption; otherwise the match would not stand out.
        QFont plain = font;
        plain.setBold(false);
        QFont bold = font;
        bold.setBold(true);
        draw(pieces->Before, plain, colour, false);
        draw(pieces->Match, bold, selected ? colour : ProductTreeColors::Highlight, false);
        draw(pieces->After, plain, colour, !node->Data.Starred);
    } else {
        // Siblings often share a long start ("Short-stroke cylinder K..."): cut in the middle,
        // so that the end that tells them apart stays; the hint holds the whole caption.
        // The column can be wider than the pane: the cut goes where the pane ends.
        int right = r.right();
        if (const auto *view = qobject_cast<const QAbstractItemView *>(widget))
            right = std::min(right, view->viewport()->rect().right());
        const int star = node->Data.Starred ? metrics.horizontalAdvance(kStar) : 0;
        // right is the last pixel inside, hence the + 1. With x = 40, right = 199 and a star of 14
        // the caption may take 146 pixels, and the star still fits behind it.
        draw(metrics.elidedText(caption, Qt::ElideMiddle, right + 1 - x - star), font, colour,
             !node->Data.Starred);
    }
    if (node->Data.Starred)
        draw(kStar, font, colour, true);
    painter->restore();
}

QSize TProductTreeDelegate::sizeHint(const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const
{
    const auto *model = qobject_cast<const TProductTreeModel *>(index.model());
    const TProductTreeNode *node = model ? model->NodeFromIndex(index) : nullptr;
    if (!node)
        return QStyledItemDelegate::sizeHint(option, index);
    const TTreeNodeStyle s = styleOf(*node);
    int left = kTextMargin + s.ContentOffset;
    if (s.RowLeft) {
        const auto *view = qobject_cast<const QTreeView *>(option.widget);
        // The view adds the indentation to the hint itself, so it is taken off RowLeft. At level 1
        // with an indentation of 20 the cell starts at 40, and a RowLeft of 60 leaves 20; a
        // RowLeft before the cell counts as 0.
        const int cellLeft = view ? (node->Level() + 1) * view->indentation() : 0;
        left = std::max(*s.RowLeft - cellLeft, 0);
    }
    int width = left + captionWidth(option.font, s.Italic, node->Data.Caption) + 4;
    if (node->Data.Starred)
        width += captionWidth(option.font, s.Italic, kStar);
    return QSize(width, rowHeight(option.font));
}

void TProductTreeDelegate::SetWidthsAhead(std::shared_ptr<TCaptionWidthsAhead> ahead)
{
    m_widthsAhead = std::move(ahead);
}

void TProductTreeDelegate::useFont(const QFont &font) const
{
    // The height of -1 forces the first measurement, even if the font equals the default one in
    // m_measuredFont.
    if (m_rowHeight >= 0 && font == m_measuredFont)
        return;
    m_measuredFont = font;
    m_rowHeight = RowHeight(font);
    // Cleared before TakeFor fills them, so that widths of two fonts never mix. Widths made for
    // another font stay in m_widthsAhead until a later font change asks again.
    for (QHash<QString, int> &widths : m_widths)
        widths.clear();
    if (m_widthsAhead && m_widthsAhead->TakeFor(font, m_widths))
        m_widthsAhead.reset();
}

int TProductTreeDelegate::rowHeight(const QFont &font) const
{
    useFont(font);
    return m_rowHeight;
}

int TProductTreeDelegate::captionWidth(const QFont &font, bool italic, const QString &caption) const
{
    // Has to come before the lookup, as a changed font empties the tables. Equal captions share
    // one entry, so a repeated name is measured once.
    useFont(font);
    QHash<QString, int> &widths = m_widths[italic ? 1 : 0];
    if (const auto it = widths.constFind(caption); it != widths.cend())
        return *it;
    const int width = TCaptionWidthsAhead::Measure(font, italic, caption);
    widths.insert(caption, width);
    return width;
}
