#include "params/TextScanning.h"

#include "Common/text/Cyrillic.h"
#include "Common/text/ParseUtils.h"

qsizetype SkipBlanks(QStringView text, qsizetype position)
{
    while (position < text.size() && IsWhiteSpaceChar(text[position]))
        ++position;
    return position;
}

qsizetype FindUnquoted(QStringView text, qsizetype position, QStringView characters)
{
    for (; position < text.size(); ++position) {
        const QChar ch = text[position];
        if (characters.contains(ch))
            return position;
        // A doubled quote closes the section and opens it again, which comes to the same.
        if (IsQuoteChar(ch) && (position = text.indexOf(ch, position + 1)) < 0)
            break;
    }
    return text.size();
}

QString ReadAsciiIdentifier(QStringView text, qsizetype& position)
{
    const qsizetype start = position;
    for (; position < text.size(); ++position) {
        const QChar ch = text[position];
        if (!IsLatLetter(ch) && ch != u'_' && !(IsDigitChar(ch) && position > start))
            break;
    }
    return text.mid(start, position - start).toString();
}

bool ReadToClosingQuote(QStringView text, qsizetype& position, QChar quote, QString& value)
{
    while (position < text.size()) {
        const QChar ch = text[position++];
        if (ch == quote) {
            if (CharAt(text, position) != quote)
                return true;
            ++position;
        }
        value += ch;
    }
    return false;
}

QString ExtractQuoted(const QString& text)
{
    if (!IsQuoteChar(CharAt(text, 0)))
        return text;
    QString value;
    qsizetype position = 1;
    ReadToClosingQuote(text, position, text[0], value);
    return value;
}
