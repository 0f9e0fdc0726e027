#pragma once

#include <memory>
#include <utility>

// The program's end, once everything it keeps is saved: from then on, large structures made
// of many small blocks (the result rows, the windows and their widgets, say) are not freed
// one by one but kept reachable until the process ends, which releases their memory in one
// go.
namespace ExitRelease {
void keepBlock(std::shared_ptr<void> block);
// Keeps the object alive, and reachable, until the process ends.
template <typename T> void Keep(T &&object)
{
    using Kept = std::decay_t<T>;
    struct Holder
    {
        Kept object;
    };
    keepBlock(std::make_shared<Holder>(Holder{std::forward<T>(object)}));
}

// Ends the process with `exitCode` without freeing what it holds and without the static
// destructors: the caller has done every clean-up that reaches outside the process. The
// standard streams are flushed first. The system takes the memory back once the process
// has ended. A leak-checking build checks for leaks first, so that what was kept on purpose
// must still be reachable.
[[noreturn]] void EndProcess(int exitCode);
} // namespace ExitRelease
