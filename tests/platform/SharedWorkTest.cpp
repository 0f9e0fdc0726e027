/*
 * Checks work that is split into numbered parts and shared between a waiting thread and helpers
 * from the pool. A first step returns the number of parts, then each part is to be done once,
 * whoever takes it. JoinAndWait takes part, waits for the end and tells whether everything
 * succeeded. Counters record every call, including those of helpers that come late.
 */
#include "platform/SharedWork.h"

#include "platform/WorkPool.h"
#include "support/BusyPool.h"

#include <QThreadPool>
#include <atomic>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace {
// The work's functions hold a pointer to this object, so it must outlive every helper that may
// still run them. The counters are atomic because parts run on several threads.
struct Counts
{
    explicit Counts(int parts) : PerPart(size_t(parts)) {}
    std::atomic<int> Firsts{0};
    std::vector<std::atomic<int>> PerPart;

    std::shared_ptr<TSharedWork> Work(int parts)
    {
        return std::make_shared<TSharedWork>(
            [this, parts] {
                ++Firsts;
                return parts;
            },
            [this](int part) { ++PerPart[size_t(part)]; });
    }
    bool EachOnce() const
    {
        // A part done twice fails here as well as one left out.
        for (const std::atomic<int> &n : PerPart) {
            if (n != 1)
                return false;
        }
        return Firsts == 1;
    }
};
} // namespace

TEST(SharedWork, EveryPartIsDoneOnceWhoeverTakesPart)
{
    Counts counts(64);
    const std::shared_ptr<TSharedWork> work = counts.Work(64);
    TSharedWork::Offer(work, 4);
    EXPECT_TRUE(work->JoinAndWait());
    EXPECT_TRUE(counts.EachOnce());
    // Threads that come once all is done find nothing to take.
    work->Join();
    EXPECT_TRUE(counts.EachOnce());
    // Helpers still queued may start after the wait has ended; the pool is drained before counts
    // goes out of scope.
    ASSERT_TRUE(WorkPool::Instance()->waitForDone(20000));
}

// Every thread of the pool is busy until the waiter is done: the waiter does all of it.
TEST(SharedWork, TheWaiterDoesTheWorkThatNoWorkerTook)
{
    QThreadPool *const pool = WorkPool::Instance();
    TBusyPool busy(pool);
    const int threads = busy.Threads();
    Counts counts(8);
    const std::shared_ptr<TSharedWork> work = counts.Work(8);
    TSharedWork::Offer(work, threads);
    const bool done = work->JoinAndWait();
    // Taken while the pool is still blocked, so these counts can come from the waiting thread
    // alone. The checks follow after LetGo, when the pool can finish.
    const bool eachOnce = counts.EachOnce();
    busy.LetGo();
    ASSERT_TRUE(pool->waitForDone(20000));
    EXPECT_TRUE(done);
    EXPECT_TRUE(eachOnce);
    EXPECT_TRUE(counts.EachOnce()); // the late helpers added nothing
}

TEST(SharedWork, AFailedStepOrWorkGivenUpIsReported)
{
    // An exception does not reach the caller: it turns into a false result, and no part is
    // started.
    TSharedWork failedFirst([]() -> int { throw std::runtime_error("first"); },
                            [](int) { ADD_FAILURE() << "no part after a failed first step"; });
    EXPECT_FALSE(failedFirst.JoinAndWait());

    std::atomic<int> parts{0};
    TSharedWork failedPart([] { return 3; },
                           [&parts](int part) {
                               ++parts;
                               if (part == 1)
                                   throw std::runtime_error("part");
                           });
    EXPECT_FALSE(failedPart.JoinAndWait());
    // Part 1 throws, yet parts 0 and 2 are still done: a failed part spoils the result but does
    // not stop the rest.
    EXPECT_EQ(parts, 3);

    TSharedWork givenUp([] { return 2; }, [](int) { ADD_FAILURE() << "no part once given up"; });
    givenUp.GiveUp();
    EXPECT_FALSE(givenUp.JoinAndWait());
}
