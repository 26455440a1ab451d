#pragma once

#include "support/main/ServerProcess.h"

#include <QMap>

/// Real mail servers on loopback, each with one account.

inline const QString MailUser = "operator", MailPassword = "Таємне слово 7";

/// A new self-signed certificate for one host name, which the program trusts from then on, in place of any other.
struct CTrustedCertificate {
    explicit CTrustedCertificate(const QString& host = "localhost");
    ~CTrustedCertificate();

    QTemporaryDir Folder;
    QString Certificate = Folder.filePath("certificate.pem"), Key = Folder.filePath("key.pem");
};

/// A received message as Python's parser reads it. A defect in it has failed the test.
struct CReceivedMail {
    QByteArray Bytes;
    QStringList Envelope; ///< the sender, then the recipients
    QString Layout;       ///< such as "multipart/mixed(text/plain, application/pdf)"
    QMap<QString, QString> Headers;
    QString PlainText, HtmlText;
    QMap<QString, QByteArray> Files;
};

/// aiosmtpd. It refuses recipients named "nobody".
class CSmtpServer : public CServerProcess {
public:
    explicit CSmtpServer(const CTrustedCertificate* tls = nullptr, int port = FreePort());

    /// Refuses the next "MAIL", "RCPT" or "DATA" command, and accepts it again afterwards.
    void RefuseOnce(const QString& command) const;

    int MessageCount() const;
    CReceivedMail Message(int index) const;
    bool SawLogin() const;
};

/// Dovecot, with one mailbox beside the inbox.
class CImapServer : public CServerProcess {
public:
    CImapServer(const CTrustedCertificate& tls, const QString& mailbox);

    /// The messages of that mailbox that are marked as seen.
    QByteArrayList SeenMessages() const;

private:
    QString FMailbox;
};
