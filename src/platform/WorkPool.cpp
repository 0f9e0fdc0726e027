#include "platform/WorkPool.h"

#include <QCoreApplication>
#include <QThreadPool>
#include <atomic>

namespace {
// Never freed: its threads may still be ending when the static destructors run.
QThreadPool *workPool()
{
    static QThreadPool *const pool = [] {
        auto *p = new QThreadPool;
        p->setObjectName(QStringLiteral("WorkPool"));
        return p;
    }();
    return pool;
}

std::atomic<bool> g_waitAtEnd{false};

void waitForWork()
{
    workPool()->waitForDone();
    // Work started after this (another application object) is waited for at its end.
    g_waitAtEnd = false;
}
} // namespace

QThreadPool *WorkPool::Instance()
{
    // Tasks may use the application's fonts and connections: they end before it does.
    if (!g_waitAtEnd.exchange(true))
        qAddPostRoutine(waitForWork);
    return workPool();
}
