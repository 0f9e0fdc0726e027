#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

// Where a window may stand: the work areas (available geometries) of the screens.
namespace WorkArea {

// The work area of the screen that shows most of the window; for a window that lies on no
// screen (one that was detached, say), that of the nearest screen. An empty rectangle when
// there is no screen.
QRect ForWindow(const QRect &frame, const QList<QRect> &workAreas);

// The top-left corner that puts the window's frame into the area: a window beyond the
// right or bottom edge moves left or up until it ends there, then one beyond the left or
// top edge starts there (so a window larger than the area ends at its left and top edges).
QPoint MoveInto(const QRect &frame, const QRect &area);

} // namespace WorkArea
