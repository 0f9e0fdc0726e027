/*
 * Sizes the list window from item count, visible rows and scale; margins and scroll bar room stay
 * unscaled.
 */
#include "core/PopupListGeometry.h"

#include <algorithm>
#include <cmath>

PopupListGeometry::Size PopupListGeometry::ForItems(int itemCount, int rows, int scrollBarWidth,
                                                    double scale)
{
    const auto scaled = [scale](int size) { return static_cast<int>(std::lround(size * scale)); };
    Size s;
    s.scrollBar = itemCount > rows;
    s.listWidth = scaled(kListWidth) + (s.scrollBar ? scrollBarWidth + 16 : 0);
    // The row height is rounded first: at scale 1.25 a row is 19, so ten rows take 190.
    s.listHeight = std::max(0, std::min(itemCount, rows)) * RowHeight(scale);
    s.clientWidth = s.listWidth + 2 * kMargin;
    s.clientHeight = s.listHeight + 2 * kMargin;
    return s;
}

int PopupListGeometry::RowHeight(double scale)
{
    return static_cast<int>(std::lround(kRowHeight * scale));
}
