#pragma once

#include "platform/Exceptions.h"

#include <QString>
#include <memory>

// The logged-on user's entry in a directory service, read by the first activation for
// the user's country (attribute "c").
namespace AdsUtils {

// The directory entry exists but could not be bound, or lacks an attribute asked for.
class EADsError : public Exception
{
public:
    using Exception::Exception;
};

class IADsUser
{
public:
    virtual ~IADsUser() = default;
    // The attribute's value; raises EADsError when the entry has no such attribute.
    virtual QString Get(const QString &attribute) const = 0;
};

class IDirectoryService
{
public:
    virtual ~IDirectoryService() = default;
    // The user's entry; null when the user has no directory name (not in a directory);
    // raises EADsError when the name is known but its entry cannot be bound.
    virtual std::unique_ptr<IADsUser> GetCurrentADsUser() const = 0;
};

// This desktop has no directory service: every user is outside a directory.
class TNoDirectoryService final : public IDirectoryService
{
public:
    std::unique_ptr<IADsUser> GetCurrentADsUser() const override { return nullptr; }
};

// The program-wide service; TNoDirectoryService unless one was installed.
const IDirectoryService &ProgramDirectory();
// Installs a service (tests install a stand-in); null restores the default.
void SetProgramDirectory(std::unique_ptr<IDirectoryService> service);

// ProgramDirectory().GetCurrentADsUser().
std::unique_ptr<IADsUser> GetCurrentADsUser();

} // namespace AdsUtils
