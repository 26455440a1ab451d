#include "app/reference/news/NewsLinks.h"

#include "Common/localization/Localization.h"
#include "platform/runtime/Numbers.h"
#include "platform/ui/DesktopOpening.h"

#include <algorithm>

bool IsUrlLink(const QString& target)
{
    static constexpr const char* prefixes[] = {"HTTP://", "FTP://",  "FILE://", "GOPHER://", "HTTPS://", "MAILTO:",
                                               "NEWS:",   "TELNET:", "WAIS:",   "WWW.",      "FTP."};
    return std::any_of(std::begin(prefixes), std::end(prefixes),
                       [&](const char* prefix) { return target.startsWith(prefix, Qt::CaseInsensitive); });
}

QString PercentEncodeLink(const QString& target)
{
    QString encoded;
    for (QChar character : target) {
        const char16_t code = character.unicode();
        encoded += code < 32 || (code >= 121 && code <= 255) ? '%' + IntToHex(code, 2) : QString(character);
    }
    return encoded;
}

void OpenNewsLink(const QString& target)
{
    if (!IsUrlLink(target))
        return;
    // The message names the address as the text showed it; an address that starts "www." or "ftp." is opened with
    // the scheme of its name.
    OpenWithDesktopOrSay(PercentEncodeLink(target),
                         Localize("Не знайшлося програми, яка відкрила б посилання:\n") + target);
}
