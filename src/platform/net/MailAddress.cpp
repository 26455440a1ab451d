/*
 * Splits an address field into name and address, refuses control characters and angle brackets in
 * the address, and then converts its domain to ASCII.
 */
#include "platform/net/MailAddress.h"

#include "platform/net/CurlHandle.h"
#include "platform/runtime/Text.h"

#include <QUrl>

namespace {

// Strips one pair of equal quotes; a lone quote character stays as it is.
QString Unquoted(const QString& name)
{
    if (name.size() < 2 || name.front() != name.back() || (name[0] != u'"' && name[0] != u'\''))
        return name;
    return name.mid(1, name.size() - 2).replace("\\\"", "\"");
}

QString WithAsciiDomain(const QString& address)
{
    const qsizetype at = address.lastIndexOf(u'@');
    const QString domain = address.mid(at + 1);
    // UTF-8 needs more bytes than UTF-16 has units only if some character is not ASCII.
    const bool international = at >= 0 && domain.toUtf8().size() != domain.size();
    const QByteArray ascii = international ? QUrl::toAce(domain) : QByteArray();
    // toAce gives nothing for a domain it cannot convert; the address then stays as typed.
    return ascii.isEmpty() ? address : address.left(at + 1) + ascii;
}

bool IsDangerous(QChar symbol)
{
    return symbol < u' ' || symbol == u'<' || symbol == u'>';
}

} // namespace

CMailAddress CMailAddress::Parse(const QString& field)
{
    const QString text = Trim(field);
    // Without a closing bracket at the end, the whole text counts as the address.
    const qsizetype open = text.endsWith(u'>') ? text.lastIndexOf(u'<') : -1;
    const QString address = open < 0 ? text : Trim(text.mid(open + 1).chopped(1));
    if (std::any_of(address.begin(), address.end(), IsDangerous))
        throw ENetworkError(TranslateMessage("Invalid e-mail address: %1").arg(address.simplified()));
    return {open < 0 ? QString() : Unquoted(Trim(text.left(open))), WithAsciiDomain(address)};
}
