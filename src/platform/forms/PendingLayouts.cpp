#include "platform/forms/PendingLayouts.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <algorithm>

namespace {

// Takes the layout requests waiting in the queue while it gathers; the window's widgets are
// kept to be laid out in order, any other receiver's request goes back to the queue.
class TRequestGatherer : public QObject
{
public:
    explicit TRequestGatherer(QWidget *window) : m_window(window)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~TRequestGatherer() override { QCoreApplication::instance()->removeEventFilter(this); }

    // The widgets of the window with a request waiting, innermost first.
    QList<QPointer<QWidget>> Gather()
    {
        m_gathered.clear();
        m_others.clear();
        m_gathering = true;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        m_gathering = false;
        for (const QPointer<QObject> &other : std::as_const(m_others)) {
            if (other)
                QCoreApplication::postEvent(other, new QEvent(QEvent::LayoutRequest));
        }
        std::stable_sort(m_gathered.begin(), m_gathered.end(),
                         [](const auto &a, const auto &b) { return a.first > b.first; });
        QList<QPointer<QWidget>> widgets;
        for (const auto &[depth, widget] : std::as_const(m_gathered))
            widgets.append(widget);
        return widgets;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_gathering || event->type() != QEvent::LayoutRequest)
            return QObject::eventFilter(watched, event);
        auto *widget = watched->isWidgetType() ? static_cast<QWidget *>(watched) : nullptr;
        if (widget && widget->window() == m_window) {
            int depth = 0;
            for (const QWidget *w = widget; w != m_window; w = w->parentWidget())
                ++depth;
            m_gathered.append({depth, widget});
        } else {
            m_others.append(watched);
        }
        return true;
    }

private:
    QWidget *m_window;
    bool m_gathering = false;
    QList<std::pair<int, QPointer<QWidget>>> m_gathered;
    QList<QPointer<QObject>> m_others;
};

} // namespace

void PendingLayouts::Settle(QWidget *window)
{
    if (!window || !QCoreApplication::instance())
        return;
    // The waiting requests are taken from the queue in one pass and delivered innermost
    // first, so that a request that a child's layout passes on to its parent finds the
    // parent still to come, or comes in the next round. A round that finds none ends it.
    TRequestGatherer gatherer(window);
    for (int round = 0; round < 64; ++round) {
        const QList<QPointer<QWidget>> widgets = gatherer.Gather();
        if (widgets.isEmpty())
            break;
        for (const QPointer<QWidget> &w : widgets) {
            if (w) {
                QEvent request(QEvent::LayoutRequest);
                QCoreApplication::sendEvent(w, &request);
            }
        }
    }
}
