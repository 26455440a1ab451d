/*
 * Sends letters through local SMTP and IMAP servers and checks what arrives: envelope, headers,
 * part layout, attachments and the copy in the sent folder. The settings are string lists built
 * per server, which also lets a test leave a server out or point at a closed port. Failures are
 * checked in both modes of the sender: with raiseOnError set they come as exceptions whose text is
 * compared, and without it they become questions that the test answers.
 */
#include "app/mail/MailRoutines.h"
#include "Frames/settings/SendMailOptions.h"
#include "platform/net/MailMessage.h"
#include "support/forms/Dialogs.h"
#include "support/mail/MailServers.h"

#include <gmock/gmock.h>

namespace {

// The protocol name prefixes the setting names, so one list can describe both an SMTP and an IMAP
// server. The password goes in as the form that SetPassword stores, not as plain text.
void AddServer(TStringList& settings, const QString& protocol, int port, bool tls,
               const QString& password = MailPassword)
{
    CMailAccountOptions account;
    account.User = MailUser;
    account.SetPassword(password);
    // The flag is written as "Yes" or "0", so both spellings have to be understood by the reader
    // of the settings.
    settings.AddStrings({protocol + "Server=localhost", protocol + "Port=" + QString::number(port),
                         protocol + "User=" + MailUser, protocol + "Password=" + account.StoredPassword,
                         protocol + "UseSSL=" + (tls ? "Yes" : "0")});
}

TStringList SettingsFor(const CSmtpServer& server, bool tls = false, const QString& password = MailPassword)
{
    TStringList settings{"MailAgent=Morvek"};
    AddServer(settings, "SMTP", server.Port, tls, password);
    return settings;
}

// With raiseOnError false a failure opens a dialog, so the caller has to queue an answer for it
// first.
bool SendNote(const TStringList& settings, bool raiseOnError, const QString& recipients = "b@example.org")
{
    return SendMail("a@example.org", recipients, "Тема", "Текст", {}, {}, settings, raiseOnError);
}

} // namespace

