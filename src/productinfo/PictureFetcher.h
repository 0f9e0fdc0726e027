#pragma once

#include "platform/CallAbort.h"

#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>
#include <QThreadPool>
#include <functional>
#include <optional>

// Pictures from the web media server, fetched on worker threads so that the window never
// waits for them: the window asks for an address, shows what it has, and shows the picture
// when Arrived says it is there. An address is asked for once however many rows want it
// (a picture that came is kept for the run, within a memory budget), and an address that
// failed (no answer, a status other than 200, no picture) is not asked for again in the run.
//
// Arrived is emitted on the thread that owns the fetcher (the window's), from its event
// loop, never in the middle of the window's own code. The download runs on a worker: it must
// not touch the window; give it copies of what it needs (the user agent).
class TPictureFetcher : public QObject
{
    Q_OBJECT

public:
    // Fetches one address; a null picture or an exception is a failure.
    using Download = std::function<QImage(const QString &address)>;

    explicit TPictureFetcher(Download download, QObject *parent = nullptr);
    // Abandons what is in flight (CallAbort) and waits for the workers, which then end within
    // a fraction of a second.
    ~TPictureFetcher() override;

    enum class State { New, Pending, Arrived, Failed };
    State StateOf(const QString &address) const;

    // The picture when it has arrived; otherwise null, and a fetch is started unless one is
    // under way or the address failed before.
    QImage Take(const QString &address);
    // The picture when it has arrived, without starting a fetch.
    std::optional<QImage> Known(const QString &address) const;
    // A picture got by other means (a download that had to wait), kept as if fetched here; a
    // null picture marks the address as failed.
    void Remember(const QString &address, const QImage &picture);

    // Ends every fetch in flight; their addresses can be asked for again.
    void AbandonAll();

signals:
    void Arrived(const QString &address);

private:
    void finished(const QString &address, const QImage &picture, bool abandoned);

    Download m_download;
    QThreadPool m_workers;
    CallAbort::Flag m_abandon;
    QSet<QString> m_pending;
    QSet<QString> m_failed;
    QCache<QString, QImage> m_arrived;
};
