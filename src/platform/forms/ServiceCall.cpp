#include "platform/forms/ServiceCall.h"

#include "platform/CallAbort.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPointer>
#include <QThread>
#include <QWidget>
#include <algorithm>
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
std::vector<CallAbort::Flag> g_running; // the flags of the calls that wait

void abandonAll()
{
    for (const CallAbort::Flag &flag : g_running)
        flag->store(true);
}

// The user's input while a call waits: keys and clicks are held back and delivered in their
// order when the call has ended; Esc abandons the call, and so does a window's close (the
// window closes once the call has ended). Moves, drags and the like are dropped.
class InputHold : public QObject
{
public:
    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
                abandonAll();
                return true;
            }
            hold(receiver, *event);
            return true;
        case QEvent::KeyRelease:
            if (static_cast<QKeyEvent *>(event)->key() != Qt::Key_Escape)
                hold(receiver, *event);
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            hold(receiver, *event);
            return true;
        case QEvent::ShortcutOverride:
            // Taken as the widget's own key, so that no shortcut fires now; the key itself
            // follows and is held back.
            event->accept();
            return true;
        case QEvent::DragEnter:
        case QEvent::DragMove:
            event->ignore();
            return true;
        case QEvent::Shortcut:
        case QEvent::MouseMove:
        case QEvent::Drop:
        case QEvent::ContextMenu:
        case QEvent::InputMethod:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
            return true;
        case QEvent::Close:
            // A window's close (its close button, or code that closes it); tool tips and
            // pop-ups close by themselves and are no reason to give the call up.
            if (receiver->isWidgetType()) {
                auto *window = static_cast<QWidget *>(receiver);
                const Qt::WindowType type = window->windowType();
                if (window->isWindow() && (type == Qt::Window || type == Qt::Dialog)) {
                    event->ignore();
                    closes.emplace_back(window);
                    abandonAll();
                    return true;
                }
            }
            break;
        default:
            break;
        }
        return false;
    }

    void hold(QObject *receiver, const QEvent &event)
    {
        held.push_back({receiver, std::unique_ptr<QEvent>(event.clone())});
    }

    // Once the call has ended: the held input, then the closes, from the event loop.
    void release()
    {
        for (Held &h : held) {
            if (QObject *receiver = h.receiver.data())
                QCoreApplication::postEvent(receiver, h.event.release());
        }
        held.clear();
        for (const QPointer<QWidget> &window : closes) {
            if (QWidget *w = window.data())
                QMetaObject::invokeMethod(w, &QWidget::close, Qt::QueuedConnection);
        }
        closes.clear();
    }

private:
    struct Held
    {
        QPointer<QObject> receiver;
        std::unique_ptr<QEvent> event;
    };
    std::vector<Held> held;
    std::vector<QPointer<QWidget>> closes;
};

InputHold *g_hold = nullptr;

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

void ServiceCall::AbandonAll()
{
    abandonAll();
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
    const CallAbort::Flag flag = CallAbort::NewFlag();
    g_running.push_back(flag);
    if (g_depth++ == 0 && QCoreApplication::instance()) {
        g_hold = new InputHold;
        QCoreApplication::instance()->installEventFilter(g_hold);
    }
    {
        QEventLoop loop;
        std::unique_ptr<QThread> worker(QThread::create([&job, flag] {
            const CallAbort::Scope scope(flag);
            job();
        }));
        // Delivered through the loop's thread, so a worker that ends before exec() starts
        // still ends the loop.
        QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit,
                         Qt::QueuedConnection);
        worker->start();
        if (worker->isRunning() || worker->isFinished()) {
            loop.exec();
            // The loop also ends when the program ends (QCoreApplication::exit): the call is
            // then given up rather than waited for.
            if (!worker->isFinished())
                flag->store(true);
            worker->wait();
        } else {
            const CallAbort::Scope scope(flag);
            job(); // no thread to be had: the call blocks as the client does
        }
    }
    g_running.erase(std::find(g_running.begin(), g_running.end(), flag));
    if (--g_depth == 0) {
        if (g_hold) {
            QCoreApplication::instance()->removeEventFilter(g_hold);
            g_hold->release();
            delete g_hold;
            g_hold = nullptr;
        }
        releaseWaiting();
    }
    if (flag->load())
        throw ECallAbandoned();
}
