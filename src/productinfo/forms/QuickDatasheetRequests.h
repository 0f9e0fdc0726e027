#pragma once

#include <QObject>
#include <exception>
#include <functional>
#include <memory>

class TPdhDatasheet;

// The quick datasheet's requests: each runs on a worker thread, so that the window goes on
// taking input while the service answers, and only the answer of the latest request is
// handed on. A new request, or Cancel, drops the answer of the one before, whenever it
// comes. The answer is handed over from the event loop, never in the middle of a web request
// the window waits for (ServiceCall::Run).
//
// The work runs on another thread: give it copies of what it needs (addresses, key, texts,
// the number format), never the window or its fields.
class TQuickDatasheetRequests : public QObject
{
    Q_OBJECT

public:
    using Work = std::function<std::unique_ptr<TPdhDatasheet>()>;
    // The datasheet, or what the work threw.
    using Done = std::function<void(std::unique_ptr<TPdhDatasheet>, std::exception_ptr)>;

    TQuickDatasheetRequests(Done done, QObject *parent);

    void Start(Work work);
    void Cancel();
    // A request is running whose answer would still be handed on.
    bool Pending() const { return m_pending; }

private:
    struct Answer;
    void Arrived(quint64 generation, std::shared_ptr<Answer> answer);
    void HandOver();

    Done m_done;
    quint64 m_generation = 0;
    bool m_pending = false;
    std::shared_ptr<Answer> m_ready;
    std::function<void()> m_handOver;
};
