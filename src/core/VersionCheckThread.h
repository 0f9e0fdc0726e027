#pragma once

#include <QObject>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>

class QThread;

// The background version check that the first activation starts. The object is the
// running check: destroying it ends the check (the main window does so before it frees the
// settings dialog the check writes to).
class IVersionCheckThread
{
public:
    virtual ~IVersionCheckThread() = default;
};

// The check on a worker thread of its own. Its answer comes as the signal Answered, emitted
// on the thread that made the object (the window's) once the query has ended; a check
// destroyed before then never answers. Destroying it cancels the query and waits for the
// worker, which the cancelled transfer lets end within about a second.
class TVersionCheckWorker : public QObject, public IVersionCheckThread
{
    Q_OBJECT

public:
    explicit TVersionCheckWorker(const QString &serviceUrl, QObject *parent = nullptr);
    ~TVersionCheckWorker() override;

signals:
    // The announced version or "-1"; notConnected when no answer came at all.
    void Answered(const QString &version, bool notConnected);

private:
    std::atomic<bool> m_cancel{false};
    QThread *m_thread = nullptr;
};

namespace VersionCheckThread {

// The answer of a check, on the window's thread: the announced version or "-1", and
// whether no answer came at all.
using AnswerHandler = std::function<void(const QString &version, bool notConnected)>;
using Factory = std::function<std::unique_ptr<IVersionCheckThread>(const QString &serviceUrl,
                                                                   AnswerHandler onAnswer)>;

// Creates the check of the service at the address, started; its answer goes to onAnswer
// unless the check is destroyed first.
std::unique_ptr<IVersionCheckThread> Start(const QString &serviceUrl, AnswerHandler onAnswer);

// Replaces what Start creates (tests record the starts, or answer themselves); an empty
// factory restores the program's own query. Returns the factory it replaced.
Factory SetFactory(Factory factory);

// The query of the version service at the address, on its worker thread.
std::unique_ptr<TVersionCheckWorker> StartQuery(const QString &serviceUrl);

} // namespace VersionCheckThread
