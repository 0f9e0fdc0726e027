#include "platform/ExitRelease.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <vector>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_LEAK__)
#define PARDEX_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define PARDEX_LEAK_CHECK 1
#endif
#endif
#ifdef PARDEX_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

namespace {
std::mutex keptMutex;
// Never freed: the process's end releases it and all it holds.
auto *const kept = new std::vector<std::shared_ptr<void>>;
} // namespace

void ExitRelease::keepBlock(std::shared_ptr<void> block)
{
    const std::lock_guard lock(keptMutex);
    kept->push_back(std::move(block));
}

void ExitRelease::EndProcess(int exitCode)
{
    std::cout.flush();
    std::cerr.flush();
    std::clog.flush();
    std::fflush(nullptr);
#ifdef PARDEX_LEAK_CHECK
    // The check that the normal exit would run; it ends the process itself on a leak.
    __lsan_do_leak_check();
#endif
    std::_Exit(exitCode);
}
