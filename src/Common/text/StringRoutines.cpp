#include "Common/text/StringRoutines.h"

namespace {

constexpr QChar Pilcrow = u'¶';

} // namespace

QString ReplaceAll(QString text, const QString& search, const QString& replacement)
{
    if (search.isEmpty())
        return text;
    if (replacement.size() >= search.size())
        return text.replace(search, replacement);
    for (qsizetype at = 0; (at = text.indexOf(search, at)) >= 0;) {
        text.replace(at, search.size(), replacement);
        at = std::max<qsizetype>(0, at - (search.size() - 1));
    }
    return text;
}

QString PadString(const QString& text, int width, QChar fill, int align)
{
    const qsizetype missing = width - text.size();
    if (missing <= 0)
        return text.left(std::max(width, 0));
    if (align < -1 || align > 1)
        return {};
    const qsizetype before = align < 0 ? missing : align == 0 ? missing / 2 : 0;
    return QString(before, fill) + text + QString(missing - before, fill);
}

QString PadStringIfShorter(const QString& text, int width, QChar fill, int align)
{
    return text.size() < width ? PadString(text, width, fill, align) : text;
}

void TextToSingleLine(QString& text)
{
    text.replace(u'\n', Pilcrow).remove(u'\r');
}

void SingleLineToText(QString& text)
{
    text.replace(Pilcrow, u'\n');
}
