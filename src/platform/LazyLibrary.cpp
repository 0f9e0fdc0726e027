#include "platform/LazyLibrary.h"

#include "platform/Exceptions.h"

#include <QString>
#include <dlfcn.h>

void *TLazyLibrary::Handle() const
{
    void *handle = FHandle.load(std::memory_order_acquire);
    if (handle)
        return handle;
    // Kept loaded until the process ends. Two threads that come at once both open it; the
    // second opening only counts up.
    handle = dlopen(FFile, RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        throw Exception(
            QStringLiteral("%1 could not be loaded: %2")
                .arg(QString::fromUtf8(FDescription), QString::fromLocal8Bit(dlerror())));
    FHandle.store(handle, std::memory_order_release);
    return handle;
}

void *TLazyLibrary::Symbol(const char *name) const
{
    void *library = Handle();
    dlerror();
    void *function = dlsym(library, name);
    if (!function)
        throw Exception(QStringLiteral("%1 (%2) lacks the function %3")
                            .arg(QString::fromUtf8(FDescription), QString::fromUtf8(FFile),
                                 QString::fromLatin1(name)));
    return function;
}
