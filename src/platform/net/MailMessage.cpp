/*
 * Turns a message's fields into the complete bytes of a MIME mail, along with the bare sender and
 * recipients for the delivery. BuildMimeMessage parses the addresses and writes the headers, and
 * ContentEntity supplies the rest. Bodies are nested from the inside out: texts and attachments
 * become Base64 entities, which MultipartEntity wraps as needed. Header values from the caller are
 * put on one line and then quoted or encoded, so that they cannot start a header of their own.
 */
#include "platform/net/MailMessage.h"

#include "platform/net/HeaderCoder.h"
#include "platform/net/MailAddress.h"
#include "platform/runtime/FileStream.h"
#include "platform/runtime/Paths.h"
#include "platform/runtime/Text.h"

#include <QDateTime>
#include <QMimeDatabase>
#include <QUuid>

namespace {

constexpr qsizetype LineLength = 76;

// An empty value yields no line at all, which is how an absent Reply-To or mailer drops out.
QByteArray Header(const char* name, const QByteArray& value)
{
    return value.isEmpty() ? QByteArray() : name + (": " + value) + "\r\n";
}

QString OnOneLine(QString text)
{
    // Replaced first, so that a line break becomes one space and not two.
    text.replace("\r\n", " ");
    std::replace_if(
        text.begin(), text.end(), [](QChar symbol) { return symbol < u' '; }, u' ');
    return text;
}

bool CanStandAsItIs(const QString& text)
{
    const bool ascii = std::all_of(text.begin(), text.end(), [](QChar symbol) { return symbol <= u'~'; });
    // A reader would try to decode a text containing "=?" as an encoded word, so such a text gets
    // encoded even if it is plain ASCII.
    return ascii && text.size() <= LineLength && !text.contains("=?");
}

QByteArray QuotedText(QString text)
{
    // Backslashes go first; otherwise those added before the quotes would be doubled.
    return '"' + text.replace("\\", "\\\\").replace("\"", "\\\"").toLatin1() + '"';
}

QByteArray SubjectText(const CMailMessage& message)
{
    const QString subject = OnOneLine(message.Subject);
    return CanStandAsItIs(subject) ? subject.toLatin1() : EncodeHeaderWords(subject, message.HeaderCharSet);
}

QByteArray AddressText(const CMailAddress& address, const QString& charSet)
{
    const QString name = OnOneLine(address.Name);
    // Without an address the result is empty even if there is a name, and Header then omits the
    // line.
    if (name.isEmpty() || address.Address.isEmpty())
        return address.Address.toUtf8();
    return (CanStandAsItIs(name) ? QuotedText(name) : EncodeHeaderWords(name, charSet)) + " <" +
           address.Address.toUtf8() + '>';
}

// A plain value is quoted. Any other takes the extended form with an asterisk: "für.pdf" as name
// gives name*=UTF-8''f%C3%BCr.pdf.
QByteArray Parameter(const char* name, const QString& value)
{
    return ";\r\n " + QByteArray(name) +
           (CanStandAsItIs(value) ? '=' + QuotedText(value) : "*=UTF-8''" + value.toUtf8().toPercentEncoding());
}

QByteArray UniqueToken()
{
    return QUuid::createUuid().toByteArray(QUuid::Id128);
}

/// Each of these gives an entity: its own headers, an empty line and its body.
QByteArray Base64Entity(const QByteArray& headers, const QByteArray& content)
{
    QByteArray entity = headers + Header("Content-Transfer-Encoding", "base64") + "\r\n";
    const QByteArray encoded = content.toBase64();
    // A line of 76 characters holds 19 whole Base64 groups, or 57 bytes. Content of 100 bytes
    // encodes to 136 characters, in lines of 76 and 60.
    for (qsizetype start = 0; start < encoded.size(); start += LineLength)
        entity += encoded.mid(start, LineLength) + "\r\n";
    return entity;
}

QByteArray TextEntity(const char* contentType, const QString& text)
{
    const bool endsLine = text.endsWith(u'\n') || text.endsWith(u'\r');
    // MIME text has CRLF line ends, and Base64 would preserve any others. The join puts them only
    // between lines, so a closing one is added separately.
    const QString canonical = SplitLines(text).join("\r\n") + (endsLine ? "\r\n" : "");
    return Base64Entity(Header("Content-Type", contentType), canonical.toUtf8());
}

QByteArray AttachmentEntity(const QString& path)
{
    const QString name = OnOneLine(ExtractFileName(path));
    // Only the extension decides; an unknown one gives application/octet-stream.
    const QByteArray type = QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension).name().toLatin1();
    return Base64Entity(Header("Content-Type", type + Parameter("name", name)) +
                            Header("Content-Disposition", "attachment" + Parameter("filename", name)),
                        LoadFile(path));
}

