#pragma once

#include <QPoint>
#include <functional>

class QWidget;

// A top-level window placed by its frame's corner before it is shown. If its size changes
// between its mapping and the window manager's framing, Qt can hand the window manager that
// corner as the place of the client area. Once the window is framed, its frame is moved back
// to the corner if it stands elsewhere; later moves are the user's.
namespace FrameCorner {

void KeepUntilFramed(QWidget &window, QPoint corner);

// Runs `then` once the window has been shown and framed: what was placed by the window's
// size alone (before the frame's borders and title were known) can then be placed by its
// frame. Nothing runs for a window that is not framed within half a minute.
void WhenFramed(QWidget &window, std::function<void()> then);

// Where the window's frame stands, as pos() means it, to be kept for the next start: while
// KeepUntilFramed has still to move back a window framed by its client area, the corner it
// goes back to (the window manager's first place is not the user's).
QPoint Current(const QWidget &window);

} // namespace FrameCorner
