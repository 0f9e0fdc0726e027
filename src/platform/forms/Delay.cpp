/*
 * Pauses by running a nested event loop, which a single-shot timer, the application's quit or
 * SetTerminating ends. Running pauses share one list, through which SetTerminating reaches their
 * loops.
 */
#include "platform/forms/Delay.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QList>
#include <QTimer>

namespace {
bool g_terminating = false;
QList<QEventLoop *> g_waiting;
} // namespace

namespace Delay {

void WithMessages(int milliseconds)
{
    if (milliseconds <= 0 || Terminating())
        return;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    // The application's own end (its quit) ends the pause too.
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &loop,
                     &QEventLoop::quit);
    // A handler run by exec() may start another pause, so several loops can be listed; an outer
    // pause returns only after the inner one has.
    g_waiting.append(&loop);
    timer.start(milliseconds);
    loop.exec();
    g_waiting.removeOne(&loop);
}

void SetTerminating()
{
    g_terminating = true;
    for (QEventLoop *loop : g_waiting)
        loop->quit();
}

bool Terminating()
{
    return g_terminating || QCoreApplication::closingDown();
}

void ClearTerminating()
{
    g_terminating = false;
}

} // namespace Delay
