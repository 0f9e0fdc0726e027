#include "productinfo/PictureFetcher.h"

#include <exception>

namespace {
// A small picture, a symbol and a large photo of one article come at the same time.
constexpr int kWorkers = 4;
// What the pictures of a long session may hold, in kilobytes.
constexpr int kKeptKilobytes = 64 * 1024;

int costOf(const QImage &picture)
{
    return static_cast<int>(qMax<qsizetype>(1, picture.sizeInBytes() / 1024));
}
} // namespace

TPictureFetcher::TPictureFetcher(Download download, QObject *parent)
    : QObject(parent), m_download(std::move(download)), m_abandon(CallAbort::NewFlag()),
      m_arrived(kKeptKilobytes)
{
    m_workers.setMaxThreadCount(kWorkers);
    // Idle workers go soon: a fetch is rare once the user has stopped.
    m_workers.setExpiryTimeout(5000);
}

TPictureFetcher::~TPictureFetcher()
{
    m_abandon->store(true);
    m_workers.waitForDone();
}

TPictureFetcher::State TPictureFetcher::StateOf(const QString &address) const
{
    if (m_arrived.contains(address))
        return State::Arrived;
    if (m_failed.contains(address))
        return State::Failed;
    return m_pending.contains(address) ? State::Pending : State::New;
}

std::optional<QImage> TPictureFetcher::Known(const QString &address) const
{
    if (const QImage *picture = m_arrived.object(address))
        return *picture;
    return std::nullopt;
}

QImage TPictureFetcher::Take(const QString &address)
{
    if (const QImage *picture = m_arrived.object(address))
        return *picture;
    if (address.isEmpty() || m_failed.contains(address) || m_pending.contains(address) ||
        !m_download)
        return QImage();
    m_pending.insert(address);
    const CallAbort::Flag abandon = m_abandon;
    const Download download = m_download;
    // The destructor waits for the workers, so the fetcher outlives every job.
    m_workers.start([this, abandon, download, address] {
        QImage picture;
        {
            const CallAbort::Scope scope(abandon);
            try {
                picture = download(address);
            } catch (const std::exception &) {
                picture = QImage();
            }
        }
        const bool abandoned = abandon->load();
        // Handed over on the fetcher's thread, from its event loop.
        QMetaObject::invokeMethod(
            this, [this, address, picture, abandoned] { finished(address, picture, abandoned); },
            Qt::QueuedConnection);
    });
    return QImage();
}

void TPictureFetcher::Remember(const QString &address, const QImage &picture)
{
    m_pending.remove(address);
    if (picture.isNull()) {
        m_failed.insert(address);
        return;
    }
    m_failed.remove(address);
    m_arrived.insert(address, new QImage(picture), costOf(picture));
}

void TPictureFetcher::AbandonAll()
{
    m_abandon->store(true);
    m_workers.waitForDone();
    // The abandoned fetches' hand-overs are dropped: they carry the old flag.
    m_abandon = CallAbort::NewFlag();
    m_pending.clear();
}

void TPictureFetcher::finished(const QString &address, const QImage &picture, bool abandoned)
{
    if (abandoned || !m_pending.contains(address))
        return;
    Remember(address, picture);
    if (!picture.isNull())
        emit Arrived(address);
}
