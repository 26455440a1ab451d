/*
 * Runs a GET through libcurl's multi interface, so that the calling thread gets control back
 * between steps. Get names the address and the target, Pump drives the transfer and calls onWork,
 * and Receive writes what arrives. They share a CTransfer on Get's stack, which counts the bytes
 * and carries an exception out of the callback.
 */
#include "platform/net/HttpClient.h"

#include "platform/runtime/ScopeExit.h"
#include "platform/runtime/Stream.h"

#include <QDeadlineTimer>

struct CHttpClient::CTransfer {
    TStream& Body;
    int64_t Bytes = 0;
    std::exception_ptr Failure{};
};

CHttpClient::CHttpClient(const QString& userAgent, const CProxySettings& proxy, int timeoutMs) : FTimeoutMs(timeoutMs)
{
    FCurl.Set(CURLOPT_USERAGENT, userAgent);
    FCurl.Set(CURLOPT_HTTPHEADER, FHeaders);
    FCurl.Set(CURLOPT_CONNECTTIMEOUT_MS, long{timeoutMs});
    FCurl.Set(CURLOPT_WRITEFUNCTION, Receive);
    // Otherwise breaking a transfer off would wait for a name look-up that hangs.
    FCurl.Set(CURLOPT_QUICK_EXIT, 1L);
    if (proxy.Server.isEmpty())
        return;
    FCurl.Set(CURLOPT_PROXY, proxy.Server.trimmed());
    // A port out of range moves to the nearest limit, so 70000 becomes 65535.
    FCurl.Set(CURLOPT_PROXYPORT, std::clamp<long>(proxy.Port, 0, 65535));
    if (!proxy.User.isEmpty()) {
        FCurl.Set(CURLOPT_PROXYUSERNAME, proxy.User);
        FCurl.Set(CURLOPT_PROXYPASSWORD, proxy.Password);
    }
}

CHttpClient::~CHttpClient()
{
    Curl().multi_cleanup(FPump);
    Curl().slist_free_all(FHeaders);
}

void CHttpClient::Get(const QString& encodedAddress, TStream& body, const std::function<void(int64_t)>& onWork)
{
    CTransfer transfer{body};
    FCurl.Set(CURLOPT_URL, encodedAddress);
    FCurl.Set(CURLOPT_WRITEDATA, &transfer);
    const CURLcode code = Pump(transfer, onWork);
    // This goes before the check of the code, since libcurl would only report a failed write and
    // hide the real cause.
    if (transfer.Failure)
        std::rethrow_exception(transfer.Failure);
    FCurl.Check(code);

    long status = 0;
    Curl().easy_getinfo(FCurl.Get(), CURLINFO_RESPONSE_CODE, &status);
    // By now the body of an error page has been written to the stream too.
    if (status != 200)
        throw ENetworkError(QString("HTTP %1").arg(status));
}

CURLcode CHttpClient::Pump(CTransfer& transfer, const std::function<void(int64_t)>& onWork)
{
    constexpr int tickMs = 25;
    Curl().multi_add_handle(FPump, FCurl.Get());
    // Runs also when onWork throws, which ends the transfer and leaves the handle free for the
    // next Get.
    const CScopeExit detach([this] { Curl().multi_remove_handle(FPump, FCurl.Get()); });

    QDeadlineTimer silence(FTimeoutMs);
    for (int64_t seen = 0;; seen = transfer.Bytes) {
        int count = 0;
        if (Curl().multi_perform(FPump, &count) != CURLM_OK)
            return CURLE_FAILED_INIT;
        // Comes before the look for the end, so onWork also sees the final count.
        onWork(transfer.Bytes);
        if (const CURLMsg* end = Curl().multi_info_read(FPump, &count))
            return end->data.result;
        // Until the link is up, CURLOPT_CONNECTTIMEOUT_MS is the limit and this timer keeps
        // restarting. After that only new bytes restart it: with 10000 ms and the last byte at 3
        // s, the transfer ends at about 13 s.
        if (transfer.Bytes != seen || !FCurl.HasConnected())
            silence.setRemainingTime(FTimeoutMs);
        else if (silence.hasExpired())
            return CURLE_OPERATION_TIMEDOUT;
        Curl().multi_poll(FPump, nullptr, 0, tickMs, nullptr);
    }
}

size_t CHttpClient::Receive(char* data, size_t, size_t size, void* context)
{
    auto& transfer = *static_cast<CTransfer*>(context);
    try {
        transfer.Body.WriteBuffer(data, static_cast<int64_t>(size));
        transfer.Bytes += static_cast<int64_t>(size);
        return size;
    } catch (...) {
        // It must not unwind through libcurl.
        transfer.Failure = std::current_exception();
        // Any count other than the one offered makes libcurl end the transfer.
        return 0;
    }
}
