#pragma once

#include "platform/forms/WaitCursor.h"

#include <optional>

class QWidget;

// The hourglass of work that runs at the start as well as later. Until the window given to
// WatchFirstDrawing has been drawn once, the pointer is left as it is: nothing of the window
// is seen yet, and the first hourglass loads a large animated cursor. Once the window is
// drawn, or when no window is watched, it is the hourglass of TWaitCursor.
class TStartWaitCursor
{
public:
    TStartWaitCursor();
    TStartWaitCursor(const TStartWaitCursor &) = delete;
    TStartWaitCursor &operator=(const TStartWaitCursor &) = delete;

    // The pointer is left alone until this window is first drawn on the screen (or goes).
    static void WatchFirstDrawing(QWidget *window);
    static bool Held();

private:
    std::optional<TWaitCursor> m_wait;
};
