/*
 * Makes any widget act on a left press through an event filter.
 */
#include "platform/forms/EventHook.h"

#include <QMouseEvent>

void OnLeftPress(QWidget *widget, std::function<void()> click)
{
    widget->setCursor(Qt::PointingHandCursor);
    new TEventHook(widget, [click = std::move(click)](QEvent *event) {
        // A double click's second press arrives as MouseButtonDblClick, so it does not run `click`
        // again.
        if (event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            click();
        return false;
    });
}
