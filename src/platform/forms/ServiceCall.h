#pragma once

#include "platform/CallAbort.h"

#include <QObject>
#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

// A web-service call made by a window. The service clients block the thread that calls
// them; a window hands such a call to ServiceCall::Run, which runs it on a worker thread and
// waits for it in a local event loop. Meanwhile the windows keep repainting (with whatever
// cursor the caller has set); keys and clicks wait, and reach the windows in their order
// once the call has ended (shortcuts aside: a key held back is no shortcut any more).
//
//     const QString answer = ServiceCall::Run([url, key] { return Client::Ask(url, key); });
//
// Run returns the callable's result, or re-throws on the calling thread whatever the
// callable threw (any type). The callable runs on another thread: it must not touch a
// widget or a window's fields; give it copies of what it needs (addresses, keys, texts).
//
// A call can always be left: Esc, the close of a window (its close button), a signal or the
// end of the session abandon it (AbandonAll). The worker's web request then ends within a
// fraction of a second (CallAbort, through the HTTP client's transfer loop), and Run throws
// ECallAbandoned whatever the callable gave; the application's handler drops that
// exception without a message. A window closed while the call waited closes once the call
// has ended, as the user asked.
//
// Events other than user input are still delivered while the loop waits: timers, clipboard
// changes, posted calls. A handler of such an event that does window work must not run in
// the middle of the window's own code, so it is connected through DeferWhileBusy:
//
//     connect(timer, &QTimer::timeout, this,
//             ServiceCall::DeferWhileBusy(this, [this] { TimerHistoryTimer(); }));
//
// Called while no service call runs, the wrapper runs the handler at once. Called while one
// runs, it runs the handler once after the call has ended and the caller's code has gone
// back to the event loop, however often it was called meanwhile (a timer that fired five
// times, or five clipboard changes, give one run).
//
// Only the user-interface thread calls Run, Busy, AbandonAll and the wrappers.
namespace ServiceCall {

// True while a call made with Run is waiting for its worker.
bool Busy();

// Abandons every call that waits (nested ones too); each ends with ECallAbandoned.
void AbandonAll();

// Wraps a handler of a timer, clipboard change or posted message, see above. The deferred
// run is dropped when the context object is gone by then.
std::function<void()> DeferWhileBusy(QObject *context, std::function<void()> handler);

namespace detail {
// Runs the job on a worker thread and waits in the guarded loop; the job catches its own
// exceptions.
void RunOnWorker(const std::function<void()> &job);
} // namespace detail

template <class F> std::invoke_result_t<F &> Run(F &&work)
{
    using R = std::invoke_result_t<F &>;
    std::exception_ptr failure;
    if constexpr (std::is_void_v<R>) {
        detail::RunOnWorker([&] {
            try {
                work();
            } catch (...) {
                failure = std::current_exception();
            }
        });
        if (failure)
            std::rethrow_exception(failure);
    } else {
        std::optional<R> result;
        detail::RunOnWorker([&] {
            try {
                result.emplace(work());
            } catch (...) {
                failure = std::current_exception();
            }
        });
        if (failure)
            std::rethrow_exception(failure);
        return std::move(*result);
    }
}

} // namespace ServiceCall
