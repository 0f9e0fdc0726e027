/*
 * Runs a version query on a worker thread and hands the answer to a callback on the thread that
 * started it. Start uses an installed factory if there is one, otherwise a TVersionCheckWorker,
 * whose constructor starts the thread at once. The caller owns the check through the returned
 * pointer, and giving it up cancels the query.
 */
#include "core/VersionCheckThread.h"

#include "core/VersionCheck.h"

#include <QThread>
#include <utility>

namespace {

VersionCheckThread::Factory &factory()
{
    static VersionCheckThread::Factory f;
    return f;
}

} // namespace

TVersionCheckWorker::TVersionCheckWorker(const QString &serviceUrl, QObject *parent)
    : QObject(parent)
{
    m_thread = QThread::create([this, serviceUrl] {
        const TOnlineVersion answer = GetOnlineVersion(serviceUrl, &m_cancel);
        if (m_cancel.load())
            return;
        // Queued to this object: when it is destroyed first, the call is dropped with it.
        QMetaObject::invokeMethod(
            this, [this, answer] { emit Answered(answer.Version, answer.NotConnected); },
            Qt::QueuedConnection);
    });
    m_thread->setObjectName(QStringLiteral("VersionCheck"));
    m_thread->start();
}

TVersionCheckWorker::~TVersionCheckWorker()
{
    m_cancel.store(true);
    // The worker uses this object and m_cancel, so it must have ended before they are destroyed.
    // The flag is set first, or this would wait for the whole query.
    m_thread->wait();
    delete m_thread;
}

std::unique_ptr<IVersionCheckThread> VersionCheckThread::Start(const QString &serviceUrl,
                                                               AnswerHandler onAnswer)
{
    if (factory())
        return factory()(serviceUrl, std::move(onAnswer));
    // The thread runs before the connection below exists, yet no answer is missed: it is queued to
    // this thread, whose event loop delivers it after Start has returned.
    std::unique_ptr<TVersionCheckWorker> check = StartQuery(serviceUrl);
    // The check is the context: once it is gone, no answer reaches the handler.
    QObject::connect(check.get(), &TVersionCheckWorker::Answered, check.get(), std::move(onAnswer));
    return check;
}

VersionCheckThread::Factory VersionCheckThread::SetFactory(Factory f)
{
    return std::exchange(factory(), std::move(f));
}

std::unique_ptr<TVersionCheckWorker> VersionCheckThread::StartQuery(const QString &serviceUrl)
{
    return std::make_unique<TVersionCheckWorker>(serviceUrl);
}
