#include "platform/ExitRelease.h"

#include <atomic>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <iostream>
#include <linux/futex.h>
#include <mutex>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>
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
std::atomic<bool> ending{false};
std::mutex keptMutex;
// Never freed: the process's end releases it and all it holds.
auto *const kept = new std::vector<std::shared_ptr<void>>;
#ifndef PARDEX_LEAK_CHECK
// Giving the address space back to the system takes as long as the program's resident
// memory is large (tens of milliseconds for a hundred megabytes), and the process has not
// ended until that is done. A helper process that shares the address space holds it past
// the program's end, so that the program ends at once and the helper's own end gives the
// memory back. The helper runs only system calls, on a stack of its own, with every signal
// blocked; it keeps none of the program's descriptors but the read end of a pipe whose write
// end closes when the program's last thread has gone.
std::atomic<int> helperReady{0};
alignas(64) char helperStack[16 * 1024];

int memoryHelper(void *argument)
{
    const auto fd = static_cast<unsigned>(reinterpret_cast<std::intptr_t>(argument));
    syscall(SYS_prctl, PR_SET_NAME, "pardex-release", 0, 0, 0);
    if (fd > 0)
        syscall(SYS_close_range, 0u, fd - 1, 0u);
    syscall(SYS_close_range, fd + 1, UINT_MAX, 0u);
    helperReady.store(1);
    syscall(SYS_futex, &helperReady, FUTEX_WAKE, INT_MAX, nullptr, nullptr, 0);
    char byte;
    while (syscall(SYS_read, fd, &byte, 1) > 0) {
    }
    return 0;
}

// Starts the helper; when it cannot be had, the process's own end gives the memory back.
void handMemoryToHelper()
{
    int pipe[2];
    if (pipe2(pipe, O_CLOEXEC) != 0)
        return;
    sigset_t all;
    sigset_t previous;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &previous);
    const pid_t helper = clone(memoryHelper, helperStack + sizeof helperStack, CLONE_VM,
                               reinterpret_cast<void *>(static_cast<std::intptr_t>(pipe[0])));
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    close(pipe[0]);
    if (helper <= 0)
        return;
    // Until it has closed its copies of the descriptors (the X connection among them), the
    // program's end would not close them.
    const timespec wait{0, 20'000'000};
    for (int i = 0; i < 10 && helperReady.load() == 0; ++i)
        syscall(SYS_futex, &helperReady, FUTEX_WAIT, 0, &wait, nullptr, 0);
}
#endif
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

void ExitRelease::EndProcess(int exitCode)
{
    std::cout.flush();
    std::cerr.flush();
    std::clog.flush();
    std::fflush(nullptr);
#ifdef PARDEX_LEAK_CHECK
    // The check that the normal exit would run; it ends the process itself on a leak.
    __lsan_do_leak_check();
#else
    handMemoryToHelper();
#endif
    std::_Exit(exitCode);
}
