#pragma once

#include "platform/runtime/Exception.h"

#include "platform/net/CurlLibrary.h"

DECLARE_EXCEPTION(ENetworkError, Exception);
/// The connection could not be made or broke: another attempt may fare better.
DECLARE_EXCEPTION(ESocketError, ENetworkError);

/// Replaces the system's certificate authorities by those of a file, so that a test can run servers of its own.
/// Empty restores them. It is deliberately no setting.
void OverrideTrustedAuthorities(const QString& fileName);

/// One libcurl handle, for use by one thread at a time. It verifies certificate and host name, speaks only the given
/// protocols, and takes no proxy from the environment.
class CCurlHandle {
public:
    /// `protocols` is a list such as "smtp,smtps".
    explicit CCurlHandle(const char* protocols);
    CCurlHandle(const CCurlHandle&) = delete;
    CCurlHandle& operator=(const CCurlHandle&) = delete;
    ~CCurlHandle();

    template <class Value>
    void Set(CURLoption option, Value value)
    {
        Check(Curl().easy_setopt(FHandle, option, value));
    }
    void Set(CURLoption option, const QString& text) { Set(option, text.toUtf8().constData()); }

    /// Runs the request; a failure raises `ENetworkError`.
    void Perform();
    CURL* Get() const { return FHandle; }
    /// Whether the last request has got past connecting.
    bool HasConnected() const;
    /// Raises `ENetworkError` for any code but success.
    void Check(CURLcode code) const;

private:
    CURL* FHandle;
    char FErrorDetail[CURL_ERROR_SIZE] = {};
};
