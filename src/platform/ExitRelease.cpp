#include "platform/ExitRelease.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace {
std::atomic<bool> ending{false};
std::mutex keptMutex;
// Never freed: the process's end releases it and all it holds.
auto *const kept = new std::vector<std::shared_ptr<void>>;
} // namespace

void ExitRelease::Begin()
{
    ending = true;
}

bool ExitRelease::Active()
{
    return ending;
}

void ExitRelease::keepBlock(std::shared_ptr<void> block)
{
    const std::lock_guard lock(keptMutex);
    kept->push_back(std::move(block));
}
