#pragma once

#include "platform/Exceptions.h"

#include <atomic>
#include <memory>

// Work that a thread does for someone who waits for it (a window waiting for a web request,
// a picture fetched for the window) can be abandoned: the one who waits raises the work's
// flag, and the long waits inside the work (the HTTP client's transfer loop, a paged query
// between its pages) look at the flag of their thread and give up with ECallAbandoned.
//
//     const CallAbort::Flag flag = CallAbort::NewFlag();
//     worker: { const CallAbort::Scope scope(flag); HttpClient::send(request); }
//     waiter: flag->store(true); // the send ends within a fraction of a second
//
// A thread without a scope is never abandoned.
namespace CallAbort {

using Flag = std::shared_ptr<std::atomic<bool>>;

Flag NewFlag();

// While it lives, the calling thread's work is abandoned when `flag` is raised. Scopes nest;
// an inner one is given up when its own flag or an outer one is raised.
bool Requested();

class Scope
{
public:
    explicit Scope(Flag flag);
    ~Scope();
    Scope(const Scope &) = delete;
    Scope &operator=(const Scope &) = delete;

private:
    friend bool Requested();
    Flag m_flag;
    const Scope *m_outer;
};

// Whether the calling thread's work has been abandoned.
bool Requested();
// Raises ECallAbandoned when it has.
void ThrowIfRequested();

} // namespace CallAbort

// The work was abandoned by the one waiting for it (the user's Esc or close, the program's
// end); nothing of it is to be reported.
class ECallAbandoned : public Exception
{
public:
    ECallAbandoned() : Exception(QStringLiteral("The request was abandoned.")) {}
};
