#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

// Work that any number of threads may take part in: a first step that one of them does, which
// says into how many parts the rest splits, then the parts, shared out one at a time. A
// thread that waits for the work does what is left of it itself: the wait depends only on
// parts that running threads have taken, never on a thread that has not started (a pool
// whose threads are all busy, a machine with few cores).
class TSharedWork
{
public:
    // first returns the number of parts (0: nothing more to do); part is called once per
    // part, from any thread. An exception in either marks the work as failed.
    TSharedWork(std::function<int()> first, std::function<void(int part)> part);
    TSharedWork(const TSharedWork &) = delete;
    TSharedWork &operator=(const TSharedWork &) = delete;

    // Takes part until nothing is left to take, without waiting for the parts of others.
    void Join();
    // Joins, then waits for the parts that other threads are still doing. False when a step
    // failed or the work was given up.
    bool JoinAndWait();
    // Lets no thread take anything more and waits for what running threads have taken.
    void GiveUp();
    // Asks up to `threads` threads of the work pool to join; nobody waits for them.
    static void Offer(const std::shared_ptr<TSharedWork> &work, int threads);

private:
    // With the lock held: does the first step or waits for it, then takes parts.
    void takePart(std::unique_lock<std::mutex> &lock);

    std::function<int()> m_first;
    std::function<void(int)> m_part;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_firstTaken = false;
    bool m_firstDone = false;
    int m_parts = 0;
    int m_next = 0;
    int m_done = 0;
    bool m_failed = false;
};
