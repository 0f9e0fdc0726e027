#include "platform/StartupHeap.h"

#include <malloc.h>
#include <thread>

namespace {
// The C library's own defaults, which it uses once they are set explicitly.
constexpr int kUsualThreshold = 128 * 1024;
} // namespace

void StartupHeap::Begin()
{
    mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024 * 1024);
}

void StartupHeap::End()
{
    static bool ended = false;
    if (ended)
        return;
    ended = true;
    mallopt(M_MMAP_THRESHOLD, kUsualThreshold);
    mallopt(M_TRIM_THRESHOLD, kUsualThreshold);
    std::thread([] { malloc_trim(0); }).detach();
}