TEST(MailTransport, SendsOverTlsAndStoresTheSameBytes)
{
    const CTrustedCertificate certificate;
    const CSmtpServer smtp(&certificate);
    // In IMAP folder names the ampersand is the escape sign and letters outside ASCII are encoded,
    // so this name exercises both rules.
    const CImapServer imap(certificate, "Надіслані & копії");
    TStringList settings = SettingsFor(smtp, true);
    AddServer(settings, "IMAP", imap.Port, true);
    settings.Add("IMAPSentFolder=Надіслані & копії");
    // The subject is 159 UTF-16 units long, far more than one encoded word can hold, and contains
    // surrogate pairs that must not be torn apart.
    const QString file = smtp.Folder.filePath("Договір № 7.pdf"),
                  subject = QString("Довга тема листа 🙂 ").repeated(8).trimmed();
    // Seven bytes repeated 50,000 times give 350,000 bytes with NUL, 0xFF and lines of a single
    // dot. The length is passed explicitly because the leading NUL would otherwise end the string.
    const QByteArray content = QByteArray("\0\xFF\r\n.\r\n", 7).repeated(50'000);
    WriteFileBytes(file, content);

    // A semicolon separates recipients unless it stands inside quotes, and blank entries are
    // dropped. The empty file path likewise adds no attachment.
    ASSERT_TRUE(SendMail("Відділ договорів <a@example.org>", "\"Коваль; Іван\" <b@example.org>; c@приклад.укр; ;",
                         subject, "Рядок\n.\nкінець", "<b>Ґ</b>", {"", file}, settings, true));

    const CReceivedMail mail = smtp.Message(0);
    // The sender comes first, then the bare addresses, with the Cyrillic domain in its ASCII form.
    EXPECT_EQ(mail.Envelope, QStringList({"a@example.org", "b@example.org", "c@xn--80aikifvh.xn--j1amh"}));
    EXPECT_EQ(mail.Headers["Subject"], subject);
    EXPECT_EQ(mail.Headers["From"], "Відділ договорів <a@example.org>");
    EXPECT_EQ(mail.Headers["Reply-To"], mail.Headers["From"]);
    EXPECT_EQ(mail.Headers["To"], "\"Коваль; Іван\" <b@example.org>, c@xn--80aikifvh.xn--j1amh");
    EXPECT_EQ(mail.Headers["X-Mailer"], "Morvek");
    EXPECT_TRUE(mail.Headers.contains("Date") && mail.Headers.contains("Message-ID"));
    EXPECT_EQ(mail.Layout, "multipart/mixed(multipart/alternative(text/plain, text/html), application/pdf)");
    // A line with only a dot ends the data in SMTP, so it has to be escaped on the way and
    // restored. Line ends become CRLF.
    EXPECT_EQ(mail.PlainText, "Рядок\r\n.\r\nкінець");
    EXPECT_EQ(mail.HtmlText, "<b>Ґ</b>");
    EXPECT_EQ(mail.Files["Договір № 7.pdf"], content);
    // The stored copy must be byte for byte the letter that was sent, and already marked as read.
    EXPECT_EQ(imap.SeenMessages(), QByteArrayList{mail.Bytes});
}

// The outer mixed part appears only with a file and the alternative part only with both texts. A
// letter with nothing in it is still a plain text part.
TEST(MailTransport, TheLayoutFollowsWhatIsPresent)
{
    const CSmtpServer smtp;
    const QString file = smtp.Folder.filePath("a.pdf");
    WriteFileBytes(file, "%PDF");
    const std::array<QString, 4> cases[] = {{"p", "h", "", "multipart/alternative(text/plain, text/html)"},
                                            {"", "h", file, "multipart/mixed(text/html, application/pdf)"},
                                            {"", "", file, "multipart/mixed(application/pdf)"},
                                            {"", "h", "", "text/html"},
                                            {"", "", "", "text/plain"}};
    for (const auto& [plain, html, path, layout] : cases) {
        ASSERT_TRUE(SendMail("a@example.org", "b@example.org", "s", plain, html, {path}, SettingsFor(smtp), true));
        // The server keeps the letters of the earlier cases, so the newest is at the count minus
        // one.
        EXPECT_EQ(smtp.Message(smtp.MessageCount() - 1).Layout, layout);
    }
}

TEST(MailTransport, DatabaseTextCannotAddHeadersOrCommands)
{
    const CSmtpServer smtp;
    const TIdHeaderCoderWin1251 coder;
    CMailMessage message;
    message.From = "a@example.org";
    // A line break inside the name must not start a Cc header of its own.
    message.Recipients = {"Ann\r\nCc: x@example.org <b@example.org>"};
    message.Subject = "Їжак\r\nBcc: x@example.org";
    message.HeaderCharSet = "Windows-1251";
    ASSERT_TRUE(SendAndStoreMessage(message, SettingsFor(smtp), true));
    const CReceivedMail mail = smtp.Message(0);
    // The break folds into one space, and the rest stays as harmless words of the subject.
    EXPECT_EQ(mail.Headers["Subject"], "Їжак Bcc: x@example.org");
    EXPECT_FALSE(mail.Headers.contains("Cc"));

    // Unlike a display name, an address with a line break or a NUL is refused outright. The NUL is
    // built with QChar because a literal would end there.
    for (const QString& address :
         {QString("b@example.org\r\nRCPT TO:x@example.org"), QString("b") + QChar(0) + "@x.org"})
        EXPECT_TRUE(MessageRaisedBy([&] {
                        SendNote(SettingsFor(smtp), true, address);
                    }).startsWith("Помилка під час відправлення листа: Invalid e-mail address"));
    EXPECT_EQ(smtp.MessageCount(), 1);
}

// Two ways to fail: the first certificate is no longer accepted once the second has been made, and
// the second is issued for mail.example.org while the settings connect to localhost.
TEST(MailTransport, AServerThatCannotProveItsNameGetsNoPassword)
{
    const CTrustedCertificate replaced, forAnotherName("mail.example.org");
    for (const CTrustedCertificate* certificate : {&replaced, &forAnotherName}) {
        const CSmtpServer smtp(certificate);
        EXPECT_THAT(MessageRaisedBy([&] { SendNote(SettingsFor(smtp, true), true); }).toStdString(),
                    testing::StartsWith("Не можу підключитися до сервера SMTP: SSL peer certificate"));
        EXPECT_FALSE(smtp.SawLogin());

        // The copy fails in the handshake, before the login command could go out.
        const CSmtpServer plain;
        const CImapServer imap(*certificate, "Sent");
        TStringList settings = SettingsFor(plain);
        AddServer(settings, "IMAP", imap.Port, true);
        EXPECT_THAT(MessageRaisedBy([&] { SendNote(settings, true); }).toStdString(),
                    testing::StartsWith("Помилка під час забереження копії відправленного листа на сервері: SSL peer "
                                        "certificate"));
        // The letter itself went out before the copy was tried, so a failed copy does not mean an
        // undelivered letter.
        EXPECT_EQ(plain.MessageCount(), 1);
        EXPECT_TRUE(imap.SeenMessages().isEmpty());
    }
}

TEST(MailTransport, ARefusalIsToldInTheServersWords)
{
    const CSmtpServer smtp;
    EXPECT_EQ(MessageRaisedBy([&] { SendNote(SettingsFor(smtp, false, "wrong"), true); }),
              "Не можу підключитися до сервера SMTP: Login denied\n535 5.7.8 Authentication credentials invalid");
    // Shows that the server did refuse the password, rather than the sender giving up before the
    // login.
    EXPECT_TRUE(smtp.SawLogin());
    // One refused recipient stops the whole letter; the accepted one gets nothing either, as the
    // count of zero confirms.
    EXPECT_TRUE(MessageRaisedBy([&] {
                    SendNote(SettingsFor(smtp), true, "b@example.org;nobody@example.org");
                }).endsWith("\n550 No such mailbox here"));
    EXPECT_EQ(smtp.MessageCount(), 0);
    EXPECT_EQ(MessageRaisedBy([] { SendNote({}, true); }),
              "Не встановлені параметри поштового сервера для відправлення листів");
}

TEST(MailTransport, ARetryAfterARefusalDeliversTheLetterOnce)
{
    const CSmtpServer smtp;
    CDialogs dialogs;
    for (const auto& [command, refusal] : {std::pair{"MAIL", "\n451 Sender refused for now\n"},
                                           {"RCPT", "\n451 Recipient refused for now\n"},
                                           {"DATA", "\n451 Message refused for now\n"}}) {
        // The count is taken per round because one server serves all three. A refusal at any of
        // the three commands must leave nothing behind, so the retry adds exactly one letter.
        const int before = smtp.MessageCount();
        smtp.RefuseOnce(command);
        dialogs.ExpectMessage(refusal, IDRETRY);
        EXPECT_TRUE(SendNote(SettingsFor(smtp), false)) << command;
        EXPECT_EQ(smtp.MessageCount(), before + 1) << command;
    }
}

TEST(MailTransport, AsksWhatToDoWhileAServerIsDown)
{
    CDialogs dialogs;
    // Nothing listens on this port yet. It is kept in a variable so that a server can be started
    // on it later.
    const int port = FreePort();
    TStringList settings;
    AddServer(settings, "SMTP", port, false);
    AddServer(settings, "IMAP", FreePort(), false);
    const QString noSmtp = "Не можу підключитися до сервера SMTP: ", noCopy = "Помилка під час забереження копії";

    // The first answer causes another attempt, which fails in the same way; the second gives up,
    // and the call returns false.
    dialogs.ExpectMessage(noSmtp, IDRETRY);
    dialogs.ExpectMessage("\nПовторити спробу?", IDCANCEL);
    EXPECT_FALSE(SendNote(settings, false));

    std::optional<CSmtpServer> smtp;
    // The server comes up while the question is open, so this retry can succeed.
    dialogs.Expect("MessageBox", [&](QDialog& box) {
        smtp.emplace(nullptr, port);
        ClickButton(box, "BtnRetry");
    });
    // Trying again repeats only the copy, and continuing accepts the letter without one. The
    // result is true and the server holds a single letter.
    dialogs.ExpectMessage(noCopy, IDTRYAGAIN);
    dialogs.ExpectMessage(noCopy, IDCONTINUE);
    EXPECT_TRUE(SendNote(settings, false));
    ASSERT_TRUE(smtp);
    EXPECT_EQ(smtp->MessageCount(), 1);

    // Cancelling the copy makes the call return false although the letter was delivered, as the
    // count of two shows.
    dialogs.ExpectMessage(noCopy, IDCANCEL);
    EXPECT_FALSE(SendNote(settings, false));
    EXPECT_EQ(smtp->MessageCount(), 2);
}
