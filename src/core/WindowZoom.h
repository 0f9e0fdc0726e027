#pragma once

#include <QString>

// The zoom of the main window: one slider position z (6 to 18, 12 is 100 %) sets the font
// sizes, row heights and column widths of the product tree, the result list, the quick
// datasheet and the input fields. The arithmetic lives here; the window applies it.
namespace WindowZoom {

constexpr int kMinimum = 6;
constexpr int kMaximum = 18;
constexpr int kDefault = 12;

// The font sizes (in points) and the percentage text of one zoom position.
struct TZoomSizes
{
    int TreeFontSize = 0;   // product tree and the parts lists: z - 1
    int ListFontSize = 0;   // result list and its header, quick datasheet, tree filter, filter
                            // buttons, headline, multi-select list: z
    int EditIDFontSize = 0; // the ID fields: z + z div 4
    QString ZoomText;       // z * 100 div 12, then "%"
};
TZoomSizes SizesFor(int zoom);

// The row height of a font whose text height is `textHeight`: one eighth more, rounded to
// the nearest pixel (halves to even).
int RowHeight(int textHeight);

// The height of the ID fields for a row height h: h + h div 6.
int EditIDHeight(int rowHeight);

// How much each of the result list's zoomed columns grows when the zoom goes from
// `previousZoom` to `zoom` (shrinks when negative); nothing before the first zoom
// (`previousZoom` 0).
int ColumnWidthChange(int previousZoom, int zoom);

// A zoomed column's width after a change: never below `least` (or below its width, when
// that is less). What a column could not
// shrink is kept in `owed` and taken off the next growth, so that zooming back brings the
// column back to its width instead of drifting wider.
int ZoomedColumnWidth(int width, int change, int least, int &owed);

// The top of an item of `itemHeight` centred in a panel of `panelHeight` (both halves
// truncated, one pixel higher).
int CentredTop(int panelHeight, int itemHeight);

// The least height of the upper panel at a zoom: 132 at 12, more above (by the square of
// the distance), a little less below; with the second ID field shown it also holds that
// field and 5 pixels.
int TopPanelMinHeight(int zoom, bool expanded, int editID2Height);

// The splitter never makes the upper panel higher than this.
constexpr int kTopPanelMaxHeight = 320;

} // namespace WindowZoom
