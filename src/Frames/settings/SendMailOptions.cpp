#include "Frames/settings/SendMailOptions.h"

#include "Common/DateTimeNull.h"
#include "Common/options/Options.h"
#include "Common/text/StoredPassword.h"

namespace {

constexpr const char* Section = "SendMail";

QString ReadText(const CSendMailPlace& place, const QString& key, const QString& fallback = {})
{
    return place.Store->ReadString(Section, place.SubSection, key, fallback);
}

void WriteText(const CSendMailPlace& place, const QString& key, const QString& value)
{
    place.Store->WriteString(Section, place.SubSection, key, value);
}

CMailAccountOptions ReadAccount(const CSendMailPlace& place, const QString& protocol, int defaultPort)
{
    return {.Server = ReadText(place, protocol + "Server"),
            .Port = place.Store->ReadInteger(Section, place.SubSection, protocol + "Port", defaultPort),
            .User = ReadText(place, protocol + "User"),
            .StoredPassword = ReadText(place, protocol + "Password"),
            .UseSSL = place.Store->ReadBool(Section, place.SubSection, protocol + "UseSSL", false)};
}

void WriteAccount(const CSendMailPlace& place, const QString& protocol, const CMailAccountOptions& account)
{
    WriteText(place, protocol + "Server", account.Server);
    place.Store->WriteInteger(Section, place.SubSection, protocol + "Port", account.Port);
    WriteText(place, protocol + "User", account.User);
    WriteText(place, protocol + "Password", account.StoredPassword);
    place.Store->WriteBool(Section, place.SubSection, protocol + "UseSSL", account.UseSSL);
}

} // namespace

QString CMailAccountOptions::GetPassword() const
{
    return UnscramblePassword(StoredPassword, User);
}

void CMailAccountOptions::SetPassword(const QString& password)
{
    StoredPassword = ScramblePassword(password, User);
}

CSendMailOptions CSendMailOptions::Read(const CSendMailPlace& place)
{
    return {.SMTP = ReadAccount(place, "SMTP", DefaultSmtpPort),
            .IMAP = ReadAccount(place, "IMAP", DefaultImapPort),
            .IMAPSentFolder = ReadText(place, "IMAPSentFolder", DefaultSentFolder),
            .FromAddress = ReadText(place, "FromAddress"),
            .TestMailToAddress = ReadText(place, "TestMailToAddress")};
}

void CSendMailOptions::Write(const CSendMailPlace& place) const
{
    WriteAccount(place, "SMTP", SMTP);
    WriteAccount(place, "IMAP", IMAP);
    WriteText(place, "IMAPSentFolder", IMAPSentFolder);
    WriteText(place, "FromAddress", FromAddress);
    WriteText(place, "TestMailToAddress", TestMailToAddress);
}

QString ReadSmtpServer(const CSendMailPlace& place)
{
    return ReadText(place, "SMTPServer");
}

TDateTime ReadTestMailLastSent(const CSendMailPlace& place)
{
    return place.Store->ReadDateTime(Section, place.SubSection, "TestMailLastSent", DB_NULL_DATE);
}

void WriteTestMailLastSent(const CSendMailPlace& place, TDateTime date)
{
    place.Store->WriteDate(Section, place.SubSection, "TestMailLastSent", date);
}

bool IsSendMailSectionMissing(TCustomOptions* store, const QString& subSection)
{
    return !store || !store->SectionExists(Section, subSection);
}

void EraseSendMailSettings(TCustomOptions* store, const QString& subSection)
{
    if (store)
        store->EraseSection(Section, subSection);
}
