#pragma once

#include "platform/WorkPool.h"

#include <QScopeGuard>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>
#include <utility>

namespace PoolWait {

// Work spread over the work pool and waited for. The waiting thread gives up its place in
// the pool while it waits: the caller may itself be a task of that pool, and on a machine
// with few cores every thread of the pool could otherwise end up in a task that waits for
// work still queued behind it. From any other thread it lends the pool one thread more for
// the time of the wait.
template <typename Sequence, typename Map> void BlockingMap(Sequence &sequence, Map &&map)
{
    QThreadPool *const pool = WorkPool::Instance();
    pool->releaseThread();
    const auto back = qScopeGuard([pool] { pool->reserveThread(); });
    QtConcurrent::blockingMap(pool, sequence, std::forward<Map>(map));
}

} // namespace PoolWait
