/*
 * Runs each datasheet request in the worker pool and brings its answer back through a watcher's
 * finished signal. Start and Cancel both raise a generation number, and an answer that carries an
 * older number is dropped when it arrives. A current one is parked in m_ready until the deferred
 * hand-over passes it to the Done callback.
 */
#include "productinfo/forms/QuickDatasheetRequests.h"

#include "platform/WorkPool.h"
#include "platform/forms/ServiceCall.h"
#include "services/PdhDatasheetTypes.h"

#include <QFutureWatcher>
#include <QtConcurrent>

struct TQuickDatasheetRequests::Answer
{
    std::unique_ptr<TPdhDatasheet> datasheet;
    std::exception_ptr failure;
};

TQuickDatasheetRequests::TQuickDatasheetRequests(Done done, QObject *parent)
    : QObject(parent), m_done(std::move(done)),
      m_handOver(ServiceCall::DeferWhileBusy(this, [this] { HandOver(); }))
{
}

void TQuickDatasheetRequests::Start(Work work)
{
    const quint64 generation = ++m_generation;
    m_pending = true;
    m_ready.reset();
    auto *watcher = new QFutureWatcher<std::shared_ptr<Answer>>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, generation] {
        Arrived(generation, watcher->result());
        watcher->deleteLater();
    });
    watcher->setFuture(QtConcurrent::run(WorkPool::Instance(), [work = std::move(work)] {
        auto answer = std::make_shared<Answer>();
        try {
            answer->datasheet = work();
        } catch (...) {
            // What the work throws travels inside the answer; left to the future, result() would
            // throw it again in the finished handler.
            answer->failure = std::current_exception();
        }
        return answer;
    }));
}

void TQuickDatasheetRequests::Cancel()
{
    ++m_generation;
    m_pending = false;
    m_ready.reset();
}

void TQuickDatasheetRequests::Arrived(quint64 generation, std::shared_ptr<Answer> answer)
{
    if (generation != m_generation)
        return; // a later request, or a cancel, has taken its place
    m_ready = std::move(answer);
    m_handOver();
}

void TQuickDatasheetRequests::HandOver()
{
    if (!m_ready)
        return; // dropped while the hand-over waited
    const std::shared_ptr<Answer> answer = std::move(m_ready);
    m_ready.reset();
    // Cleared before the callback, so that a Start made from within m_done keeps its own pending
    // state.
    m_pending = false;
    m_done(std::move(answer->datasheet), answer->failure);
}
