#pragma once

#include "platform/net/CurlHandle.h"

struct CMimeMessage;

struct CMailServer {
    QString Host;
    int Port = 0;
    QString User; ///< empty for no login
    QString Password;
    bool UseTls = false; ///< from the first byte on; a plain connection is never upgraded
};

/// What the SMTP and IMAP clients share. The connection stays open between requests and ends with the object.
/// A failure raises `ENetworkError`, with the server's own refusal in the message.
class CMailClient {
protected:
    CMailClient(const QString& scheme, CMailServer server);

    void Request(const QByteArray& path = {});
    void Upload(const QByteArray& bytes, const QByteArray& path = {});

private:
    static size_t NoteReply(char* line, size_t, size_t size, void* client);
    static size_t GiveBytes(char* buffer, size_t, size_t size, void* client);

    QString FScheme;
    CMailServer FServer;
    QString FRefusal;
    QByteArrayView FUnsent;

protected:
    CCurlHandle FCurl; ///< last, because it says goodbye to the server, with callbacks, when it is destroyed
};

class CSmtpClient : public CMailClient {
public:
    explicit CSmtpClient(const CMailServer& server) : CMailClient("smtp", server) {}

    /// Connects and logs in.
    void Connect();
    /// To all of the recipients or to none. After a failure, the next call resets the session first.
    void Send(const CMimeMessage& message);

private:
    /// A request that carries no message.
    void Command(const char* command);

    /// A server may keep a refused transaction open, and refuse the next sender as a nested one.
    bool FTransactionMayBeOpen = false;
};

class CImapClient : public CMailClient {
public:
    explicit CImapClient(const CMailServer& server) : CMailClient("imap", server) {}

    /// Connects, logs in and stores the message, marked as seen.
    void Append(const QString& folder, const CMimeMessage& message);
};
