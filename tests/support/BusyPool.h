#pragma once

#include <QSemaphore>
#include <QThreadPool>

// Every thread of a pool taken by a task that waits until LetGo(). Wait for the pool before
// this goes.
class TBusyPool
{
public:
    explicit TBusyPool(QThreadPool *pool) : FThreads(pool->maxThreadCount())
    {
        for (int t = 0; t < FThreads; ++t)
            pool->start([this] {
                FStarted.release();
                FRelease.acquire();
            });
        FStarted.acquire(FThreads);
    }
    int Threads() const { return FThreads; }
    void LetGo() { FRelease.release(FThreads); }

private:
    const int FThreads;
    QSemaphore FStarted;
    QSemaphore FRelease;
};
