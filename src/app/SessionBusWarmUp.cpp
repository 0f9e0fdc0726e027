#include "app/SessionBusWarmUp.h"

#include <QDBusConnection>
#include <QThreadPool>

void SessionBusWarmUp::Start()
{
    // The connection is made once per process, under the bus library's own lock; whoever
    // asks first makes it, the others take it.
    QThreadPool::globalInstance()->start([] { (void)QDBusConnection::sessionBus(); });
}
