#include "app/SessionBusWarmUp.h"

#include "platform/WorkPool.h"

#include <QDBusConnection>
#include <QGuiApplication>
#include <QThreadPool>

void SessionBusWarmUp::Start()
{
    // Only the X11 platform layer's screen-reader bridge uses the bus.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    // The connection is made once per process, under the bus library's own lock; whoever
    // asks first makes it, the others take it.
    WorkPool::Instance()->start([] { (void)QDBusConnection::sessionBus(); });
}
