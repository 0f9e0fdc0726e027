#include "core/VersionCheckThread.h"

namespace {

// The program's own check: the version query comes with the new-version notice.
class TIdleVersionCheck final : public IVersionCheckThread
{
};

VersionCheckThread::Factory &factory()
{
    static VersionCheckThread::Factory f;
    return f;
}

} // namespace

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
