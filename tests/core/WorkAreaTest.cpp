#include "core/WorkArea.h"

#include <gtest/gtest.h>

namespace {

TEST(WorkArea, TheScreenShowingMostOfTheWindowOrTheNearest)
{
    const QRect left(0, 0, 1600, 1000);     // a panel at the bottom: area ends at 999
    const QRect right(1600, 0, 1280, 1024); // a second screen to its right
    const QList<QRect> areas{left, right};
    EXPECT_EQ(WorkArea::ForWindow(QRect(100, 100, 720, 640), areas), left);
    EXPECT_EQ(WorkArea::ForWindow(QRect(1500, 100, 720, 640), areas), right); // mostly right
    EXPECT_EQ(WorkArea::ForWindow(QRect(5000, 200, 720, 640), areas), right); // detached
    EXPECT_EQ(WorkArea::ForWindow(QRect(-3000, -3000, 720, 640), areas), left);
    EXPECT_EQ(WorkArea::ForWindow(QRect(0, 0, 10, 10), {}), QRect());
}

TEST(WorkArea, MoveIntoTheArea)
{
    const QRect area(0, 30, 1600, 970); // a panel of 30 pixels at the top
    const struct
    {
        QRect frame;
        QPoint expected;
    } cases[] = {
        {{100, 100, 720, 640}, {100, 100}},   // inside: stays
        {{1200, 100, 720, 640}, {880, 100}},  // beyond the right edge: ends there
        {{100, 700, 720, 640}, {100, 360}},   // below the bottom
        {{-50, 10, 720, 640}, {0, 30}},       // left of and above the area
        {{5000, 5000, 720, 640}, {880, 360}}, // far outside
        {{100, 100, 2000, 1200}, {0, 30}},    // larger than the area: its left and top
        {{-30000, 100, 720, 640}, {0, 100}},  // far left
    };
    for (const auto &c : cases)
        EXPECT_EQ(WorkArea::MoveInto(c.frame, area), c.expected)
            << c.frame.x() << "," << c.frame.y();
}

} // namespace