QByteArray MultipartEntity(const char* contentType, const QByteArrayList& parts)
{
    // "=_" cannot occur in Base64 lines, so no content can look like a boundary. The token keeps
    // nested multiparts apart.
    const QByteArray boundary = "=_" + UniqueToken();
    QByteArray entity = Header("Content-Type", contentType + Parameter("boundary", boundary)) + "\r\n";
    for (const QByteArray& part : parts)
        entity += "--" + boundary + "\r\n" + part + "\r\n";
    return entity + "--" + boundary + "--\r\n";
}

QByteArray ContentEntity(const CMailMessage& message)
{
    constexpr const char* plainType = "text/plain; charset=\"UTF-8\"";
    QByteArrayList parts;
    if (!message.PlainText.isEmpty())
        parts += TextEntity(plainType, message.PlainText);
    if (!message.HtmlText.isEmpty())
        parts += TextEntity("text/html;  charset=\"UTF-8\"", message.HtmlText);
    // In multipart/alternative the last part is the preferred one, so HTML follows the plain text.
    // The pair then counts as one part: both texts and two files give a multipart/mixed of three.
    if (parts.size() > 1)
        parts = {MultipartEntity("multipart/alternative", parts)};

    const qsizetype textCount = parts.size();
    for (const QString& path : message.Attachments)
        if (!path.isEmpty())
            parts += AttachmentEntity(path);
    if (parts.size() > textCount)
        return MultipartEntity("multipart/mixed", parts);
    // A message without texts or attachments still gets a body, an empty plain text.
    return parts.value(0, TextEntity(plainType, {}));
}

QByteArray MessageId(const QString& sender)
{
    const QString domain = sender.contains(u'@') ? sender.section(u'@', -1) : "localhost";
    return '<' + UniqueToken() + '@' + domain.toUtf8() + '>';
}

} // namespace

CMimeMessage BuildMimeMessage(const CMailMessage& message, const QString& mailer)
{
    const CMailAddress from = CMailAddress::Parse(message.From);
    CMimeMessage mime{.Sender = from.Address, .Recipients = {}, .Bytes = {}};

    QByteArrayList to;
    for (const QString& field : message.Recipients)
        if (const CMailAddress recipient = CMailAddress::Parse(field); !recipient.Address.isEmpty()) {
            // The bare address is for the delivery and the formatted one for the To header; both
            // come from the same parse, so they agree.
            mime.Recipients += recipient.Address;
            to += AddressText(recipient, message.HeaderCharSet);
        }

    // ContentEntity must come last: its own headers continue these, and its first empty line ends
    // the header block.
    mime.Bytes = Header("From", AddressText(from, message.HeaderCharSet)) +
                 Header("Reply-To", AddressText(CMailAddress::Parse(message.ReplyTo), message.HeaderCharSet)) +
                 Header("To", to.join(",\r\n ")) + Header("Subject", SubjectText(message)) +
                 Header("Date", QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1()) +
                 Header("Message-ID", MessageId(from.Address)) + Header("X-Mailer", OnOneLine(mailer).toLatin1()) +
                 Header("MIME-Version", "1.0") + ContentEntity(message);
    return mime;
}
