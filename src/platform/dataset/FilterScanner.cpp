/*
 * Cuts a filter expression into signs, words, constants and names for a parser that asks for one
 * piece at a time. The readers share FPosition; TakeSign and TakeKeyword move it past a piece only
 * on a match, so a caller can try one alternative after another. A constant that begins but cannot
 * be read raises an error.
 */
#include "platform/dataset/FilterScanner.h"

#include "platform/dataset/DatabaseError.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"

QStringView CFilterScanner::Rest()
{
    // Skipping moves FPosition itself, so the callers can add the length of a piece to it
    // directly.
    while (FPosition < FText.size() && FText[FPosition].isSpace())
        ++FPosition;
    return QStringView(FText).sliced(FPosition);
}

QStringView CFilterScanner::NextWord()
{
    const QStringView rest = Rest();
    const auto end = std::find_if(rest.begin(), rest.end(), [](QChar c) { return !c.isLetterOrNumber() && c != u'_'; });
    return rest.first(end - rest.begin());
}

bool CFilterScanner::AtEnd()
{
    return Rest().isEmpty();
}

bool CFilterScanner::TakeSign(QStringView sign)
{
    if (!Rest().startsWith(sign))
        return false;
    FPosition += sign.size();
    return true;
}

bool CFilterScanner::TakeKeyword(QStringView keyword)
{
    // Comparing the whole word keeps "or" from matching the start of "Order".
    if (!SameText(NextWord(), keyword))
        return false;
    FPosition += keyword.size();
    return true;
}

std::optional<Variant> CFilterScanner::TakeConstant()
{
    if (TakeSign(u"'"))
        return TakeQuotedText();
    if (TakeKeyword(u"true"))
        return true;
    if (TakeKeyword(u"false"))
        return false;
    const QStringView rest = Rest();
    if (!rest.isEmpty() && (rest[0].isDigit() || rest[0] == u'-'))
        return TakeNumber();
    return std::nullopt;
}

QString CFilterScanner::TakeQuotedText()
{
    QString text;
    for (;;) {
        const qsizetype quote = FText.indexOf(u'\'', FPosition);
        if (quote < 0)
            Fail();
        text += QStringView(FText).sliced(FPosition, quote - FPosition);
        FPosition = quote + 1;
        // A doubled quote stands for one quote: 'it''s' yields it's, in two rounds.
        if (FPosition == FText.size() || FText[FPosition] != u'\'')
            return text;
        text += FText[FPosition++];
    }
}

Variant CFilterScanner::TakeNumber()
{
    const QStringView rest = Rest();
    const auto end = std::find_if(rest.begin() + 1, rest.end(), [](QChar c) { return !c.isDigit() && c != u'.'; });
    const QStringView number = rest.first(end - rest.begin());
    const auto real = TryStrToFloat(number, InvariantFormatSettings());
    if (!real)
        Fail();
    FPosition += number.size();
    // 5 becomes an integer, 5.0 a floating value.
    const auto integer = TryStrToInt64(number);
    return integer ? Variant(*integer) : Variant(*real);
}

std::optional<QString> CFilterScanner::TakeName()
{
    const bool bracketed = TakeSign(u"[");
    // Inside brackets the name runs to the next "]", spaces included. A missing "]" gives -1 and
    // "[]" gives 0, and both mean no name.
    const qsizetype length = bracketed ? Rest().indexOf(u']') : NextWord().size();
    if (length <= 0)
        return std::nullopt;
    const QString name = FText.mid(FPosition, length);
    FPosition += length + (bracketed ? 1 : 0);
    return name;
}

void CFilterScanner::Fail() const
{
    DatabaseError(
        TranslateMessage("Invalid filter expression at position %1: %2").arg(QString::number(FPosition + 1), FText));
}
