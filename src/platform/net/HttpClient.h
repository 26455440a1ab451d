#pragma once

#include "platform/net/CurlHandle.h"
#include "platform/net/ProxySettings.h"

#include <functional>

class TStream;

/// Fetches from http and https addresses, without cookies, caches or redirects. One thread uses it at a time.
class CHttpClient {
public:
    /// The time-out limits connecting, and after that each silence of the server.
    CHttpClient(const QString& userAgent, const CProxySettings& proxy, int timeoutMs);
    ~CHttpClient();

    /// Writes the body to the stream. `onWork` gets the bytes so far many times a second, also while nothing
    /// arrives, and breaks the transfer off by throwing. Any status but 200 raises `ENetworkError`.
    void Get(const QString& encodedAddress, TStream& body, const std::function<void(int64_t)>& onWork);

private:
    struct CTransfer;
    static size_t Receive(char* data, size_t, size_t size, void* transfer);
    CURLcode Pump(CTransfer& transfer, const std::function<void(int64_t)>& onWork);

    CCurlHandle FCurl{"http,https"};
    CURLM* FPump = Curl().multi_init();
    curl_slist* FHeaders = Curl().slist_append(nullptr, "Cache-Control: no-cache");
    int FTimeoutMs;
};
