/*
 * Wraps one libcurl handle and turns its error codes into exceptions. The constructor restricts
 * and secures the handle, Perform runs whatever options were set, and both pass their result codes
 * through Check. The authorities file is read only while a handle is constructed, so a later
 * override leaves existing handles as they are.
 */
#include "platform/net/CurlHandle.h"

namespace {

QString g_TrustedAuthorities;

CURL* NewHandle()
{
    // The result of this one start is kept, so after a failure each later call throws as well.
    static const CURLcode started = Curl().global_init(CURL_GLOBAL_DEFAULT);
    CURL* handle = started == CURLE_OK ? Curl().easy_init() : nullptr;
    if (!handle)
        throw std::bad_alloc();
    return handle;
}

} // namespace

void OverrideTrustedAuthorities(const QString& fileName)
{
    g_TrustedAuthorities = fileName;
}

CCurlHandle::CCurlHandle(const char* protocols) : FHandle(NewHandle())
{
    Set(CURLOPT_ERRORBUFFER, FErrorDetail);
    Set(CURLOPT_PROTOCOLS_STR, protocols);
    Set(CURLOPT_REDIR_PROTOCOLS_STR, protocols);
    Set(CURLOPT_NOSIGNAL, 1L);
    // Unlike null, an empty string keeps libcurl from consulting the proxy environment variables.
    Set(CURLOPT_PROXY, "");
    Set(CURLOPT_NOPROXY, "");
    Set(CURLOPT_SSL_VERIFYPEER, 1L);
    Set(CURLOPT_SSL_VERIFYHOST, 2L);
    if (!g_TrustedAuthorities.isEmpty())
        Set(CURLOPT_CAINFO, g_TrustedAuthorities);
}

CCurlHandle::~CCurlHandle()
{
    Curl().easy_cleanup(FHandle);
}

void CCurlHandle::Perform()
{
    // libcurl may leave the buffer untouched on failure, and the last request's detail would then
    // be reported.
    FErrorDetail[0] = 0;
    Check(Curl().easy_perform(FHandle));
}

void CCurlHandle::Check(CURLcode code) const
{
    if (code == CURLE_OK)
        return;
    const QString kind = Curl().easy_strerror(code), detail = QString::fromUtf8(FErrorDetail);
    const QString message = TranslateMessage(kind) + (detail.isEmpty() || detail == kind ? "" : " (" + detail + ")");
    if (code == CURLE_COULDNT_RESOLVE_HOST || code == CURLE_COULDNT_RESOLVE_PROXY || code == CURLE_COULDNT_CONNECT ||
        code == CURLE_SEND_ERROR || code == CURLE_RECV_ERROR || (code == CURLE_OPERATION_TIMEDOUT && !HasConnected()))
        throw ESocketError(message);
    throw ENetworkError(message);
}

bool CCurlHandle::HasConnected() const
{
    curl_off_t microseconds = 0;
    // This time stays 0 until connecting and any TLS handshake are done.
    Curl().easy_getinfo(FHandle, CURLINFO_PRETRANSFER_TIME_T, &microseconds);
    return microseconds > 0;
}
