/*
 * Turns a zoom position into font sizes, heights and column widths, mostly in integer arithmetic
 * that drops fractions. The functions keep no state; the one value carried between calls is the
 * caller's `owed`, which ZoomedColumnWidth updates.
 */
#include "core/WindowZoom.h"

#include <algorithm>
#include <cmath>

namespace WindowZoom {

TZoomSizes SizesFor(int zoom)
{
    TZoomSizes s;
    s.TreeFontSize = zoom - 1;
    s.ListFontSize = zoom;
    // The division truncates: zoom 12 gives 15, zoom 18 gives 18 + 4 = 22.
    s.EditIDFontSize = zoom + zoom / 4;
    s.ZoomText = QString::number(zoom * 100 / 12) + u'%';
    return s;
}

int RowHeight(int textHeight)
{
    // std::nearbyint rounds halves to even in the default rounding mode.
    return static_cast<int>(std::nearbyint(textHeight + textHeight / 8.0));
}

int EditIDHeight(int rowHeight)
{
    return rowHeight + rowHeight / 6;
}

int ColumnWidthChange(int previousZoom, int zoom)
{
    return previousZoom == 0 ? 0 : 9 * (zoom - previousZoom);
}

int CentredTop(int panelHeight, int itemHeight)
{
    return panelHeight / 2 - itemHeight / 2 - 1;
}

int TopPanelMinHeight(int zoom, bool expanded, int editID2Height)
{
    const int d = zoom - 12;
    // Zoom 18 gives 36 * 25 / 36 = 25, so 157 in the end. Zoom 6 gives the same 25, halved to 12
    // and negated, so 120.
    int v = d * d * 25 / 36;
    if (d < 0)
        v = -(v / 2);
    v += 132;
    if (expanded)
        v += editID2Height + 5;
    return v;
}

} // namespace WindowZoom

int WindowZoom::ZoomedColumnWidth(int width, int change, int least, int &owed)
{
    // Growth first pays back what the column could not shrink. Width 60, least 50, change -27
    // leaves 50 and owes 17; a later change of +27 repays 17 and adds 10, which is 60 again.
    if (change > 0) {
        const int repaid = std::min(owed, change);
        owed -= repaid;
        change -= repaid;
    }
    // A column already narrower than the least keeps its width rather than widening.
    const int floor = std::min(least, width);
    int result = width + change;
    if (result < floor) {
        owed += floor - result;
        result = floor;
    }
    return result;
}
