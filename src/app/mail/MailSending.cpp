/*
 * Sends mail with the options stored for the current account. SendWithStoredSettings checks that a
 * server is set, asks for consent unless told not to, and passes SendMail the options flattened
 * into text lines by TransportSettings. SendTestMailIfDue uses it for a recurring test letter,
 * whose stored date decides when the next one is offered.
 */
#include "app/mail/MailSending.h"

#include "Common/DBNull.h"
#include "Common/DateRoutines.h"
#include "Common/MsgBoxExt.h"
#include "Common/localization/Localization.h"
#include "app/data/DBSysDefines.h"
#include "app/data/Login.h"
#include "app/mail/MailRoutines.h"
#include "app/mail/OptionRoutines.h"

namespace {

CSendMailOptions OptionsInForce()
{
    return CSendMailOptions::Read(GetSendMailOptionsStore(DBAccountName));
}

// The names must match those that SendAndStoreMessage looks up, such as "SMTP" + "Port". The
// password is passed on in its stored form, because it is converted only there.
TStringList TransportSettings(const CSendMailOptions& options)
{
    TStringList settings{"IMAPSentFolder=" + options.IMAPSentFolder, "MailAgent=Morvek"};
    for (const auto& [protocol, account] : {std::pair{QString("SMTP"), options.SMTP}, {"IMAP", options.IMAP}})
        settings.AddStrings({protocol + "Server=" + account.Server, protocol + "Port=" + QString::number(account.Port),
                             protocol + "User=" + account.User, protocol + "Password=" + account.StoredPassword,
                             protocol + "UseSSL=" + (account.UseSSL ? "true" : "false")});
    return settings;
}

bool ConfirmSending(const QString& recipients, bool isTestMail)
{
    const char* question = isTestMail ? "Автоматичне відправлення щомісячного листа для перевірки системи відправлення "
                                        "електронної пошти:\nВи дійсно бажаєте відправити тестовий E-mail на адресу(и) "
                                      : "Ви дійсно бажаєте відправити E-mail на адресу(и) ";
    return MsgBoxExt(Localize(question) + recipients + " ?", MB_YESNO) == IDYES;
}

// With No as the default, a hasty Enter does not postpone the next test mail.
bool AskWithNoAsDefault(const char* question)
{
    return MsgBoxExt(Localize(question), MB_YESNO | MB_DEFBUTTON2) == IDYES;
}

bool IsTestMailDue(TDateTime lastSent)
{
    // A test mail never recorded is due at once. Otherwise the comparison is strict and ignores
    // the time of day: after one sent on 15 March, the next is due from 16 April.
    return IS_DB_NULL(lastSent) || DateAddMonths(DateOf(lastSent), 1) < Date();
}

} // namespace

bool IsMailServerSet()
{
    return !ReadSmtpServer(GetSendMailOptionsStore(DBAccountName)).isEmpty();
}

bool SendWithStoredSettings(const QString& recipients, const CMailTexts& texts, const QStringList& attachments,
                            bool isTestMail, bool noConfirmation, const std::function<void()>& beforeRetry)
{
    const CSendMailOptions options = OptionsInForce();
    if (options.SMTP.Server.isEmpty()) {
        ReportMissingMailServer(false);
        return false;
    }
    // A refused confirmation returns false, just as a failed sending does.
    return (noConfirmation || ConfirmSending(recipients, isTestMail)) &&
           SendMail(options.FromAddress, recipients, texts.Subject, texts.PlainText, texts.HtmlText, attachments,
                    TransportSettings(options), false, beforeRetry);
}

void SendTestMailIfDue(bool force)
{
    const CSendMailPlace place = GetSendMailOptionsStore(DBAccountName);
    const CSendMailOptions options = CSendMailOptions::Read(place);
    // `force` overrides only the date; a server and a test address are needed even then.
    if (options.SMTP.Server.isEmpty() || options.TestMailToAddress.isEmpty() ||
        !(force || IsTestMailDue(ReadTestMailLastSent(place))))
        return;

    const CMailTexts texts{DBGetSysDefineString("Test_Mail_Subject", false),
                           DBGetSysDefineBlobAsWideString("Test_Mail_Txt", false),
                           DBGetSysDefineBlobAsWideString("Test_Mail_Html", false)};
    // Arrival is asked about only after a successful sending; a refused or failed one goes
    // straight to the offer to postpone.
    const bool arrived = SendWithStoredSettings(options.TestMailToAddress, texts, {}, true, false) &&
                         AskWithNoAsDefault("Ви отримали/можете переглянути відправлений E-mail ?");
    // When the date is not written, the test mail stays due and is offered again at the next call.
    if (arrived || AskWithNoAsDefault("Відкласти наступне автоматичне надсилання тестового E-mail на місяць ?"))
        WriteTestMailLastSent(place, Date());
}
