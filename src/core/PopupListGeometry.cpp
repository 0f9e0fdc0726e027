#include "core/PopupListGeometry.h"

#include <algorithm>

PopupListGeometry::Size PopupListGeometry::ForItems(int itemCount, int rows, int scrollBarWidth)
{
    Size s;
    s.scrollBar = itemCount > rows;
    s.listWidth = kListWidth + (s.scrollBar ? scrollBarWidth + 16 : 0);
    s.listHeight = std::max(0, std::min(itemCount, rows)) * kRowHeight;
    s.clientWidth = s.listWidth + 2 * kMargin;
    s.clientHeight = s.listHeight + 2 * kMargin;
    return s;
}
