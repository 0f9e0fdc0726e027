#pragma once

class QWidget;

// Qt hands a layout request on to the parent's layout in a later pass of the event queue, so
// the requests that a large change leaves climb one level of a window per pass, and the
// window is drawn between the passes. Settled at once, innermost first, the next paint is the
// final one.
namespace PendingLayouts {

// The window's own widgets; other top-level windows are left to the queue.
void Settle(QWidget *window);

} // namespace PendingLayouts
