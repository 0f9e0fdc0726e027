/*
 * Shares a first step and its numbered parts among threads through counters under one mutex:
 * m_next counts the parts taken, m_done those finished. Both callbacks run with the lock released.
 * JoinAndWait and GiveUp must not be called from inside them, as they would wait for their own
 * caller.
 */
#include "platform/SharedWork.h"

#include "platform/WorkPool.h"

#include <QThreadPool>
#include <utility>

TSharedWork::TSharedWork(std::function<int()> first, std::function<void(int part)> part)
    : m_first(std::move(first)), m_part(std::move(part))
{
}

void TSharedWork::takePart(std::unique_lock<std::mutex> &lock)
{
    if (!m_firstTaken) {
        m_firstTaken = true;
        lock.unlock();
        int parts = 0;
        bool failed = false;
        try {
            parts = m_first();
        } catch (...) {
            // Caught so that m_firstDone is set in any case; threads waiting for it would
            // otherwise never go on.
            failed = true;
        }
        lock.lock();
        m_failed = m_failed || failed;
        m_parts = failed ? 0 : parts;
        m_firstDone = true;
        m_changed.notify_all();
    }
    m_changed.wait(lock, [this] { return m_firstDone; });
    while (m_next < m_parts) {
        const int part = m_next++;
        lock.unlock();
        bool failed = false;
        try {
            m_part(part);
        } catch (...) {
            failed = true;
        }
        lock.lock();
        m_failed = m_failed || failed;
        if (++m_done == m_parts)
            m_changed.notify_all();
    }
}

void TSharedWork::Join()
{
    std::unique_lock lock(m_mutex);
    takePart(lock);
}

bool TSharedWork::JoinAndWait()
{
    std::unique_lock lock(m_mutex);
    takePart(lock);
    m_changed.wait(lock, [this] { return m_done == m_parts; });
    return !m_failed;
}

void TSharedWork::GiveUp()
{
    std::unique_lock lock(m_mutex);
    if (!m_firstTaken) {
        m_firstTaken = m_firstDone = true;
        m_changed.notify_all();
    }
    m_changed.wait(lock, [this] { return m_firstDone; });
    // Drops the parts not yet taken: with 10 parts, 3 taken and 1 done, m_parts becomes 3 and two
    // more are awaited.
    m_parts = m_next;
    m_failed = true;
    m_changed.wait(lock, [this] { return m_done == m_parts; });
}

void TSharedWork::Offer(const std::shared_ptr<TSharedWork> &work, int threads)
{
    // Each task holds its own shared_ptr, so one that starts after the work is over still finds
    // the object, takes nothing and returns.
    for (int t = 0; t < threads; ++t)
        WorkPool::Instance()->start([work] { work->Join(); });
}
