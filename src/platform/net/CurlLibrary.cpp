#include "platform/net/CurlLibrary.h"

#include "platform/net/CurlHandle.h"

#include <dlfcn.h>

namespace {

/// The name under which the library's stable interface is installed.
constexpr const char* LibraryName = "libcurl.so.4";

QString LoadError()
{
    return "Не вдалося завантажити бібліотеку мережі " + QString(LibraryName) + ": " +
           QString::fromLocal8Bit(dlerror());
}

template <class Function>
void Resolve(void* library, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    if (!function)
        throw ENetworkError(LoadError());
}

CCurlLibrary Load()
{
    // Never unloaded: handles may live until the program ends.
    void* library = dlopen(LibraryName, RTLD_LAZY | RTLD_LOCAL);
    if (!library)
        throw ENetworkError(LoadError());
    CCurlLibrary curl{};
    Resolve(library, "curl_global_init", curl.global_init);
    Resolve(library, "curl_easy_init", curl.easy_init);
    Resolve(library, "curl_easy_setopt", curl.easy_setopt);
    Resolve(library, "curl_easy_perform", curl.easy_perform);
    Resolve(library, "curl_easy_getinfo", curl.easy_getinfo);
    Resolve(library, "curl_easy_strerror", curl.easy_strerror);
    Resolve(library, "curl_easy_cleanup", curl.easy_cleanup);
    Resolve(library, "curl_multi_init", curl.multi_init);
    Resolve(library, "curl_multi_add_handle", curl.multi_add_handle);
    Resolve(library, "curl_multi_remove_handle", curl.multi_remove_handle);
    Resolve(library, "curl_multi_perform", curl.multi_perform);
    Resolve(library, "curl_multi_info_read", curl.multi_info_read);
    Resolve(library, "curl_multi_poll", curl.multi_poll);
    Resolve(library, "curl_multi_cleanup", curl.multi_cleanup);
    Resolve(library, "curl_slist_append", curl.slist_append);
    Resolve(library, "curl_slist_free_all", curl.slist_free_all);
    return curl;
}

} // namespace

const CCurlLibrary& Curl()
{
    static const CCurlLibrary curl = Load();
    return curl;
}
