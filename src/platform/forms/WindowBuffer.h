#pragma once

class QWidget;

// The buffer that a top-level window is drawn into is new memory: its first drawing stops at
// every page of it for the system to provide one (a few ms for a large window). Made at the
// window's size as soon as it is shown, its pages are provided on another thread while the
// window's content is still being made.
namespace WindowBuffer {

// For a shown top-level window; a buffer made again later (the window resized before its
// first drawing) simply gets its pages as it is drawn.
void PrepareAhead(QWidget *window);

} // namespace WindowBuffer
