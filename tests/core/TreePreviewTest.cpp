// The picture preview beside the product tree: scale, columns and the collage.
#include "core/TreePreview.h"

#include <gtest/gtest.h>

namespace {

using namespace TreePreview;

TEST(TreePreview, ScaleAndColumns)
{
    EXPECT_DOUBLE_EQ(ZoomPictureScale(12), 0.45);
    EXPECT_NEAR(ZoomPictureScale(6), (5 * 100.0 / 11 + 50) / 100 * 0.3, 1e-12);

    const QList<QImage> pictures = {QImage(378, 283, QImage::Format_RGB32),
                                    QImage(100, 50, QImage::Format_RGB32)};
    EXPECT_EQ(MaxScaledWidth(pictures, 0.45), 170); // round(378 * 0.45)
    EXPECT_EQ(MaxScaledWidth({}, 0.45), 0);
    EXPECT_EQ(MaxScaledWidth(pictures, 0), 0);
    EXPECT_EQ(MaxScaledWidth({QImage(1, 1, QImage::Format_RGB32)}, 0.45), 1);

    EXPECT_EQ(CollageColumns(4, 170, 1000), 4);
    EXPECT_EQ(CollageColumns(4, 170, 400), 2); // a narrow window takes fewer
    EXPECT_EQ(CollageColumns(4, 170, 100), 1);
    EXPECT_EQ(CollageColumns(4, 0, 1000), 1);
    EXPECT_EQ(CollageColumns(0, 170, 1000), 1);
}

TEST(TreePreview, CollageWrapsAfterItsColumnsWithCaptionsAndGrid)
{
    QImage red(378, 283, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QList<QImage> six(6, red);
    const QStringList captions = {"a", "b", "c", "d", "e", "f \u2605"};
    const QImage collage =
        BuildPictureCollage(six, 4, captions, 0.45, 1.0, 12, QFont(QStringLiteral("Arial")));
    // Cells as wide as the widest picture but at least 20 x zoom, as high as the highest.
    ASSERT_EQ(collage.size(), QSize(4 * 240, 2 * 127));
    EXPECT_EQ(collage.pixelColor(120, 63), QColor(Qt::red)); // a picture in its cell's middle
    EXPECT_EQ(collage.pixelColor(240, 2), QColor(0xDC, 0xDC, 0xDC)); // the grid between cells
    EXPECT_EQ(collage.pixelColor(2 * 240 + 120, 127 + 63), QColor(Qt::white)); // no seventh
    // A caption is drawn into its cell's corner.
    bool dark = false;
    for (int x = 4; x < 20 && !dark; ++x) {
        for (int y = 4; y < 24 && !dark; ++y)
            dark = collage.pixelColor(x, y).lightness() < 60;
    }
    EXPECT_TRUE(dark);

    EXPECT_TRUE(BuildPictureCollage({}, 4, {}, 0.45, 1.0, 12, QFont()).isNull());
    EXPECT_TRUE(BuildPictureCollage(six, 0, {}, 0.45, 1.0, 12, QFont()).isNull());
    EXPECT_TRUE(BuildPictureCollage(six, 4, {}, 0, 1.0, 12, QFont()).isNull());
}

TEST(TreePreview, LeafPictureSizeAndCaption)
{
    const TLeafPreviewSize s = LeafPreviewSize(QSize(378, 283), 12, 1.0);
    EXPECT_EQ(s.PictureWidth, 180); // the larger of 170 and 12 x 15
    EXPECT_EQ(s.PanelWidth, 240);   // the larger of 5 x 12 + 180 and 12 x 20
    EXPECT_EQ(s.PictureHeight, 135);
    EXPECT_EQ(LeafPreviewSize(QSize(0, 0), 12, 1.0).PictureHeight, 180);
    // A tall picture is no higher than the panel is wide.
    EXPECT_EQ(LeafPreviewSize(QSize(100, 1000), 12, 1.0).PictureHeight, 240);

    EXPECT_EQ(LastWord("Standard cylinder KZB-12"), "KZB-12");
    EXPECT_EQ(LastWord("Single"), "Single");
}

} // namespace
