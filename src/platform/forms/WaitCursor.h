#pragma once

#include <QApplication>
#include <QWidget>

// The hourglass on the screen and, with a window given, on that window too, until the
// scope ends (also when it ends by an exception).
class TWaitCursor
{
public:
    explicit TWaitCursor(QWidget *window = nullptr) : m_window(window)
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        if (m_window)
            m_window->setCursor(Qt::WaitCursor);
    }
    ~TWaitCursor()
    {
        if (m_window)
            m_window->unsetCursor();
        QApplication::restoreOverrideCursor();
    }
    TWaitCursor(const TWaitCursor &) = delete;
    TWaitCursor &operator=(const TWaitCursor &) = delete;

private:
    QWidget *m_window;
};
