#include "platform/StartupHeap.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <malloc.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/syscall.h>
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
// The C library's own.
constexpr int kSettledTopPad = 128 * 1024;

// During the start the heap grows in steps of a few megabytes, and the fresh pages of each
// step are provided by a thread of their own while the window's thread works below them:
// the first touch of a page then finds it ready instead of stopping for the system to zero
// it. The pages are provided a small range at a time, so that the memory map is never held
// long against a thread that maps memory.
constexpr int kStartTopPad = 4 * 1024 * 1024;
constexpr std::uintptr_t kProvideStep = 64 * 1024;
// The heap grows by a step in some tens of milliseconds of the window's work: it is looked at
// often just after it grew, and less often while it keeps its size.
constexpr auto kGrowthPoll = std::chrono::milliseconds(2);
constexpr auto kGrowthPollAtMost = std::chrono::milliseconds(16);
// Should the start not end (a test, a start that fails), the thread stops by itself.
constexpr auto kProvideAtMost = std::chrono::seconds(5);

std::atomic<bool> providing{false};
std::atomic<bool> stopProviding{false};
// A child process started meanwhile (the session bus's helper, say) shares the heap's pages
// with the program until it runs its own: every page present then takes a fault again at its
// next write. They are provided again once the child has had the time to let them go.
std::atomic<bool> forked{false};
constexpr auto kAfterFork = std::chrono::milliseconds(2);

std::uintptr_t HeapEnd()
{
    // The system's own value: the C library's copy of it may be changing under another thread.
    return static_cast<std::uintptr_t>(syscall(SYS_brk, 0));
}

void ProvideHeapPages(std::uintptr_t from)
{
    pthread_setname_np(pthread_self(), "Heap pages");
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto until = std::chrono::steady_clock::now() + kProvideAtMost;
    const std::uintptr_t start = from & ~(page - 1);
    std::uintptr_t provided = start;
    auto wait = kGrowthPoll;
    while (!stopProviding.load(std::memory_order_relaxed) &&
           std::chrono::steady_clock::now() < until) {
        if (forked.exchange(false)) {
            std::this_thread::sleep_for(kAfterFork);
            provided = start;
        }
        const std::uintptr_t end = HeapEnd() & ~(page - 1);
        if (end <= provided) {
            // Pages the heap gave back are provided again once it grows over them.
            provided = end;
            std::this_thread::sleep_for(wait);
            wait = std::min(wait * 2, kGrowthPollAtMost);
            continue;
        }
        wait = kGrowthPoll;
        // Providing a page changes nothing in it: a page already in use keeps its content,
        // and one the heap gives back meanwhile makes the call fail for the rest of its range.
        const std::uintptr_t length = std::min(kProvideStep, end - provided);
        if (madvise(reinterpret_cast<void *>(provided), length, MADV_POPULATE_WRITE) != 0 &&
            errno == EINVAL)
            break; // a system that cannot provide pages ahead
        provided += length;
    }
    providing.store(false);
}
} // namespace

void StartupHeap::Begin()
{
    mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024 * 1024);
    // The start's workers fill rows and read customer files side by side; an arena per
    // thread would keep each one's slack resident, and four are as fast here.
    mallopt(M_ARENA_MAX, 4);
    mallopt(M_TOP_PAD, kStartTopPad);
    if (providing.exchange(true))
        return;
    stopProviding.store(false);
    static const bool watchingForks = pthread_atfork(
                                          nullptr, [] { forked.store(true); }, nullptr) == 0;
    (void)watchingForks;
    // From the heap's start: the pages already in use are passed over at once.
    const std::uintptr_t end = HeapEnd();
    const auto inUse = static_cast<std::uintptr_t>(mallinfo2().arena);
    std::thread(ProvideHeapPages, inUse < end ? end - inUse : end).detach();
}

bool StartupHeap::ProvidingPages()
{
    return providing.load();
}

void StartupHeap::End()
{
    static bool ended = false;
    if (ended)
        return;
    ended = true;
    stopProviding.store(true);
    mallopt(M_TOP_PAD, kSettledTopPad);
    mallopt(M_MMAP_THRESHOLD, kSettledMmapThreshold);
    mallopt(M_TRIM_THRESHOLD, kSettledTrimThreshold);
    std::thread([] { malloc_trim(0); }).detach();
}
