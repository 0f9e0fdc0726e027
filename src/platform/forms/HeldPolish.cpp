#include "platform/forms/HeldPolish.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <vector>

namespace {

class TPolishHold : public QObject
{
public:
    explicit TPolishHold(QWidget *window) : m_window(window)
    {
        connect(window, &QObject::destroyed, this, &TPolishHold::End);
        qApp->installEventFilter(this);
    }
    ~TPolishHold() override
    {
        if (current == this)
            current = nullptr;
    }

    void End()
    {
        if (current == this)
            current = nullptr;
        qApp->removeEventFilter(this);
        for (const QPointer<QWidget> &widget : m_held) {
            if (widget)
                QCoreApplication::postEvent(widget, new QEvent(QEvent::PolishRequest));
        }
        m_held.clear();
        deleteLater();
    }

    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (!object->isWidgetType())
            return false;
        auto *const widget = static_cast<QWidget *>(object);
        if (event->type() == QEvent::PolishRequest) {
            const QWidget *const top = widget->window();
            if (top == m_window || top->isVisible())
                return false;
            m_held.emplace_back(widget);
            return true;
        }
        // The first paint of the window's widgets while it is on the screen (a rendering
        // into a picture is not the window drawn).
        if (event->type() == QEvent::Paint && m_window && widget->window() == m_window) {
            const QWindow *const handle = m_window->windowHandle();
            if (handle && handle->isExposed())
                End();
        }
        return false;
    }

    static inline TPolishHold *current = nullptr;

private:
    QPointer<QWidget> m_window;
    std::vector<QPointer<QWidget>> m_held;
};

} // namespace

void HeldPolish::UntilFirstDrawing(QWidget *window)
{
    if (TPolishHold::current)
        TPolishHold::current->End();
    if (window)
        TPolishHold::current = new TPolishHold(window);
}

bool HeldPolish::Holding()
{
    return TPolishHold::current != nullptr;
}
