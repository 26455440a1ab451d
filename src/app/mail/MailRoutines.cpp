/*
 * Turns a mail and a list of text settings into an SMTP delivery and, when an IMAP host is set, a
 * copy on that server. SendMail packs its arguments for SendAndStoreMessage, which reads both
 * servers from the settings, lets Deliver send, and hands the very message that was sent to
 * StoreCopy. Connecting, sending and copying each run through Attempt, which either raises a
 * failure or asks the user. The remaining helpers split address lists, read yes-or-no settings and
 * code header text.
 */
#include "app/mail/MailRoutines.h"

#include "Common/MsgBoxExt.h"
#include "Common/localization/Localization.h"
#include "Common/text/SplitString.h"
#include "Frames/settings/SendMailOptions.h"
#include "platform/net/MailClients.h"
#include "platform/net/MailMessage.h"
#include "platform/runtime/Encoding.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"
#include "platform/ui/BusyCursor.h"

namespace {

// The protocol is the prefix of the setting names: "SMTP" reads "SMTPServer", "SMTPPort" and so
// on. A port that is no number gives `defaultPort`. The password arrives in its stored form and
// has to pass through the account's GetPassword before a client can use it.
CMailServer ServerOf(const TStringList& settings, const QString& protocol, int defaultPort)
{
    const auto value = [&](const char* name) { return settings.GetValue(QString(protocol + name)); };
    CMailAccountOptions account;
    account.User = value("User");
    account.StoredPassword = value("Password");
    return {.Host = value("Server"),
            .Port = StrToIntDef(value("Port"), defaultPort),
            .User = account.User,
            .Password = account.GetPassword(),
            .UseTls = StrToBoolSetting(value("UseSSL"), false)};
}

/// Repeats the action until it succeeds or the user goes on without it; false when the user cancels.
bool Attempt(const QString& failureText, int buttons, bool raiseOnError, const std::function<void()>& action,
             const std::function<void()>& beforeRetry = {})
{
    for (;;) {
        // Built anew in each round, so that the errors of earlier attempts do not pile up in the
        // text.
        QString message = Localize(failureText);
        try {
            action();
            return true;
        } catch (const Exception& error) {
            message += error.Message;
        }
        if (raiseOnError)
            throw Exception(message);
        const int answer = MsgBoxExt(message + Localize("\nПовторити спробу?"), buttons | MB_ICONWARNING);
        // Any other answer means another try. Continue can come only from a caller whose `buttons`
        // offer it; with MB_RETRYCANCEL the user can leave only by cancelling.
        if (answer == IDCANCEL || answer == IDCONTINUE)
            return answer == IDCONTINUE;
        // Called outside the try block, so an exception from it leaves the loop instead of being
        // shown as one more failed attempt.
        if (beforeRetry)
            beforeRetry();
    }
}

/// The message as it was sent, or nothing.
std::optional<CMimeMessage> Deliver(const CMailMessage& message, const CMailServer& server, const QString& mailer,
                                    bool raiseOnError, const std::function<void()>& beforeRetry)
{
    CSmtpClient smtp(server);
    std::optional<CMimeMessage> mime;
    const auto send = [&] {
        // Built once and kept, so that a repeated sending and the IMAP copy use the same message.
        // Building it within the action lets a failure there be reported like a failed sending.
        if (!mime)
            mime = BuildMimeMessage(message, mailer);
        smtp.Send(*mime);
    };
    const bool sent = Attempt(
                          "Не можу підключитися до сервера SMTP: ", MB_RETRYCANCEL, raiseOnError,
                          [&] { smtp.Connect(); }, beforeRetry) &&
                      Attempt("Помилка під час відправлення листа: ", MB_RETRYCANCEL, raiseOnError, send, beforeRetry);
    return sent ? mime : std::nullopt;
}

// Takes no `beforeRetry`, because the letter has already gone out. Continue gives up the copy and
// still returns true; Cancel returns false.
bool StoreCopy(const CMimeMessage& message, const CMailServer& server, const QString& folder, bool raiseOnError)
{
    return Attempt(
        "Помилка під час забереження копії відправленного листа на сервері: ", MB_CANCELTRYCONTINUE, raiseOnError,
        [&] { CImapClient(server).Append(folder.isEmpty() ? CSendMailOptions::DefaultSentFolder : folder, message); });
}

} // namespace

bool SendMail(const QString& sender, const QString& recipients, const QString& subject, const QString& plainText,
              const QString& htmlText, const QStringList& attachments, const TStringList& settings, bool raiseOnError,
              const std::function<void()>& beforeRetry)
{
    return SendAndStoreMessage({.From = sender,
                                .ReplyTo = sender,
                                .Recipients = SplitMailAddresses(recipients),
                                .Subject = subject,
                                .PlainText = plainText,
                                .HtmlText = htmlText,
                                .Attachments = attachments},
                               settings, raiseOnError, beforeRetry);
}

bool SendAndStoreMessage(const CMailMessage& message, const TStringList& settings, bool raiseOnError,
                         const std::function<void()>& beforeRetry)
{
    const CBusyCursor busy;
    // Never used by name: its constructor registers it, and it must live through Deliver, where
    // the message and its headers are built.
    const TIdHeaderCoderWin1251 coder;
    const CMailServer smtp = ServerOf(settings, "SMTP", CSendMailOptions::DefaultSmtpPort);
    const CMailServer imap = ServerOf(settings, "IMAP", CSendMailOptions::DefaultImapPort);
    if (smtp.Host.isEmpty()) {
        ReportMissingMailServer(raiseOnError);
        return false;
    }
    const auto sent = Deliver(message, smtp, settings.GetValue(u"MailAgent"), raiseOnError, beforeRetry);
    // Without an IMAP host the delivery alone counts as success.
    return sent && (imap.Host.isEmpty() || StoreCopy(*sent, imap, settings.GetValue(u"IMAPSentFolder"), raiseOnError));
}

QStringList SplitMailAddresses(const QString& text)
{
    const CSplitString split(text, u';', "<'\"", ">'\"", false, false);
    QStringList fields;
    for (int index = 0; index < split.Count(); ++index)
        fields += split.Get(index);
    return fields;
}

bool StrToBoolSetting(const QString& text, bool def)
{
    if (SameText(text, u"true") || SameText(text, u"yes"))
        return true;
    if (SameText(text, u"false") || SameText(text, u"no"))
        return false;
    // `def` becomes 1 or 0 here, so text that is neither a known word nor an integer returns it
    // unchanged, while "2" gives true and "0" false.
    return StrToIntDef(text, def) != 0;
}

void ReportMissingMailServer(bool raiseOnError)
{
    const QString message = Localize("Не встановлені параметри поштового сервера для відправлення листів");
    if (raiseOnError)
        throw Exception(message);
    MsgBoxExt(message, MB_ICONERROR);
}

bool TIdHeaderCoderWin1251::CanHandle(const QString& charSet) const
{
    return SameText(charSet, u"windows-1251");
}

// The charset name can be ignored, since CanHandle accepts a single one.
QByteArray TIdHeaderCoderWin1251::Encode(const QString&, const QString& text) const
{
    return ToAnsi(text);
}

QString TIdHeaderCoderWin1251::Decode(const QString&, const QByteArray& bytes) const
{
    return FromAnsi(bytes);
}
