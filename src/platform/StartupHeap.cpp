#include "platform/StartupHeap.h"

#include <malloc.h>
#include <thread>

namespace {
// After the start: blocks of up to a few megabytes (a saved list's stream, say) come from the
// heap, and its free top is kept up to twice that, so that a command that makes and drops such
// a block does not map and fault in fresh pages each time. The C library's own rule, which
// raises its limits once it has freed such a block, is off once a limit has been set. Larger
// blocks are mapped and unmapped alone.
constexpr int kSettledMmapThreshold = 2 * 1024 * 1024;
constexpr int kSettledTrimThreshold = 2 * kSettledMmapThreshold;
} // namespace

void StartupHeap::Begin()
{
    mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024 * 1024);
    // The start's workers fill rows and read customer files side by side; an arena per
    // thread would keep each one's slack resident, and four are as fast here.
    mallopt(M_ARENA_MAX, 4);
}

void StartupHeap::End()
{
    static bool ended = false;
    if (ended)
        return;
    ended = true;
    mallopt(M_MMAP_THRESHOLD, kSettledMmapThreshold);
    mallopt(M_TRIM_THRESHOLD, kSettledTrimThreshold);
    std::thread([] { malloc_trim(0); }).detach();
}
