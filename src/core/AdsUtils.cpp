/*
 * Keeps one process-wide directory service and answers with a stateless default while none is
 * installed, so callers need no null check.
 */
#include "core/AdsUtils.h"

namespace {
std::unique_ptr<AdsUtils::IDirectoryService> &installed()
{
    static std::unique_ptr<AdsUtils::IDirectoryService> service;
    return service;
}
} // namespace

const AdsUtils::IDirectoryService &AdsUtils::ProgramDirectory()
{
    static const TNoDirectoryService none;
    const auto &service = installed();
    return service ? *service : static_cast<const IDirectoryService &>(none);
}

void AdsUtils::SetProgramDirectory(std::unique_ptr<IDirectoryService> service)
{
    // This destroys the previous service, so references taken earlier from ProgramDirectory() end
    // here.
    installed() = std::move(service);
}

std::unique_ptr<AdsUtils::IADsUser> AdsUtils::GetCurrentADsUser()
{
    return ProgramDirectory().GetCurrentADsUser();
}
