#include "core/WindowZoom.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowZoom, FontSizesAndPercentagePerPosition)
{
    const struct
    {
        int zoom, tree, list, editID;
        const char *text;
    } cases[] = {
        {6, 5, 6, 7, "50%"},      // the smallest position
        {12, 11, 12, 15, "100%"}, // 12 is 100 %
        {13, 12, 13, 16, "108%"}, // the percentage is truncated
        {18, 17, 18, 22, "150%"}, // the largest
    };
    for (const auto &c : cases) {
        const WindowZoom::TZoomSizes s = WindowZoom::SizesFor(c.zoom);
        EXPECT_EQ(s.TreeFontSize, c.tree) << c.zoom;
        EXPECT_EQ(s.ListFontSize, c.list) << c.zoom;
        EXPECT_EQ(s.EditIDFontSize, c.editID) << c.zoom;
        EXPECT_EQ(s.ZoomText, QString::fromLatin1(c.text)) << c.zoom;
    }
}

TEST(WindowZoom, ColumnsGrowAndShrinkWithTheZoomButNotAtTheFirstRun)
{
    EXPECT_EQ(WindowZoom::ColumnWidthChange(0, 14), 0); // the first zoom of a run
    EXPECT_EQ(WindowZoom::ColumnWidthChange(12, 14), 18);
    EXPECT_EQ(WindowZoom::ColumnWidthChange(14, 12), -18); // back to where it was
    EXPECT_EQ(WindowZoom::ColumnWidthChange(18, 6), -108);
}

TEST(WindowZoom, ColumnsComeBackToTheirWidthAfterPassingTheirLeast)
{
    // 50 wide, least 30: down by 9 six times, then up again, as the slider goes 12 -> 6 -> 12.
    int width = 50;
    int owed = 0;
    for (int step = 0; step < 6; ++step)
        width = WindowZoom::ZoomedColumnWidth(width, -9, 30, owed);
    EXPECT_EQ(width, 30);
    EXPECT_EQ(owed, 34); // 54 asked for, 20 given
    for (int step = 0; step < 6; ++step)
        width = WindowZoom::ZoomedColumnWidth(width, 9, 30, owed);
    EXPECT_EQ(width, 50);
    EXPECT_EQ(owed, 0);

    const struct
    {
        int width, change, least, owed, wantWidth, wantOwed;
    } cases[] = {
        {40, -9, 30, 0, 31, 0},  // above the least: plain arithmetic
        {20, -9, 30, 0, 20, 9},  // already below the least: kept, not widened
        {30, 5, 30, 12, 30, 7},  // growth pays back first
        {30, 20, 30, 12, 38, 0}, // and then grows
    };
    for (const auto &c : cases) {
        int o = c.owed;
        EXPECT_EQ(WindowZoom::ZoomedColumnWidth(c.width, c.change, c.least, o), c.wantWidth)
            << c.width << ' ' << c.change;
        EXPECT_EQ(o, c.wantOwed) << c.width << ' ' << c.change;
    }
}

TEST(WindowZoom, RowHeightIsOneEighthMoreRoundedToEven)
{
    EXPECT_EQ(WindowZoom::RowHeight(16), 18);
    EXPECT_EQ(WindowZoom::RowHeight(20), 22); // 22.5 rounds to the even 22
    EXPECT_EQ(WindowZoom::RowHeight(12), 14); // 13.5 rounds to 14
    EXPECT_EQ(WindowZoom::RowHeight(17), 19); // 19.125
    EXPECT_EQ(WindowZoom::EditIDHeight(18), 21);
}

TEST(WindowZoom, TopPanelLeastHeight)
{
    EXPECT_EQ(WindowZoom::TopPanelMinHeight(12, false, 24), 132);
    EXPECT_EQ(WindowZoom::TopPanelMinHeight(18, false, 24), 157); // 36 * 25 div 36 = 25
    EXPECT_EQ(WindowZoom::TopPanelMinHeight(6, false, 24), 120);  // 25 halved, truncated
    EXPECT_EQ(WindowZoom::TopPanelMinHeight(13, false, 24), 132); // 25 div 36 = 0
    EXPECT_EQ(WindowZoom::TopPanelMinHeight(12, true, 24), 161);  // the ID2 field and 5
}

TEST(WindowZoom, CentredTop)
{
    EXPECT_EQ(WindowZoom::CentredTop(20, 16), 1);
    EXPECT_EQ(WindowZoom::CentredTop(21, 15), 2); // 10 - 7 - 1
}

} // namespace
