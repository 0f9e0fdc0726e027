// The result list's cells in the view's font: plain and bold cells drawn after a zoom look as
// those of a delegate that never drew before.
#include "core/forms/ProductListDelegate.h"

#include "core/ProductListColumns.h"
#include "core/ProductListModel.h"

#include <QImage>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

QImage paintCell(const TProductListDelegate &delegate, const QTreeView &view,
                 const QModelIndex &index, const QFont &font)
{
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.font = font;
    option.rect = QRect(0, 0, 160, 2 * QFontMetrics(font).height());
    QImage image(option.rect.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    delegate.paint(&painter, option, index);
    return image;
}

TEST(ProductListDelegate, CellsFollowTheViewFont)
{
    TProductListModel model;
    model.SetTextFunction([](const TProductData &row, int) { return row.PartNo; });
    model.BeginRebuild();
    // One text, bold in the first row only.
    for (int row = 0; row < 2; ++row) {
        TProductData d;
        d.PartNo = QStringLiteral("Standard cylinder DSBC-32");
        model.Rows().AddRoot(std::move(d));
    }
    model.EndRebuild();
    QTreeView view;
    view.setModel(&model);
    const auto boldFirstRow = [&model](const TProductData &row, int) {
        TCellTextStyle style;
        style.Bold = &row == &model.Rows().RootAt(0)->Data;
        return style;
    };
    TProductListDelegate drawn;
    drawn.TextStyle = boldFirstRow;

    QFont font = view.font();
    for (const qreal scale : {1.0, 1.5, 1.0}) {
        QFont zoomed = font;
        zoomed.setPointSizeF(font.pointSizeF() * scale);
        for (int row = 0; row < 2; ++row) {
            SCOPED_TRACE(row);
            SCOPED_TRACE(scale);
            const QModelIndex index = model.index(row, ProductListColumns::kDescription);
            TProductListDelegate fresh;
            fresh.TextStyle = boldFirstRow;
            const QImage expected = paintCell(fresh, view, index, zoomed);
            EXPECT_EQ(paintCell(drawn, view, index, zoomed), expected);
            // Bold and plain differ: the cell's weight is not lost to the kept fonts.
            EXPECT_NE(paintCell(drawn, view, model.index(1 - row, ProductListColumns::kDescription),
                                zoomed),
                      expected);
        }
    }
}

} // namespace
