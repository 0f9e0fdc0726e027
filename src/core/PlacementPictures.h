#pragma once

#include <QImage>
#include <QSize>

// Where the parts-list window goes relative to the main window, as the settings offer it.
enum class TPartsListPlacement { Bottom, Top, Left, Right, None, Integrated };

// A small picture of the placement: the main window with its title bar and the parts list
// (in the list's colour) docked at an edge, floating on its own, or inside the main window.
// Transparent around the windows; `pixelRatio` scales it for high-density screens.
QImage PartsListPlacementPicture(TPartsListPlacement placement, QSize size, qreal pixelRatio = 1.0);
