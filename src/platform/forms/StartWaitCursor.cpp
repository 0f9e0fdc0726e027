/*
 * A static pointer to the current watch decides whether a new cursor object makes an hourglass;
 * the window's first drawing or the watch's destruction clears it.
 */
#include "platform/forms/StartWaitCursor.h"

#include "platform/forms/FirstDrawingWatch.h"

namespace {

class TCursorHold : public TFirstDrawingWatch
{
public:
    explicit TCursorHold(QWidget *window) : TFirstDrawingWatch(window) {}
    ~TCursorHold() override
    {
        // A watch already replaced must not clear its successor's entry.
        if (current == this)
            current = nullptr;
    }

    static inline TCursorHold *current = nullptr;

private:
    void Drawn() override
    {
        if (current == this)
            current = nullptr;
    }
};

} // namespace

TStartWaitCursor::TStartWaitCursor()
{
    // Decided once: a scope begun while held stays without an hourglass to its end.
    if (!Held())
        m_wait.emplace();
}

void TStartWaitCursor::WatchFirstDrawing(QWidget *window)
{
    if (TCursorHold::current)
        TCursorHold::current->End();
    if (window)
        TCursorHold::current = new TCursorHold(window);
}

bool TStartWaitCursor::Held()
{
    return TCursorHold::current != nullptr;
}
