#include "services/CurlLibrary.h"

#include "platform/Exceptions.h"

#include <QString>
#include <dlfcn.h>

namespace {

template <typename F> bool resolve(void *library, const char *name, F &function)
{
    function = reinterpret_cast<F>(dlsym(library, name));
    return function != nullptr;
}

// The library's functions, or the reason it could not be used.
struct TLoaded
{
    TCurlLibrary functions{};
    QString failure;
};

TLoaded load()
{
    TLoaded loaded;
    // Kept loaded until the process ends.
    void *library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        loaded.failure = QStringLiteral("The HTTP library could not be loaded: ") +
                         QString::fromLocal8Bit(dlerror());
        return loaded;
    }
    TCurlLibrary &f = loaded.functions;
    if (!resolve(library, "curl_global_init", f.global_init) ||
        !resolve(library, "curl_easy_strerror", f.easy_strerror) ||
        !resolve(library, "curl_easy_init", f.easy_init) ||
        !resolve(library, "curl_easy_cleanup", f.easy_cleanup) ||
        !resolve(library, "curl_easy_setopt", f.easy_setopt) ||
        !resolve(library, "curl_easy_getinfo", f.easy_getinfo) ||
        !resolve(library, "curl_easy_perform", f.easy_perform) ||
        !resolve(library, "curl_slist_append", f.slist_append) ||
        !resolve(library, "curl_slist_free_all", f.slist_free_all) ||
        !resolve(library, "curl_multi_init", f.multi_init) ||
        !resolve(library, "curl_multi_cleanup", f.multi_cleanup) ||
        !resolve(library, "curl_multi_add_handle", f.multi_add_handle) ||
        !resolve(library, "curl_multi_remove_handle", f.multi_remove_handle) ||
        !resolve(library, "curl_multi_perform", f.multi_perform) ||
        !resolve(library, "curl_multi_poll", f.multi_poll) ||
        !resolve(library, "curl_multi_info_read", f.multi_info_read) ||
        !resolve(library, "curl_multi_strerror", f.multi_strerror)) {
        loaded.failure = QStringLiteral("The HTTP library could not be loaded: ") +
                         QString::fromLocal8Bit(dlerror());
        return loaded;
    }
    const CURLcode rc = f.global_init(CURL_GLOBAL_DEFAULT);
    if (rc != CURLE_OK)
        loaded.failure = QStringLiteral("The HTTP library could not be initialised: ") +
                         QString::fromUtf8(f.easy_strerror(rc));
    return loaded;
}

} // namespace

const TCurlLibrary &Curl()
{
    static const TLoaded loaded = load();
    if (!loaded.failure.isEmpty())
        throw Exception(loaded.failure);
    return loaded.functions;
}
