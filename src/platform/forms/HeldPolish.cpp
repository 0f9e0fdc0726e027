/*
 * Holds back polish requests for widgets in hidden windows, then posts them again when the watch
 * on the given window ends. A static pointer names the current hold; it is set on creation and
 * cleared when that hold ends or is destroyed.
 */
#include "platform/forms/HeldPolish.h"

#include "platform/forms/FirstDrawingWatch.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <vector>

namespace {

class TPolishHold : public TFirstDrawingWatch
{
public:
    explicit TPolishHold(QWidget *window) : TFirstDrawingWatch(window) {}
    ~TPolishHold() override
    {
        // An ended hold is deleted later, when a newer one may already be current and must not be
        // cleared.
        if (current == this)
            current = nullptr;
    }

    static inline TPolishHold *current = nullptr;

private:
    bool Filter(QWidget *widget, QEvent *event) override
    {
        if (event->type() != QEvent::PolishRequest)
            return false;
        const QWidget *const top = widget->window();
        if (top == Window() || top->isVisible())
            return false;
        m_held.emplace_back(widget);
        return true;
    }

    void Drawn() override
    {
        if (current == this)
            current = nullptr;
        for (const QPointer<QWidget> &widget : m_held) {
            if (widget)
                QCoreApplication::postEvent(widget, new QEvent(QEvent::PolishRequest));
        }
        m_held.clear();
    }

    std::vector<QPointer<QWidget>> m_held;
};

} // namespace

void HeldPolish::UntilFirstDrawing(QWidget *window)
{
    // The old hold ends first, which posts its requests; a null window therefore just ends
    // holding.
    if (TPolishHold::current)
        TPolishHold::current->End();
    if (window)
        TPolishHold::current = new TPolishHold(window);
}

bool HeldPolish::Holding()
{
    return TPolishHold::current != nullptr;
}
