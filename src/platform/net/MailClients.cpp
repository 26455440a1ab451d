/*
 * Sends finished messages by SMTP and stores them in IMAP folders, both through one libcurl handle
 * per client. Send and Append hand the bytes to Upload, which sets up the transfer and calls
 * Request; Command takes the same way without a body. During the request libcurl calls back into
 * GiveBytes for the data and NoteReply for the server's answers. Options persist on the handle
 * between requests, so each kind of request must undo what the other has set.
 */
#include "platform/net/MailClients.h"

#include "platform/net/MailMessage.h"
#include "platform/runtime/ScopeExit.h"

#include <QRegularExpression>
#include <QStringEncoder>
#include <QUrl>

namespace {

constexpr long ConnectSeconds = 20, SilenceSeconds = 90;

/// IMAP's modified UTF-7: "&", the Base64 of UTF-16 with "," for "/", and "-" stand for what is not printable ASCII.
QByteArray EncodeFolderName(QStringView name)
{
    const auto printable = [](QChar symbol) { return symbol >= u' ' && symbol <= u'~'; };
    QByteArray encoded;
    while (!name.isEmpty()) {
        // The run holds the unprintable characters at the front and is empty if the first one is
        // printable. "Entwürfe" becomes "Entw&APw-rfe": the bytes 00 FC give "APw" without
        // padding.
        const QStringView run(name.begin(), std::find_if(name.begin(), name.end(), printable));
        if (run.isEmpty())
            encoded += name[0] == u'&' ? QByteArray("&-") : QByteArray(1, name[0].toLatin1());
        else {
            const QByteArray units = QStringEncoder(QStringConverter::Utf16BE)(run);
            encoded += '&' + units.toBase64(QByteArray::OmitTrailingEquals).replace('/', ',') + '-';
        }
        name = name.mid(std::max<qsizetype>(run.size(), 1));
    }
    return encoded;
}

// Without a write function libcurl would print the server's data to standard output.
size_t Discard(char*, size_t, size_t size, void*)
{
    return size;
}

} // namespace

// FScheme is declared before FCurl and so is ready when the handle takes it as its only protocol,
// such as "smtps" with TLS.
CMailClient::CMailClient(const QString& scheme, CMailServer server)
    : FScheme(server.UseTls ? scheme + u's' : scheme), FServer(std::move(server)), FCurl(qPrintable(FScheme))
{
    if (!FServer.User.isEmpty()) {
        FCurl.Set(CURLOPT_USERNAME, FServer.User);
        FCurl.Set(CURLOPT_PASSWORD, FServer.Password);
    }
    FCurl.Set(CURLOPT_CONNECTTIMEOUT, ConnectSeconds);
    FCurl.Set(CURLOPT_SERVER_RESPONSE_TIMEOUT, SilenceSeconds);
    // Together with the next option this ends a transfer that stays below one byte per second for
    // 90 seconds.
    FCurl.Set(CURLOPT_LOW_SPEED_LIMIT, 1L);
    FCurl.Set(CURLOPT_LOW_SPEED_TIME, SilenceSeconds);
    FCurl.Set(CURLOPT_WRITEFUNCTION, Discard);
    FCurl.Set(CURLOPT_HEADERFUNCTION, NoteReply);
    FCurl.Set(CURLOPT_HEADERDATA, this);
    FCurl.Set(CURLOPT_READFUNCTION, GiveBytes);
    FCurl.Set(CURLOPT_READDATA, this);
}

void CMailClient::Request(const QByteArray& path)
{
    QUrl address;
    address.setScheme(FScheme);
    address.setHost(FServer.Host);
    address.setPort(std::clamp(FServer.Port, 0, 65535));
    // The clamp changes a port out of range, so the comparison catches it: -1 has become 0, and
    // 70000 has become 65535.
    if (address.host().isEmpty() || address.port() != FServer.Port)
        throw ENetworkError(TranslateMessage("Invalid server address: %1:%2").arg(FServer.Host).arg(FServer.Port));
    // Encoding covers "/" as well, so a folder "A/B" travels as "A%2FB" and stays one path
    // segment.
    FCurl.Set(CURLOPT_URL, QString(address.toEncoded() + '/' + path.toPercentEncoding()));

    FRefusal.clear();
    try {
        FCurl.Perform();
    } catch (ENetworkError& error) {
        // Changing the caught object and rethrowing it keeps its type, so an ESocketError remains
        // one.
        error.Message += FRefusal;
        throw;
    }
}

