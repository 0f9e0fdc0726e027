// Tree captions in a pane narrower than they are: siblings that share a long start still
// read apart, and the whole caption stays in the hint and the spoken text.
#include "core/forms/ProductTreeDelegate.h"

#include "core/ProductTreeModel.h"

#include <QImage>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

QImage paintRow(TProductTreeDelegate &delegate, QTreeView &view, const QModelIndex &index,
                int width)
{
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.rect = QRect(0, 0, width, TProductTreeDelegate::RowHeight(view.font()));
    QImage image(option.rect.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    delegate.paint(&painter, option, index);
    return image;
}

TEST(ProductTreeDelegate, SiblingsWithALongCommonStartReadApartWhenCut)
{
    const QStringList captions = {QStringLiteral("Short-stroke cylinder KA-100 compact"),
                                  QStringLiteral("Short-stroke cylinder KA-100 round")};
    TProductTreeModel model;
    model.BeginRebuild();
    for (const QString &caption : captions) {
        TTreeNodeData data;
        data.Caption = caption;
        model.AddNode(nullptr, data);
    }
    model.EndRebuild();
    QTreeView view;
    view.setModel(&model);
    TProductTreeDelegate delegate;

    const int narrow = view.fontMetrics().horizontalAdvance(captions[0]) / 2;
    const QModelIndex first = model.index(0, 0);
    const QModelIndex second = model.index(1, 0);
    // Cut at the pane's edge both rows would show the same start.
    EXPECT_NE(paintRow(delegate, view, first, narrow), paintRow(delegate, view, second, narrow));
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(model.index(i, 0).data(Qt::ToolTipRole).toString(), captions[i]);
        EXPECT_EQ(model.index(i, 0).data(Qt::AccessibleTextRole).toString(), captions[i]);
    }
}

// A tree of one node, and the size a delegate gives its row in a font.
struct TOneNodeTree
{
    explicit TOneNodeTree(const QString &caption)
    {
        model.BeginRebuild();
        TTreeNodeData data;
        data.Caption = caption;
        node = model.AddNode(nullptr, data);
        model.EndRebuild();
        view.setModel(&model);
    }
    QSize Hint(const TProductTreeDelegate &delegate, const QFont &font) const
    {
        QStyleOptionViewItem option;
        option.initFrom(&view);
        option.font = font;
        return delegate.sizeHint(option, model.index(0, 0));
    }

    TProductTreeModel model;
    TProductTreeNode *node = nullptr;
    QTreeView view;
};

// The widths the view lays the tree out by follow the font (the zoom) and the captions (a
// language's names), whatever was measured before.
TEST(ProductTreeDelegate, HintFollowsTheFontAndTheCaption)
{
    const QString caption = QStringLiteral("Valve terminal");
    TOneNodeTree tree(caption);
    TProductTreeDelegate delegate;
    const auto hint = [&](int pointSize) {
        QFont font = tree.view.font();
        font.setPointSize(pointSize);
        return tree.Hint(delegate, font);
    };
    const QSize small = hint(9);
    const QSize large = hint(18);
    EXPECT_GT(large.width(), small.width());
    EXPECT_GT(large.height(), small.height());
    EXPECT_EQ(hint(9), small);

    QFont bold = tree.view.font();
    bold.setPointSize(9);
    bold.setBold(true);
    const QString longer = QStringLiteral("Valve terminal with fieldbus node");
    tree.node->Data.Caption = longer;
    EXPECT_EQ(hint(9).width() - small.width(), QFontMetrics(bold).horizontalAdvance(longer) -
                                                   QFontMetrics(bold).horizontalAdvance(caption));
}

TEST(ProductTreeDelegate, WidthFollowsTheFontAndTheCaption)
{
    TOneNodeTree tree(QStringLiteral("Valves"));
    TProductTreeDelegate delegate;
    // The delegate that measured before gives what a new one measures.
    const auto same = [&](const QFont &font) {
        const int w = tree.Hint(delegate, font).width();
        EXPECT_EQ(w, tree.Hint(TProductTreeDelegate(), font).width());
        return w;
    };

    QFont font = tree.view.font();
    const int plain = same(font);
    // A zoom, a renamed node (a language switch), a star and the zoom back.
    font.setPointSizeF(font.pointSizeF() * 2);
    const int zoomed = same(font);
    EXPECT_GT(zoomed, plain);
    tree.node->Data.Caption = QStringLiteral("Valves and valve terminals");
    const int renamed = same(font);
    EXPECT_GT(renamed, zoomed);
    tree.node->Data.Starred = true;
    EXPECT_GT(same(font), renamed);
    font.setPointSizeF(font.pointSizeF() / 2);
    EXPECT_LT(same(font), renamed);
}

// A starred node's star follows its caption, plain or with a filter match in it: the
// caption is drawn as without the star, and the star stands right of it.
TEST(ProductTreeDelegate, StarFollowsTheCaption)
{
    for (const QString &filter : {QString(), QStringLiteral("VAL")}) {
        SCOPED_TRACE(filter.toStdString());
        TOneNodeTree tree(QStringLiteral("Interval relays"));
        TProductTreeDelegate delegate;
        delegate.FilterText = [filter] { return filter; };
        const QModelIndex index = tree.model.index(0, 0);
        const int width = 3 * tree.view.fontMetrics().horizontalAdvance(tree.node->Data.Caption);
        const QImage plain = paintRow(delegate, tree.view, index, width);
        tree.node->Data.Starred = true;
        const QImage starred = paintRow(delegate, tree.view, index, width);

        const auto inkIn = [](const QImage &image, int column) {
            for (int y = 0; y < image.height(); ++y) {
                if (image.pixel(column, y) != qRgb(255, 255, 255))
                    return true;
            }
            return false;
        };
        int captionEnd = -1;
        for (int x = 0; x < width; ++x) {
            if (inkIn(plain, x))
                captionEnd = x;
        }
        ASSERT_GT(captionEnd, 0);
        EXPECT_EQ(starred.copy(0, 0, captionEnd + 1, starred.height()),
                  plain.copy(0, 0, captionEnd + 1, plain.height()));
        bool starInk = false;
        for (int x = captionEnd + 1; x < width; ++x)
            starInk = starInk || inkIn(starred, x);
        EXPECT_TRUE(starInk);
    }
}

// Rows drawn after a zoom, upright and italic, stand where those of a delegate that never
// drew before stand.
TEST(ProductTreeDelegate, RowsFollowTheFont)
{
    TOneNodeTree tree(QStringLiteral("Standard cylinders"));
    const QModelIndex index = tree.model.index(0, 0);
    TProductTreeDelegate drawn;
    const QFont font = tree.view.font();
    for (const qreal scale : {1.0, 2.0, 1.0}) {
        for (const bool italic : {false, true}) {
            SCOPED_TRACE(scale);
            SCOPED_TRACE(italic);
            const auto style = [italic](const TProductTreeNode &) {
                TTreeNodeStyle s;
                s.Italic = italic;
                return s;
            };
            QFont zoomed = font;
            zoomed.setPointSizeF(font.pointSizeF() * scale);
            tree.view.setFont(zoomed);
            drawn.NodeStyle = style;
            TProductTreeDelegate fresh;
            fresh.NodeStyle = style;
            EXPECT_EQ(paintRow(drawn, tree.view, index, 300),
                      paintRow(fresh, tree.view, index, 300));
        }
    }
}

} // namespace
