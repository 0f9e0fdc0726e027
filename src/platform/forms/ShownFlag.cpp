/*
 * Get and Set both look first for the tool bar action that holds a widget and fall back on the
 * widget's own flag only when there is none, so what Set writes is what Get reads.
 */
#include "platform/forms/ShownFlag.h"

#include <QAction>
#include <QToolBar>
#include <QWidget>

namespace {

QAction *toolBarItem(const QWidget *w)
{
    auto *bar = qobject_cast<QToolBar *>(w->parentWidget());
    if (!bar)
        return nullptr;
    for (QAction *a : bar->actions()) {
        if (bar->widgetForAction(a) == w)
            return a;
    }
    return nullptr;
}

} // namespace

namespace ShownFlag {

bool Get(const QObject *control)
{
    if (const auto *w = qobject_cast<const QWidget *>(control)) {
        if (const QAction *item = toolBarItem(w))
            return item->isVisible();
        // isHidden, not isVisible: a widget that was never hidden itself still counts as shown
        // while its window is closed.
        return !w->isHidden();
    }
    if (const auto *a = qobject_cast<const QAction *>(control))
        return a->isVisible();
    return false;
}

void Set(QObject *control, bool shown)
{
    if (auto *w = qobject_cast<QWidget *>(control)) {
        if (QAction *item = toolBarItem(w))
            item->setVisible(shown);
        else
            w->setVisible(shown);
    } else if (auto *a = qobject_cast<QAction *>(control)) {
        a->setVisible(shown);
    }
}

} // namespace ShownFlag
