#include "core/PlacementPictures.h"

#include <gtest/gtest.h>

namespace {

const QColor kList(0xe8, 0x91, 0x2d);

// How many pixels of the parts list's colour lie in the rectangle.
int listPixels(const QImage &image, const QRect &area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            n += image.pixelColor(x, y) == kList;
    }
    return n;
}

TEST(PlacementPictures, TheListStandsWhereThePlacementPutsIt)
{
    const QSize size(40, 28);
    const QRect top(0, 0, 40, 14), bottom(0, 14, 40, 14), left(0, 0, 20, 28), right(20, 0, 20, 28);
    using P = TPartsListPlacement;
    struct Case
    {
        P placement;
        QRect listHalf, otherHalf;
    } cases[] = {
        {P::Bottom, bottom, top},
        {P::Top, top, bottom},
        {P::Left, left, right},
        {P::Right, right, left},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.placement));
        const QImage image = PartsListPlacementPicture(c.placement, size);
        ASSERT_EQ(image.size(), size);
        EXPECT_GT(listPixels(image, c.listHalf), 60);
        EXPECT_EQ(listPixels(image, c.otherHalf), 0);
    }

    // Floating: the list overlaps the main window's corner, and the picture is open around
    // the two windows.
    const QImage none = PartsListPlacementPicture(P::None, size);
    EXPECT_GT(listPixels(none, QRect(20, 14, 20, 14)), 60);
    EXPECT_EQ(listPixels(none, QRect(0, 0, 18, 28)), 0);
    EXPECT_EQ(none.pixelColor(39, 0).alpha(), 0);
    EXPECT_EQ(none.pixelColor(0, 27).alpha(), 0);
    // Integrated: inside the main window's frame, which runs round all of it.
    const QImage integrated = PartsListPlacementPicture(P::Integrated, size);
    EXPECT_GT(listPixels(integrated, bottom), 60);
    for (const QPoint edge : {QPoint(0, 20), QPoint(39, 20), QPoint(20, 27)})
        EXPECT_NE(integrated.pixelColor(edge), kList) << edge.x() << ',' << edge.y();
    EXPECT_NE(integrated, PartsListPlacementPicture(P::Bottom, size));

    // Sharp on a high-density screen.
    const QImage twice = PartsListPlacementPicture(P::Left, size, 2.0);
    EXPECT_EQ(twice.size(), size * 2);
    EXPECT_EQ(twice.deviceIndependentSize(), QSizeF(size));
}

} // namespace
