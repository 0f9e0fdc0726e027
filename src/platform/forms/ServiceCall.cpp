#include "platform/forms/ServiceCall.h"

#include <QEventLoop>
#include <QPointer>
#include <QThread>
#include <memory>
#include <vector>

namespace {

struct DeferredHandler
{
    QPointer<QObject> context;
    std::function<void()> handler;
    bool waiting = false; // queued for the end of the running call
};

int g_depth = 0; // calls waiting, nested ones included
std::vector<std::shared_ptr<DeferredHandler>> g_waiting;

void fire(const std::shared_ptr<DeferredHandler> &deferred)
{
    if (g_depth > 0) {
        if (!deferred->waiting) {
            deferred->waiting = true;
            g_waiting.push_back(deferred);
        }
        return;
    }
    deferred->handler();
}

// The deferred handlers run from the event loop once the caller has returned to it; a
// handler that finds another call running by then waits for that one.
void releaseWaiting()
{
    std::vector<std::shared_ptr<DeferredHandler>> waiting;
    waiting.swap(g_waiting);
    for (const std::shared_ptr<DeferredHandler> &deferred : waiting) {
        deferred->waiting = false;
        if (QObject *context = deferred->context.data())
            QMetaObject::invokeMethod(
                context, [deferred] { fire(deferred); }, Qt::QueuedConnection);
    }
}

} // namespace

bool ServiceCall::Busy()
{
    return g_depth > 0;
}

std::function<void()> ServiceCall::DeferWhileBusy(QObject *context, std::function<void()> handler)
{
    auto deferred = std::make_shared<DeferredHandler>();
    deferred->context = context;
    deferred->handler = std::move(handler);
    return [deferred] { fire(deferred); };
}

void ServiceCall::detail::RunOnWorker(const std::function<void()> &job)
{
    ++g_depth;
    {
        QEventLoop loop;
        std::unique_ptr<QThread> worker(QThread::create(job));
        // Delivered through the loop's thread, so a worker that ends before exec() starts
        // still ends the loop.
        QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit,
                         Qt::QueuedConnection);
        worker->start();
        if (worker->isRunning() || worker->isFinished()) {
            loop.exec(QEventLoop::ExcludeUserInputEvents);
            worker->wait();
        } else {
            job(); // no thread to be had: the call blocks as the client does
        }
    }
    if (--g_depth == 0)
        releaseWaiting();
}
