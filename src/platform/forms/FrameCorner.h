#pragma once

#include <QPoint>

class QWidget;

// A top-level window placed by its frame's corner before it is shown. If its size changes
// between its mapping and the window manager's framing, Qt can hand the window manager that
// corner as the place of the client area. Once the window is framed, its frame is moved back
// to the corner if it stands elsewhere; later moves are the user's.
namespace FrameCorner {

void KeepUntilFramed(QWidget &window, QPoint corner);

} // namespace FrameCorner
