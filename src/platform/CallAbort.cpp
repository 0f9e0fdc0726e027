/*
 * Links the live scopes of each thread from the innermost outwards, so that Requested can look for
 * a raised flag in the whole chain.
 */
#include "platform/CallAbort.h"

namespace CallAbort {

namespace {
thread_local const Scope *t_innermost = nullptr;
} // namespace

Flag NewFlag()
{
    return std::make_shared<std::atomic<bool>>(false);
}

Scope::Scope(Flag flag) : m_flag(std::move(flag)), m_outer(t_innermost)
{
    t_innermost = this;
}

Scope::~Scope()
{
    // Correct only if scopes end in reverse order, on their own thread.
    t_innermost = m_outer;
}

bool Requested()
{
    for (const Scope *s = t_innermost; s; s = s->m_outer) {
        if (s->m_flag && s->m_flag->load(std::memory_order_relaxed))
            return true;
    }
    return false;
}

void ThrowIfRequested()
{
    if (Requested())
        throw ECallAbandoned();
}

} // namespace CallAbort
