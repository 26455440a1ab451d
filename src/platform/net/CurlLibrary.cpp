/*
 * Resolves the libcurl functions by name into one table, which Curl() fills at its first call and
 * then shares with its callers. Any failure on the way reaches them as ENetworkError, in place of
 * a half-filled table.
 */
#include "platform/net/CurlLibrary.h"

#include "platform/net/CurlHandle.h"
#include "platform/runtime/SharedLibrary.h"

namespace {

CCurlLibrary Load()
{
    CCurlLibrary curl{};
    try {
        const CSharedLibrary library("libcurl.so.4");
        library.Resolve("curl_global_init", curl.global_init);
        library.Resolve("curl_easy_init", curl.easy_init);
        library.Resolve("curl_easy_setopt", curl.easy_setopt);
        library.Resolve("curl_easy_perform", curl.easy_perform);
        library.Resolve("curl_easy_getinfo", curl.easy_getinfo);
        library.Resolve("curl_easy_strerror", curl.easy_strerror);
        library.Resolve("curl_easy_cleanup", curl.easy_cleanup);
        library.Resolve("curl_multi_init", curl.multi_init);
        library.Resolve("curl_multi_add_handle", curl.multi_add_handle);
        library.Resolve("curl_multi_remove_handle", curl.multi_remove_handle);
        library.Resolve("curl_multi_perform", curl.multi_perform);
        library.Resolve("curl_multi_info_read", curl.multi_info_read);
        library.Resolve("curl_multi_poll", curl.multi_poll);
        library.Resolve("curl_multi_cleanup", curl.multi_cleanup);
        library.Resolve("curl_slist_append", curl.slist_append);
        library.Resolve("curl_slist_free_all", curl.slist_free_all);
    } catch (const Exception& error) {
        // Callers tell a network that fails from other faults.
        throw ENetworkError(error.Message);
    }
    return curl;
}

} // namespace

const CCurlLibrary& Curl()
{
    // A static whose initializer throws counts as not initialized, which is why the next call
    // loads again. Threads that arrive during the first load wait for it to end.
    static const CCurlLibrary curl = Load();
    return curl;
}
