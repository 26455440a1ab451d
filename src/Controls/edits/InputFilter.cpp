/*
 * Decides whether a text suits a field's type and length, and flattens pasted text to one line.
 * The functions keep no state and work only on the strings they are given.
 */
#include "Controls/edits/InputFilter.h"

#include "platform/runtime/Numbers.h"

namespace {

bool ConsistsOf(const QString& text, QStringView characters)
{
    return std::all_of(text.begin(), text.end(), [&](QChar character) { return characters.contains(character); });
}

bool IsLineBreak(QChar character)
{
    return character == u'\r' || character == u'\n';
}

} // namespace

bool MatchesInputType(const QString& text, TEditInputType type)
{
    if (text.isEmpty() || text == "-")
        return true;
    switch (type) {
    case eitInteger:
        // The character test narrows what the conversion may accept, and the conversion then
        // refuses wrong orders such as "1-2".
        return ConsistsOf(text, u"-0123456789") && TryStrToInt(text);
    case eitDouble:
        return ConsistsOf(text, u".,-0123456789") && TryStrToFloat(text);
    case eitDigitsOnly:
        return ConsistsOf(text, u"0123456789");
    default:
        return true;
    }
}

bool KeepsMaxLength(const QString& candidate, const QString& current, int maxLength)
{
    return maxLength <= 0 || candidate.size() <= maxLength || candidate.size() < current.size();
}

QString PrepareClipboardText(const QString& text)
{
    QStringView rest = text;
    // A text of nothing but breaks, or an empty one, is not trimmed, since `front()` and `back()`
    // need a character to remain.
    if (!ConsistsOf(text, u"\r\n")) {
        while (IsLineBreak(rest.front()))
            rest = rest.sliced(1);
        while (IsLineBreak(rest.back()))
            rest.chop(1);
    }
    constexpr char16_t zeroWidthSpace = 0x200B;
    QString line;
    for (qsizetype i = 0; i < rest.size(); ++i) {
        const QChar character = rest[i];
        // Two different breaks in a row are one line end: "a\r\nb" gives one space, "a\n\nb" two.
        if (IsLineBreak(character) && i + 1 < rest.size() && IsLineBreak(rest[i + 1]) && rest[i + 1] != character)
            ++i;
        if (IsLineBreak(character) || character == u'\t' || character == QChar::Nbsp)
            line += u' ';
        else if (character != zeroWidthSpace)
            line += character;
    }
    return line;
}
