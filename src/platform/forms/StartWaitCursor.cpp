#include "platform/forms/StartWaitCursor.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace {

// Sees the first paint of the watched window's widgets while it is on the screen (a widget
// rendered into a picture before is not the window drawn), then goes.
class TFirstDrawingWatch : public QObject
{
public:
    explicit TFirstDrawingWatch(QWidget *window) : m_window(window)
    {
        connect(window, &QObject::destroyed, this, &TFirstDrawingWatch::End);
        qApp->installEventFilter(this);
    }
    ~TFirstDrawingWatch() override
    {
        if (current == this)
            current = nullptr;
    }

    void End()
    {
        if (current == this)
            current = nullptr;
        qApp->removeEventFilter(this);
        deleteLater();
    }

    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && object->isWidgetType() && m_window &&
            static_cast<QWidget *>(object)->window() == m_window) {
            const QWindow *handle = m_window->windowHandle();
            if (handle && handle->isExposed())
                End();
        }
        return false;
    }

    static inline TFirstDrawingWatch *current = nullptr;

private:
    QPointer<QWidget> m_window;
};

} // namespace

TStartWaitCursor::TStartWaitCursor()
{
    if (!Held())
        m_wait.emplace();
}

void TStartWaitCursor::WatchFirstDrawing(QWidget *window)
{
    if (TFirstDrawingWatch::current)
        TFirstDrawingWatch::current->End();
    if (window)
        TFirstDrawingWatch::current = new TFirstDrawingWatch(window);
}

bool TStartWaitCursor::Held()
{
    return TFirstDrawingWatch::current != nullptr;
}
