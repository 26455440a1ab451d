#pragma once

#include <curl/curl.h>

/// The functions of libcurl that the program calls, from the library as it is loaded at their first use
/// (SharedLibrary.h): it draws in a score of others (TLS, Kerberos, LDAP and more), and only mail and updates need
/// them.
struct CCurlLibrary {
    decltype(&curl_global_init) global_init;
    decltype(&curl_easy_init) easy_init;
    decltype(&curl_easy_setopt) easy_setopt;
    decltype(&curl_easy_perform) easy_perform;
    decltype(&curl_easy_getinfo) easy_getinfo;
    decltype(&curl_easy_strerror) easy_strerror;
    decltype(&curl_easy_cleanup) easy_cleanup;
    decltype(&curl_multi_init) multi_init;
    decltype(&curl_multi_add_handle) multi_add_handle;
    decltype(&curl_multi_remove_handle) multi_remove_handle;
    decltype(&curl_multi_perform) multi_perform;
    decltype(&curl_multi_info_read) multi_info_read;
    decltype(&curl_multi_poll) multi_poll;
    decltype(&curl_multi_cleanup) multi_cleanup;
    decltype(&curl_slist_append) slist_append;
    decltype(&curl_slist_free_all) slist_free_all;
};

/// Loads the library the first time; a library that cannot be loaded raises `ENetworkError`, and the next call tries
/// again. Safe from any thread.
const CCurlLibrary& Curl();
