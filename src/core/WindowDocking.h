#pragma once

#include "core/PlacementPictures.h"

#include <QPoint>
#include <QSize>
#include <optional>

// Where the windows that follow the main window go. Positions are those of the windows'
// frames on the desktop; `mainTopLeft` is the main window's left and top, the sizes are
// those of the frames.
namespace WindowDocking {

// The parts-list window beside one edge of the main window: left of it (ending at its
// left edge), right of it, above it or below it, each aligned with the main window's left
// or top. No place for "none" and "integrated": the window stays where it is.
std::optional<QPoint> DockPosition(TPartsListPlacement placement, QPoint mainTopLeft,
                                   QSize mainFrame, QSize partsListFrame);

// The CAD-preview window at the main window's right edge, aligned with its top.
QPoint CadPreviewPosition(QPoint mainTopLeft, QSize mainFrame);

// The image of the parts-list window's placement button for a placement.
int PlacementImageIndex(TPartsListPlacement placement);

} // namespace WindowDocking
