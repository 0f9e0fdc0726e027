#include "platform/StartupHeap.h"

#include <cstdint>
#include <malloc.h>
#include <sys/mman.h>
#include <thread>
#include <unistd.h>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

namespace {
// After the start: blocks of up to a few megabytes (a saved list's stream, say) come from the
// heap, and its free top is kept up to twice that, so that a command that makes and drops such
// a block does not map and fault in fresh pages each time. The C library's own rule, which
// raises its limits once it has freed such a block, is off once a limit has been set. Larger
// blocks are mapped and unmapped alone.
constexpr int kSettledMmapThreshold = 2 * 1024 * 1024;
constexpr int kSettledTrimThreshold = 2 * kSettledMmapThreshold;

// The window thread's heap grows by several megabytes until the main window is first drawn,
// and each fresh page is a fault on that thread. The heap is grown by this much at once and
// its pages are faulted in on another thread, without touching what they hold, so that the
// window thread finds them in place; what the start leaves unused goes back at its end.
constexpr size_t kPrefaultedHeap = 12 * 1024 * 1024;

void prefaultHeapTop()
{
    const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    void *const block = malloc(kPrefaultedHeap);
    if (!block)
        return;
    const auto from = (reinterpret_cast<uintptr_t>(block) + page - 1) & ~(page - 1);
    free(block); // back into the heap's top, which the start's trim threshold keeps
    const auto to = reinterpret_cast<uintptr_t>(sbrk(0)) & ~(page - 1);
    // Only the heap's own top: a block the C library had to map elsewhere is gone with the
    // free.
    if (to <= from || to - from > 2 * kPrefaultedHeap)
        return;
    // The pages are made present as a write would make them, but nothing is written: the
    // window thread's allocations may already use them.
    std::thread([from, to] {
        madvise(reinterpret_cast<void *>(from), to - from, MADV_POPULATE_WRITE);
    }).detach();
}
} // namespace

void StartupHeap::Begin()
{
    mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024 * 1024);
    prefaultHeapTop();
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
