#include "Common/text/Encodings.h"

#include "Common/localization/Localization.h"
#include "Common/text/Cyrillic.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/Text.h"

namespace {

constexpr std::string_view Base64Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr QStringView EscapeLetters = u"abfnrtv\\'\"";
constexpr QStringView EscapedCharacters = u"\a\b\f\n\r\t\v\\'\"";

bool IsBase64Space(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r';
}

unsigned Base64Digit(char ch, char pad)
{
    if (const size_t digit = Base64Alphabet.find(ch); digit != Base64Alphabet.npos)
        return unsigned(digit);
    if (ch != '=' && (pad == 0 || ch != pad))
        throw EConvertError(Localize("Error decode text from Base64 - incorrect symbol"));
    return 0;
}

/// -1 for what is no digit of the base.
int DigitValue(char16_t ch, int base)
{
    const char16_t lower = ch | 0x20;
    const int value = ch >= u'0' && ch <= u'9' ? ch - u'0' : lower >= u'a' && lower <= u'f' ? lower - u'a' + 10 : -1;
    return value < base ? value : -1;
}

/// Takes up to `maxDigits` digits from the front of `rest`; the number is cut to 16 bits.
QChar TakeCode(QStringView& rest, int base, qsizetype maxDigits)
{
    char16_t code = 0;
    for (; maxDigits > 0 && !rest.isEmpty() && DigitValue(rest[0].unicode(), base) >= 0; --maxDigits) {
        code = char16_t(code * base + DigitValue(rest[0].unicode(), base));
        rest = rest.sliced(1);
    }
    return code;
}

/// Takes what follows a backslash from the front of `rest`.
QChar TakeEscape(QStringView& rest)
{
    const QChar first = rest[0];
    if (DigitValue(first.unicode(), 8) >= 0)
        return TakeCode(rest, 8, 3);
    rest = rest.sliced(1);
    if ((first == u'x' || first == u'u') && !rest.isEmpty() && DigitValue(rest[0].unicode(), 16) >= 0)
        return TakeCode(rest, 16, first == u'u' ? 4 : rest.size());
    const qsizetype letter = EscapeLetters.indexOf(first);
    return letter < 0 ? first : EscapedCharacters[letter];
}

QString NumericEscape(QChar ch)
{
    return QString::asprintf(ch.unicode() < 0x80 ? "\\%03o" : "\\u%04X", unsigned(ch.unicode()));
}

} // namespace

QByteArray str_ToBase64(QByteArrayView data, char pad)
{
    QByteArray text;
    for (qsizetype start = 0; start < data.size(); start += 3) {
        const qsizetype count = std::min<qsizetype>(3, data.size() - start);
        unsigned bits = 0;
        for (int i = 0; i < 3; ++i)
            bits = bits << 8 | (i < count ? std::uint8_t(data[start + i]) : 0);
        for (int i = 0; i <= count; ++i)
            text += Base64Alphabet[bits >> (18 - 6 * i) & 0x3F];
        if (pad != 0)
            text.append(3 - count, pad);
    }
    return text;
}

TByteString str_FromBase64(QByteArrayView text, char pad)
{
    QByteArray digits = text.toByteArray();
    digits.removeIf(IsBase64Space);
    QByteArray bytes;
    for (qsizetype start = 0; start < digits.size(); start += 4) {
        unsigned bits = 0;
        for (qsizetype i = start; i < start + 4; ++i)
            bits = bits << 6 | (i < digits.size() ? Base64Digit(digits[i], pad) : 0);
        bytes.append(char(bits >> 16)).append(char(bits >> 8)).append(char(bits));
    }
    // Each character that pads the last group, or is missing from it, stands for a filler byte.
    qsizetype fillers = -digits.size() & 3;
    for (; pad != 0 && digits.endsWith(pad); digits.chop(1))
        ++fillers;
    bytes.chop(fillers);
    return bytes;
}

QByteArray str_FromQuotedPrintable(QByteArrayView text)
{
    const auto at = [&](qsizetype i) { return i < text.size() ? char16_t(std::uint8_t(text[i])) : u'\0'; };
    QByteArray bytes;
    for (qsizetype i = 0; i < text.size();) {
        const char ch = text[i++];
        if (ch != '=') {
            bytes += ch;
        } else if (DigitValue(at(i), 16) >= 0 && DigitValue(at(i + 1), 16) >= 0) {
            bytes += char(DigitValue(at(i), 16) * 16 + DigitValue(at(i + 1), 16));
            i += 2;
        } else {
            i += at(i) == u'\r';
            i += at(i) == u'\n';
        }
    }
    return bytes;
}

QString str_ToCStyle(const QString& text, const QString& special)
{
    QString escaped;
    for (const QChar ch : text) {
        const qsizetype letter = EscapedCharacters.indexOf(ch);
        if (special.contains(ch) || (letter < 0 && ch.unicode() < 0x20))
            escaped += NumericEscape(ch);
        else if (letter >= 0)
            escaped.append(u'\\').append(EscapeLetters[letter]);
        else
            escaped += ch;
    }
    return escaped;
}

QString str_FromCStyle(const QString& text)
{
    if (!text.contains(u'\\'))
        return text;
    QString plain;
    for (QStringView rest = text; !rest.isEmpty();) {
        const QChar ch = rest[0];
        rest = rest.sliced(1);
        plain += ch == u'\\' && !rest.isEmpty() ? TakeEscape(rest) : ch;
    }
    return plain;
}

QString str_UnquoteCStyle(const QString& text)
{
    const bool quoted = text.size() >= 2 && text.startsWith(u'"') && text.endsWith(u'"');
    return quoted ? str_FromCStyle(text.mid(1, text.size() - 2)) : text;
}

QString str_UnquoteCStyle(const QChar*& cur)
{
    if (*cur != u'"')
        return {};
    const QChar* first = ++cur;
    while (!cur->isNull() && *cur != u'"')
        cur += *cur == u'\\' && !cur[1].isNull() ? 2 : 1;
    return str_FromCStyle(QString(first, cur - first));
}

QString str_QuoteIfNeed(const QString& text, const QString& quoteChars, bool cStyle)
{
    if (std::ranges::find_first_of(text, quoteChars) == text.end())
        return text;
    const QChar quote = quoteChars.front();
    return cStyle ? quote + str_ToCStyle(text, quoteChars) + quote : QuotedStr(text, quote);
}

QString str_Transliterate(const QString& text)
{
    constexpr QStringView Letters = u"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯЇЄЁІҐ";
    static const QStringList spellings =
        QString("A B V G D E Zh Z I J K L M N O P R S T U F H C Ch Sh Sch w Y q E Ju Ja Ji Je Jo I G").split(u' ');

    QString latin;
    for (const QChar ch : text) {
        const qsizetype letter = Letters.indexOf(UpperCharCyr(ch));
        if (letter >= 0)
            latin += ch == Letters[letter] ? spellings[letter] : spellings[letter].toLower();
        else
            latin += ch.unicode() <= 0x7F ? ch : u'?';
    }
    return latin;
}
