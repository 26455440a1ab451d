#pragma once

#include "platform/net/HeaderCoder.h"
#include "platform/runtime/StringList.h"

#include <functional>

struct CMailMessage;

/// Delivers a mail over SMTP and, when an IMAP server is set, stores a copy there. It blocks until that is done.
///
/// `settings` holds the lines SMTPServer, SMTPPort, SMTPUser, SMTPPassword, SMTPUseSSL, IMAPServer, IMAPPort, IMAPUser,
/// IMAPPassword, IMAPUseSSL, IMAPSentFolder and MailAgent, with the passwords in their stored form. A failure is shown
/// with an offer to try again or, with `raiseOnError`, raised. False when the mail was refused or the user cancelled,
/// even if only the copy was cancelled. `beforeRetry`, when given, runs whenever the user has chosen to try the sending
/// again, before it is tried: what the letter carries may no longer be his to send by then. What it raises ends the
/// sending.
bool SendMail(const QString& sender, const QString& recipients, const QString& subject, const QString& plainText,
              const QString& htmlText, const QStringList& attachments, const TStringList& settings, bool raiseOnError,
              const std::function<void()>& beforeRetry = {});
bool SendAndStoreMessage(const CMailMessage& message, const TStringList& settings, bool raiseOnError,
                         const std::function<void()>& beforeRetry = {});

/// The fields of a ";"-separated list, untrimmed, empty ones included. Quotes and angle brackets protect a ";".
QStringList SplitMailAddresses(const QString& text);

/// "true", "yes", "false", "no" or an integer.
bool StrToBoolSetting(const QString& text, bool def);

/// Tells the user, or with `raiseOnError` the caller, that no SMTP server is set.
void ReportMissingMailServer(bool raiseOnError);

/// Lets headers be written in Windows-1251 for as long as the object lives.
class TIdHeaderCoderWin1251 : public TIdHeaderCoder {
public:
    TIdHeaderCoderWin1251() { RegisterHeaderCoder(this); }
    ~TIdHeaderCoderWin1251() override { UnregisterHeaderCoder(this); }

    bool CanHandle(const QString& charSet) const override;
    QByteArray Encode(const QString& charSet, const QString& text) const override;
    QString Decode(const QString& charSet, const QByteArray& bytes) const override;
};
