/*
 * Holds a decimal as an integer and a count of decimals, and converts it from text, to a double
 * and back to text without passing through binary fractions on the way. Zero loses its minus sign
 * in both conversions out.
 */
#include "platform/runtime/Decimal.h"

#include <charconv>
#include <utility>

std::optional<TDecimal> TDecimal::Parse(std::string_view text)
{
    constexpr int mostDecimals = 28;
    TDecimal value;
    value.Negative = text.starts_with('-');
    text.remove_prefix(value.Negative || text.starts_with('+'));

    bool inFraction = false, full = false, anyDigit = false;
    for (const char symbol : text) {
        // The first point switches to the fraction; a second one falls through to the digit test
        // and is refused.
        if (symbol == '.' && !std::exchange(inFraction, true))
            continue;
        if (symbol < '0' || symbol > '9')
            return {};
        anyDigit = true;
        uint64_t longer = 0;
        // Once a digit doesn't fit, `full` stays set, since taking a later, smaller digit would
        // put it in the wrong place. "12.5" ends as mantissa 125 and scale 1.
        full = full || value.Scale == mostDecimals || __builtin_mul_overflow(value.Mantissa, 10, &longer) ||
               __builtin_add_overflow(longer, symbol - '0', &longer);
        if (full && !inFraction)
            return {};
        if (!full) {
            value.Mantissa = longer;
            value.Scale += inFraction;
        }
    }
    return anyDigit ? std::optional(value) : std::nullopt;
}

double TDecimal::ToDouble() const
{
    // Read as text, which rounds once; a division could round twice.
    char text[32];
    // A mantissa of 125 with scale 1 is written as "125e-1". The largest mantissa has 20 digits,
    // so the exponent still fits.
    char* end = std::to_chars(text, text + 20, Mantissa).ptr;
    *end++ = 'e';
    end = std::to_chars(end, std::end(text), -int{Scale}).ptr;
    double magnitude = 0;
    std::from_chars(text, end, magnitude);
    return Negative && Mantissa ? -magnitude : magnitude;
}

QString TDecimal::ToString(QChar decimalSeparator) const
{
    uint64_t mantissa = Mantissa;
    int scale = Scale;
    for (; scale > 0 && mantissa % 10 == 0; --scale)
        mantissa /= 10;
    // Padding leaves a digit before the separator: mantissa 5 with scale 2 becomes "005", then
    // "0.05".
    QString text = QString::number(mantissa).rightJustified(scale + 1, u'0');
    if (scale > 0)
        text.insert(text.size() - scale, decimalSeparator);
    return Negative && mantissa ? u'-' + text : text;
}
