/*
 * Binds libcurl at run time into a table of function pointers. The first call of Curl() runs
 * load(), which resolves the symbols and then initialises the library; the outcome, table or
 * failure text, is kept for the rest of the process.
 */
#include "services/CurlLibrary.h"

#include "platform/Exceptions.h"
#include "platform/LazyLibrary.h"

#include <QString>

namespace {

constinit TLazyLibrary curlLibrary("libcurl.so.4", "The HTTP library");

// The pointer type is deduced from the table member and the cast is unchecked, so the member's
// signature must match libcurl's exactly.
template <typename F> void resolve(const char *name, F &function)
{
    function = reinterpret_cast<F>(curlLibrary.Symbol(name));
}

// The library's functions, or the reason it could not be used.
struct TLoaded
{
    TCurlLibrary functions{};
    QString failure;
};

// Failures are returned as text, not thrown: an exception would leave the static in Curl()
// uninitialised, and every later call would load again.
TLoaded load()
{
    TLoaded loaded;
    TCurlLibrary &f = loaded.functions;
    try {
        resolve("curl_global_init", f.global_init);
        resolve("curl_easy_strerror", f.easy_strerror);
        resolve("curl_easy_init", f.easy_init);
        resolve("curl_easy_cleanup", f.easy_cleanup);
        resolve("curl_easy_setopt", f.easy_setopt);
        resolve("curl_easy_getinfo", f.easy_getinfo);
        resolve("curl_easy_perform", f.easy_perform);
        resolve("curl_slist_append", f.slist_append);
        resolve("curl_slist_free_all", f.slist_free_all);
        resolve("curl_multi_init", f.multi_init);
        resolve("curl_multi_cleanup", f.multi_cleanup);
        resolve("curl_multi_add_handle", f.multi_add_handle);
        resolve("curl_multi_remove_handle", f.multi_remove_handle);
        resolve("curl_multi_perform", f.multi_perform);
        resolve("curl_multi_poll", f.multi_poll);
        resolve("curl_multi_info_read", f.multi_info_read);
        resolve("curl_multi_strerror", f.multi_strerror);
    } catch (const Exception &e) {
        loaded.failure = e.Message();
        return loaded;
    }
    // Needs the resolved table, as the error branch also calls easy_strerror.
    const CURLcode rc = f.global_init(CURL_GLOBAL_DEFAULT);
    if (rc != CURLE_OK)
        loaded.failure = QStringLiteral("The HTTP library could not be initialised: ") +
                         QString::fromUtf8(f.easy_strerror(rc));
    return loaded;
}

} // namespace

const TCurlLibrary &Curl()
{
    // C++ initialises a local static once, with concurrent callers waiting. After a failure each
    // call throws the same text without another attempt.
    static const TLoaded loaded = load();
    if (!loaded.failure.isEmpty())
        throw Exception(loaded.failure);
    return loaded.functions;
}
