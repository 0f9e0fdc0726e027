#pragma once

// The size of the list window of a list-style pop-up menu: a list 460 pixels wide (plus
// room for a scroll bar when the menu has more items than visible rows) as high as its
// first `rows` items, inside a margin of 2 pixels on each side. Widths and heights are
// design sizes: `scale` lays them out for the font the list is drawn in.
namespace PopupListGeometry {

constexpr int kListWidth = 460;
constexpr int kRowHeight = 15;
constexpr int kMargin = 2;

struct Size
{
    int listWidth = 0;
    int listHeight = 0;
    int clientWidth = 0;
    int clientHeight = 0;
    bool scrollBar = false;
};

Size ForItems(int itemCount, int rows, int scrollBarWidth, double scale = 1.0);
int RowHeight(double scale);

} // namespace PopupListGeometry
