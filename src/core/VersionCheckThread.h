#pragma once

#include <functional>
#include <memory>

// The background version check that the first activation starts. The object is the
// running check: destroying it ends the check (the main window does so before it frees the
// settings dialog the check writes to).
class IVersionCheckThread
{
public:
    virtual ~IVersionCheckThread() = default;
};

namespace VersionCheckThread {

using Factory = std::function<std::unique_ptr<IVersionCheckThread>()>;

// Creates the check, started.
std::unique_ptr<IVersionCheckThread> Start();

// Replaces what Start creates (tests record the starts); an empty factory restores the
// program's own.
void SetFactory(Factory factory);

} // namespace VersionCheckThread
