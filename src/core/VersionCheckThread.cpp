#include "core/VersionCheckThread.h"

#include "core/VersionCheck.h"

#include <QThread>

namespace {

// The program's own check until the main window takes the answer of StartQuery.
class TIdleVersionCheck final : public IVersionCheckThread
{
};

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
    m_thread->wait();
    delete m_thread;
}

std::unique_ptr<IVersionCheckThread> VersionCheckThread::Start()
{
    if (factory())
        return factory()();
    return std::make_unique<TIdleVersionCheck>();
}

void VersionCheckThread::SetFactory(Factory f)
{
    factory() = std::move(f);
}

std::unique_ptr<TVersionCheckWorker> VersionCheckThread::StartQuery(const QString &serviceUrl)
{
    return std::make_unique<TVersionCheckWorker>(serviceUrl);
}
