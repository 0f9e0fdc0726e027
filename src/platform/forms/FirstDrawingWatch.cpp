#include "platform/forms/FirstDrawingWatch.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

TFirstDrawingWatch::TFirstDrawingWatch(QWidget *window) : m_window(window)
{
    connect(window, &QObject::destroyed, this, &TFirstDrawingWatch::End);
    qApp->installEventFilter(this);
}

void TFirstDrawingWatch::End()
{
    if (m_ended)
        return;
    m_ended = true;
    qApp->removeEventFilter(this);
    Drawn();
    deleteLater();
}

bool TFirstDrawingWatch::Filter(QWidget *, QEvent *)
{
    return false;
}

bool TFirstDrawingWatch::eventFilter(QObject *object, QEvent *event)
{
    // Only polish requests and paints matter. Other events are let pass before the object is
    // looked at: some go to objects that are still being made or destroyed.
    const QEvent::Type type = event->type();
    if (m_ended || (type != QEvent::Paint && type != QEvent::PolishRequest) ||
        !object->isWidgetType())
        return false;
    auto *const widget = static_cast<QWidget *>(object);
    if (Filter(widget, event))
        return true;
    if (event->type() == QEvent::Paint && m_window && widget->window() == m_window) {
        const QWindow *const handle = m_window->windowHandle();
        if (handle && handle->isExposed())
            End();
    }
    return false;
}
