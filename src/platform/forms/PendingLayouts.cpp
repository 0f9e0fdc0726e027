#include "platform/forms/PendingLayouts.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace {

// Counts the layout requests that reach widgets while it lives.
class TRequestCounter : public QObject
{
public:
    TRequestCounter() { QCoreApplication::instance()->installEventFilter(this); }
    ~TRequestCounter() override { QCoreApplication::instance()->removeEventFilter(this); }
    int delivered = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::LayoutRequest && watched->isWidgetType())
            ++delivered;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void PendingLayouts::Settle(QWidget *window)
{
    if (!window || !QCoreApplication::instance())
        return;
    // Deeper widgets come after their parents in findChildren's order: backwards, a request
    // that a child's layout passes on to its parent is delivered in the same sweep. A sweep
    // that delivers nothing ends it.
    QList<QPointer<QWidget>> widgets{window};
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (w->window() == window)
            widgets.append(w);
    }
    const TRequestCounter counter;
    for (int sweep = 0; sweep < 4; ++sweep) {
        const int before = counter.delivered;
        for (qsizetype i = widgets.size() - 1; i >= 0; --i) {
            if (QWidget *w = widgets[i].data())
                QCoreApplication::sendPostedEvents(w, QEvent::LayoutRequest);
        }
        if (counter.delivered == before)
            break;
    }
}
