/*
 * Compares a script call's arguments one by one with the text of a pattern. The helpers consume
 * the pattern from the left through a shared `rest` view and skip the blanks behind each token, so
 * the next one starts at a visible character.
 */
#include "app/printing/values/CallPattern.h"

#include "platform/runtime/Text.h"
#include "platform/script/Items.h"

namespace {

bool IsBlank(QChar character)
{
    return character == u' ' || character == u'\t' || character == QChar::Nbsp;
}

void SkipBlanks(QStringView& rest)
{
    while (!rest.isEmpty() && IsBlank(rest.front()))
        rest = rest.mid(1);
}

/// Passes the text and the blanks after it, if `rest` begins with it.
bool Take(QStringView& rest, QStringView text)
{
    if (!rest.startsWith(text, Qt::CaseInsensitive))
        return false;
    rest = rest.mid(text.size());
    SkipBlanks(rest);
    return true;
}

/// `rest` begins with the opening quote. Nothing when the closing one is missing.
std::optional<QString> TakeQuoted(QStringView& rest)
{
    QString text;
    for (qsizetype i = 1; i < rest.size(); text += rest[i++]) {
        // A doubled quote stands for one quote in the text: `"a""b"` reads as a"b. The inner `++i`
        // moves to the second quote, which the loop step then appends.
        if (rest[i] == u'"' && !rest.mid(++i).startsWith(u'"')) {
            rest = rest.mid(i);
            SkipBlanks(rest);
            return text;
        }
    }
    return std::nullopt;
}

QStringView TakeUpToComma(QStringView& rest)
{
    QStringView text = rest.contains(u',') ? rest.left(rest.indexOf(u',')) : rest;
    rest = rest.mid(text.size());
    while (!text.isEmpty() && IsBlank(text.back()))
        text.chop(1);
    return text;
}

bool TakeMatching(QStringView& rest, const Variant& argument)
{
    if (Take(rest, u"*"))
        return true;
    if (Take(rest, u"NULL"))
        return argument.IsNull();
    // Null, Unassigned and arrays have no literal form, so only the two tests above can accept
    // them.
    if (argument.IsNullOrEmpty() || argument.IsArray() || argument.Type() == varUnknown)
        return false;
    if (rest.startsWith(u'"'))
        return TakeQuoted(rest) == argument.ToString();
    // Compared as text and not as numbers: `01` does not fit the argument 1.
    const QStringView text = TakeUpToComma(rest);
    return argument.Type() == varBoolean ? SameText(text, argument.ToString()) : text == argument.ToString();
}

} // namespace

bool MatchesCallPattern(QStringView pattern, const TfsMethodHelper& caller)
{
    SkipBlanks(pattern);
    if (pattern.isEmpty())
        return caller.GetCount() == 0;
    if (!Take(pattern, u"("))
        return false;
    if (pattern.startsWith(u')'))
        return caller.GetCount() == 0;
    if (!pattern.endsWith(u')'))
        return false;
    pattern.chop(1);
    // For `(1, *)` and the arguments 1 and 7, the first round takes `1` and the comma, the second
    // takes `*` and empties the pattern at the last argument, so it fits. A third argument would
    // make it fail.
    for (int index = 0; index < caller.GetCount() && TakeMatching(pattern, caller[index]); ++index) {
        if (pattern.isEmpty())
            return index + 1 == caller.GetCount();
        if (!Take(pattern, u","))
            break;
    }
    return false;
}
