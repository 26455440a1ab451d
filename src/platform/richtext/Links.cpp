/*
 * Turns a link's target, trimmed and with its prefix matched in either case, into a URL, which
 * reaches the desktop only when it is valid.
 */
#include "platform/richtext/Links.h"

#include <QDesktopServices>

QUrl LinkToUrl(const QString& target)
{
    const QString address = target.trimmed();
    if (address.startsWith("www.", Qt::CaseInsensitive))
        return QUrl("http://" + address);
    if (address.startsWith("ftp.", Qt::CaseInsensitive))
        return QUrl("ftp://" + address);
    return QUrl(address);
}

bool OpenLink(const QString& target)
{
    const QUrl url = LinkToUrl(target);
    return url.isValid() && QDesktopServices::openUrl(url);
}
