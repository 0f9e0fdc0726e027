#pragma once

#include <atomic>

// A shared library opened when the first of its functions is called: a start that needs
// none of them does not load it, nor the libraries it pulls in. The functions are defined
// under their own names (see PARDEX_LAZY_CALL), so that their callers stay as they are, or
// looked up with Symbol into a table of the caller's.
class TLazyLibrary
{
public:
    // `file` is the library's file name with its ABI version, `description` names it in
    // the message of a library that cannot be loaded.
    constexpr TLazyLibrary(const char *file, const char *description)
        : FFile(file), FDescription(description)
    {
    }
    // The library's function `name`, from any thread. Throws `Exception` naming the library
    // when it cannot be loaded or lacks the function.
    void *Symbol(const char *name) const;

private:
    void *Handle() const;
    const char *FFile;
    const char *FDescription;
    mutable std::atomic<void *> FHandle{nullptr};
};

// The body of a function that calls the library's own function of the same name. The
// address is kept without a lock, so that a library whose loading calls the function again
// finds its way through.
#define PARDEX_LAZY_CALL(library, name, ...)                                                       \
    static std::atomic<decltype(&::name)> lazyFunction{nullptr};                                   \
    decltype(&::name) function = lazyFunction.load(std::memory_order_acquire);                     \
    if (!function) {                                                                               \
        function = reinterpret_cast<decltype(&::name)>((library).Symbol(#name));                   \
        lazyFunction.store(function, std::memory_order_release);                                   \
    }                                                                                              \
    return function(__VA_ARGS__)
