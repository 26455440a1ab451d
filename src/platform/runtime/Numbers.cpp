/*
 * Parses and writes integers and floats, and rounds with range checks. Each parser has a core that
 * reports failure as an empty optional; the raising and "Def" functions wrap it, so accepted
 * syntax is decided in one place. Integer texts of both widths go through `ParseInteger`, and both
 * rounding functions end in `ToInt64Checked`.
 */
#include "platform/runtime/Numbers.h"

#include "platform/runtime/Exception.h"

#include <charconv>
#include <cmath>

namespace {

// Advances `text` past the prefix only on a match, so calls can be chained to consume optional
// parts in order.
bool SkipPrefix(QStringView& text, QStringView prefix)
{
    const bool found = text.startsWith(prefix, Qt::CaseInsensitive);
    if (found)
        text = text.mid(prefix.size());
    return found;
}

// The magnitude is read unsigned and the sign applied last, so the lowest value, whose magnitude
// has no positive counterpart, still parses.
template <class Integer>
std::optional<Integer> ParseInteger(QStringView text)
{
    using Unsigned = std::make_unsigned_t<Integer>;
    while (SkipPrefix(text, u" ")) {
    }
    const bool negative = SkipPrefix(text, u"-");
    if (!negative)
        SkipPrefix(text, u"+");
    const bool hexadecimal = SkipPrefix(text, u"$") || SkipPrefix(text, u"0x");

    const QByteArray digits = text.toLatin1();
    Unsigned magnitude = 0;
    const auto [end, error] = std::from_chars(digits.begin(), digits.end(), magnitude, hexadecimal ? 16 : 10);
    // The end check rejects trailing characters, as in "12a"; an empty digit part or one too large
    // for the type sets `error`.
    if (error != std::errc() || end != digits.end())
        return {};
    // The negative side reaches one further: for `int`, "2147483648" fails but "-2147483648"
    // passes. Hexadecimal skips this check, so "$FFFFFFFF" gives -1.
    if (!hexadecimal && magnitude > Unsigned(std::numeric_limits<Integer>::max()) + negative)
        return {};
    return static_cast<Integer>(negative ? 0 - magnitude : magnitude);
}

template <class Integer>
Integer ParseIntegerOrRaise(QStringView text)
{
    if (const auto value = ParseInteger<Integer>(text))
        return *value;
    throw EConvertError(TranslateMessage("'%1' is not a valid integer value").arg(text));
}

int64_t ToInt64Checked(double whole)
{
    // Written as a negated range test so that NaN, for which each comparison is false, also
    // raises. The upper bound is exclusive because 2^63 itself does not fit.
    if (!(whole >= -0x1p63 && whole < 0x1p63))
        throw ERangeError(TranslateMessage("Invalid floating point operation"));
    return static_cast<int64_t>(whole);
}

} // namespace

int WriteIntDigits(int64_t value, char16_t* out)
{
    char digits[MaxIntegerDigits];
    const auto length = static_cast<int>(std::to_chars(digits, std::end(digits), value).ptr - digits);
    std::copy_n(digits, length, out);
    return length;
}

QString IntToStr(int64_t value)
{
    // The digits go straight into the text: a general Latin-1 conversion costs more than writing them.
    char16_t digits[MaxIntegerDigits];
    return QString(reinterpret_cast<const QChar*>(digits), WriteIntDigits(value, digits));
}

QString IntToHex(uint64_t value, int digits)
{
    // Padding never cuts: 10 with 4 digits gives "000A", while 0x12345 keeps its five.
    return QString::number(value, 16).toUpper().rightJustified(digits, u'0');
}

std::optional<int> TryStrToInt(QStringView text)
{
    return ParseInteger<int>(text);
}

std::optional<int64_t> TryStrToInt64(QStringView text)
{
    return ParseInteger<int64_t>(text);
}

int StrToInt(QStringView text)
{
    return ParseIntegerOrRaise<int>(text);
}

int64_t StrToInt64(QStringView text)
{
    return ParseIntegerOrRaise<int64_t>(text);
}

int StrToIntDef(QStringView text, int fallback)
{
    return TryStrToInt(text).value_or(fallback);
}

std::optional<double> TryStrToFloat(QStringView text, const TFormatSettings& settings)
{
    text = text.trimmed();
    // `std::from_chars` takes no leading plus, so it is removed here. "+-5" keeps its plus and is
    // therefore rejected instead of being read as -5.
    if (!text.startsWith(u"+-"))
        SkipPrefix(text, u"+");
    std::string plain;
    for (const QChar symbol : text) {
        // The character list also keeps out "inf" and "nan", which `std::from_chars` would accept,
        // and a "." when the separator is something else.
        if (symbol != settings.DecimalSeparator && !QStringView(u"0123456789+-eE").contains(symbol))
            return {};
        plain += symbol == settings.DecimalSeparator ? '.' : symbol.toLatin1();
    }
    double value = 0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (error != std::errc() || end != plain.data() + plain.size())
        return {};
    return value;
}

double StrToFloat(QStringView text, const TFormatSettings& settings)
{
    if (const auto value = TryStrToFloat(text, settings))
        return *value;
    throw EConvertError(TranslateMessage("'%1' is not a valid floating point value").arg(text));
}

double StrToFloatDef(QStringView text, double fallback, const TFormatSettings& settings)
{
    return TryStrToFloat(text, settings).value_or(fallback);
}

int64_t RoundHalfEven(double value)
{
    // `std::nearbyint` follows the current rounding mode; in the default one 2.5 gives 2 and 3.5
    // gives 4.
    return ToInt64Checked(std::nearbyint(value));
}

int64_t Trunc(double value)
{
    return ToInt64Checked(std::trunc(value));
}

int MulDiv(int value, int numerator, int denominator)
{
    if (denominator == 0)
        return -1;
    // The divisor is widened before `std::abs`, since the lowest `int` has no positive `int`
    // counterpart.
    const int64_t product = int64_t{value} * numerator, divisor = std::abs(int64_t{denominator});
    // Adding half the divisor rounds the magnitude: 5 * 1 / 2 becomes (5 + 1) / 2 = 3, and -5
    // gives -3 once the sign is restored.
    const int64_t magnitude = (std::abs(product) + divisor / 2) / divisor;
    if (magnitude > std::numeric_limits<int>::max())
        return -1;
    return static_cast<int>((product < 0) != (denominator < 0) ? -magnitude : magnitude);
}
