#pragma once

#include "platform/runtime/DateTime.h"

class TCustomOptions;

/// Where one copy of the mail settings lies: section SendMail of a store, under a subsection.
struct CSendMailPlace {
    TCustomOptions* Store = nullptr;
    QString SubSection;
};

struct CMailAccountOptions {
    QString Server;
    int Port = 0;
    QString User;
    QString StoredPassword; ///< scrambled, with the user name as key
    bool UseSSL = false;

    /// A stored text that was never scrambled is the password itself.
    QString GetPassword() const;
    /// Set `User` first.
    void SetPassword(const QString& password);
};

struct CSendMailOptions {
    static constexpr int DefaultSmtpPort = 25, DefaultImapPort = 143;
    static constexpr const char* DefaultSentFolder = "Sent";

    CMailAccountOptions SMTP, IMAP;
    QString IMAPSentFolder, FromAddress, TestMailToAddress;

    static CSendMailOptions Read(const CSendMailPlace& place);
    void Write(const CSendMailPlace& place) const;
};

/// The one setting that tells whether mail can be sent.
QString ReadSmtpServer(const CSendMailPlace& place);

/// The null date when no test mail has been recorded.
TDateTime ReadTestMailLastSent(const CSendMailPlace& place);
void WriteTestMailLastSent(const CSendMailPlace& place, TDateTime date);

bool IsSendMailSectionMissing(TCustomOptions* store, const QString& subSection);
void EraseSendMailSettings(TCustomOptions* store, const QString& subSection);
