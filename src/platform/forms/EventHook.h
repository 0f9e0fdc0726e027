#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>
#include <functional>
#include <utility>

// Hands the events of one object to a function before the object sees them; the function
// returns true for an event it has dealt with (the object then never sees it). The hook
// lives as long as the object.
class TEventHook : public QObject
{
public:
    using Handler = std::function<bool(QEvent *)>;
    TEventHook(QObject *watched, Handler handler) : QObject(watched), m_handler(std::move(handler))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override { return m_handler(event); }

private:
    Handler m_handler;
};

// Hands the events of every object it is installed on to a function; true from the function
// ends an event there. Held by an owner rather than by a watched object, so that it goes when
// its owner does and can watch several objects.
class TOwnedEventFilter : public QObject
{
public:
    using Handler = std::function<bool(QObject *watched, QEvent *event)>;
    TOwnedEventFilter(QObject *owner, Handler handler)
        : QObject(owner), m_handler(std::move(handler))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override { return m_handler(watched, event); }

private:
    Handler m_handler;
};

// Runs `click` when the left mouse button goes down on the widget (a label that acts like a
// button); the widget still sees the press.
void OnLeftPress(QWidget *widget, std::function<void()> click);