void CMailClient::Upload(const QByteArray& bytes, const QByteArray& path)
{
    // FUnsent is a view, not a copy: the bytes must stay unchanged until Request returns.
    const CScopedValue unsent(FUnsent, bytes);
    FCurl.Set(CURLOPT_NOBODY, 0L);
    FCurl.Set(CURLOPT_UPLOAD, 1L);
    // IMAP announces the size of a message before its bytes, so it must be known here.
    FCurl.Set(CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(bytes.size()));
    Request(path);
}

size_t CMailClient::NoteReply(char* line, size_t, size_t size, void* client)
{
    // Only what the server says arrives here, and of that only refusals are kept: the login exchange never is.
    static const QRegularExpression refusal(R"(^([45]\d\d[ -]|\S+ (NO|BAD) ))");
    const QString reply = QString::fromUtf8(line, static_cast<qsizetype>(size)).trimmed();
    QString& kept = static_cast<CMailClient*>(client)->FRefusal;
    // "550 No such user" and "A003 NO Denied" are kept, "250 OK" is not. A line adds up to 500
    // characters and its line break while fewer than 1000 are held, so the text never exceeds
    // 1500.
    if (reply.contains(refusal) && kept.size() < 1000)
        kept += u'\n' + reply.left(500);
    return size;
}

size_t CMailClient::GiveBytes(char* buffer, size_t, size_t size, void* client)
{
    QByteArrayView& unsent = static_cast<CMailClient*>(client)->FUnsent;
    const qsizetype count = std::min(unsent.size(), static_cast<qsizetype>(size));
    std::copy_n(unsent.data(), count, buffer);
    unsent = unsent.sliced(count);
    // Once everything is handed out this is 0, which libcurl takes as the end of the data.
    return static_cast<size_t>(count);
}

void CSmtpClient::Connect()
{
    // libcurl connects only for a request; this one does nothing else.
    Command("NOOP");
}

void CSmtpClient::Command(const char* command)
{
    FCurl.Set(CURLOPT_UPLOAD, 0L);
    FCurl.Set(CURLOPT_NOBODY, 1L);
    FCurl.Set(CURLOPT_CUSTOMREQUEST, command);
    Request();
}

void CSmtpClient::Send(const CMimeMessage& message)
{
    if (message.Recipients.isEmpty())
        throw ENetworkError(TranslateMessage("The message has no recipient"));
    if (FTransactionMayBeOpen)
        Command("RSET");
    // Set before anything can fail and cleared only after Upload returns, so any exception between
    // leaves it set. If RSET itself fails it also stays set, and the next Send tries RSET again.
    FTransactionMayBeOpen = true;
    curl_slist* recipients = nullptr;
    // libcurl keeps the pointer to the list, so the option is cleared before the list is freed.
    // The direct call avoids Set, which could throw during clean-up.
    const CScopeExit release([&] {
        Curl().easy_setopt(FCurl.Get(), CURLOPT_MAIL_RCPT, nullptr);
        Curl().slist_free_all(recipients);
    });
    for (const QString& recipient : message.Recipients)
        recipients = Curl().slist_append(recipients, recipient.toUtf8().constData());

    // Removes the NOOP or RSET that Command left on the handle.
    FCurl.Set(CURLOPT_CUSTOMREQUEST, nullptr);
    if (!message.Sender.isEmpty())
        FCurl.Set(CURLOPT_MAIL_FROM, message.Sender);
    FCurl.Set(CURLOPT_MAIL_RCPT, recipients);
    Upload(message.Bytes);
    FTransactionMayBeOpen = false;
}

void CImapClient::Append(const QString& folder, const CMimeMessage& message)
{
    // libcurl adds the flag \Seen by itself.
    Upload(message.Bytes, EncodeFolderName(folder));
}
