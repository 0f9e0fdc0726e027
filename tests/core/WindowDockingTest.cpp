/*
 * Checks the pure geometry behind the main window's layout with fixed numbers, so no window has to
 * be shown. Docking positions come first, then the sizes of areas inside the window and of the
 * window itself.
 */
#include "core/WindowDocking.h"

#include "core/WindowLayout.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowDocking, PartsListWindowBesideEachEdge)
{
    const QPoint main(300, 200);
    const QSize mainFrame(900, 700);
    const QSize list(500, 350);
    const struct
    {
        TPartsListPlacement placement;
        // Empty means no move; a null point could not say so, as (0, 0) is a valid position.
        std::optional<QPoint> expected;
    } cases[] = {
        {TPartsListPlacement::Left, QPoint(-200, 200)}, // its right edge at the main left
        {TPartsListPlacement::Right, QPoint(1200, 200)},
        {TPartsListPlacement::Top, QPoint(300, -150)}, // its bottom at the main top
        {TPartsListPlacement::Bottom, QPoint(300, 900)},
        {TPartsListPlacement::None, std::nullopt}, // stays where it is
        {TPartsListPlacement::Integrated, std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WindowDocking::DockPosition(c.placement, main, mainFrame, list), c.expected)
            << static_cast<int>(c.placement);
    // Same spot as the Right row: 300 + 900 = 1200, level with the main top.
    EXPECT_EQ(WindowDocking::CadPreviewPosition(main, mainFrame), QPoint(1200, 200));
}

TEST(WindowLayout, PictureAreaFollowsTheHeightUpToTheLargestPhoto)
{
    EXPECT_EQ(WindowLayout::PictureAreaWidth(150, 0, 300), 210);
    EXPECT_EQ(WindowLayout::PictureAreaWidth(150, 60, 300), 270); // with the symbol
    // The cap covers the symbol's width too.
    EXPECT_EQ(WindowLayout::PictureAreaWidth(250, 60, 300), 300); // capped
}

TEST(WindowLayout, PartsListPanelGivesWayButKeepsThirtyPixels)
{
    EXPECT_EQ(WindowLayout::PartsListPanelHeight(200, 700, 300), 200); // room enough
    // The third argument is kept free first: 450 - 300 leaves 150 of the wanted 200.
    EXPECT_EQ(WindowLayout::PartsListPanelHeight(200, 450, 300), 150); // gives way
    EXPECT_EQ(WindowLayout::PartsListPanelHeight(200, 310, 300), 30);  // never below 30
    // The minimum also lifts a smaller wish, though 400 are free.
    EXPECT_EQ(WindowLayout::PartsListPanelHeight(20, 700, 300), 30);
}

TEST(WindowLayout, DefaultSizeIsRoomyWithinTheWorkArea)
{
    EXPECT_EQ(WindowLayout::DefaultWindowSize(QSize(1920, 1040)), QSize(1280, 860));
    EXPECT_EQ(WindowLayout::DefaultWindowSize(QSize(1366, 728)), QSize(1226, 640));
    EXPECT_EQ(WindowLayout::DefaultWindowSize(QSize(700, 600)), QSize(700, 600)); // tiny
    // A default QSize is -1 by -1, so it cannot serve as an upper limit.
    EXPECT_EQ(WindowLayout::DefaultWindowSize(QSize()), QSize(720, 640));         // no screen
}

} // namespace
