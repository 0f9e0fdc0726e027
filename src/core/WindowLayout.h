#pragma once

#include <QSize>

// The sizes the main window's resize works out: the picture area beside the article's
// texts, the integrated parts list's panel, and the window's size at its first start.
namespace WindowLayout {

// The picture area: 1.4 times as wide as it is high, plus the symbol beside the photo, and
// at most `maxPhotoWidth` wide (the settings' largest photo width).
int PictureAreaWidth(int height, int symbolWidth, int maxPhotoWidth);

// The integrated parts list keeps at least this height however small the window gets.
constexpr int kPartsListPanelLeast = 30;

// The height of the integrated parts list's panel: the height it was given, as long as the
// part of the window above it keeps `leastAbove` of the `room` they share; less when it
// does not, but never below kPartsListPanelLeast.
int PartsListPanelHeight(int wanted, int room, int leastAbove);

// The main window's size when no size was stored: roomy enough for the search bar, the
// article panel, the tree and the result list side by side, within the work area.
QSize DefaultWindowSize(QSize workArea);

} // namespace WindowLayout
