#include "platform/PoolWait.h"

#include "platform/WorkPool.h"

#include <QList>
#include <QSemaphore>
#include <QThreadPool>
#include <atomic>
#include <gtest/gtest.h>
#include <numeric>

// As many tasks as the pool has threads, each spreading work over the same pool and waiting
// for it: the pool of a two-core machine at the start, when the rows made ahead and the
// customer files' reads both sort over the cores.
TEST(PoolWait, TasksThatFillThePoolAndWaitForItsWorkEnd)
{
    QThreadPool *const pool = WorkPool::Instance();
    const int threads = pool->maxThreadCount();
    constexpr int kTasks = 2;
    pool->setMaxThreadCount(kTasks);
    QSemaphore allRunning;
    std::atomic<int> rightSums{0};
    for (int t = 0; t < kTasks; ++t)
        pool->start([&] {
            // Every thread of the pool is taken before anyone waits.
            allRunning.release();
            allRunning.acquire(kTasks);
            allRunning.release(kTasks);
            QList<int> items(500);
            std::iota(items.begin(), items.end(), 1);
            std::atomic<int> sum{0};
            PoolWait::BlockingMap(items, [&sum](int i) { sum += i; });
            if (sum == 500 * 501 / 2)
                ++rightSums;
        });
    const bool ended = pool->waitForDone(20000);
    pool->setMaxThreadCount(threads);
    ASSERT_TRUE(ended);
    EXPECT_EQ(rightSums, kTasks);
    // The places lent during the waits are given back.
    EXPECT_EQ(pool->activeThreadCount(), 0);
}

TEST(PoolWait, AWaitOutsideThePoolLeavesItAsItWas)
{
    QThreadPool *const pool = WorkPool::Instance();
    const int threads = pool->maxThreadCount();
    QList<int> items(100, 1);
    std::atomic<int> sum{0};
    PoolWait::BlockingMap(items, [&sum](int i) { sum += i; });
    EXPECT_EQ(sum, 100);
    ASSERT_TRUE(pool->waitForDone(20000));
    EXPECT_EQ(pool->maxThreadCount(), threads);
    EXPECT_EQ(pool->activeThreadCount(), 0);
}
