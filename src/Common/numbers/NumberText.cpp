#include "Common/numbers/NumberText.h"

#include "Common/numbers/NumericRoutines.h"
#include "platform/runtime/Numbers.h"

#include <charconv>

namespace {

constexpr int MaxDecimals = 18;

QString WithOwnSeparator(QString text)
{
    const auto separator = std::ranges::find_if(text, [](QChar ch) { return ch == u',' || ch == u'.'; });
    if (separator != text.end())
        *separator = FormatSettings().DecimalSeparator;
    return text;
}

/// Walks the decimals of a value until what is left of it drowns in the error of its binary form.
class CDecimalWalk {
public:
    CDecimalWalk(double value, double error) : FValue(value), FError(error) {}

    bool HasDigit() const { return Fraction() >= FError && std::ceil(FValue) - FValue > FError; }
    void Next()
    {
        FValue = 10 * Fraction();
        FError *= 10;
    }

private:
    double Fraction() const { return FValue - std::floor(FValue); }

    double FValue;
    double FError;
};

int WithCarriedDigits(double magnitude, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    CDecimalWalk walk(magnitude * scale, (nextval(magnitude) - magnitude) * 10 * scale);
    for (; walk.HasDigit() && decimals < MaxDecimals; walk.Next())
        ++decimals;
    return decimals;
}

int WithoutTrailingZeros(double value, int decimals)
{
    auto digits = qint64(std::floor((value - std::floor(value)) * std::pow(10.0, decimals) + 0.5));
    for (; decimals > 0 && digits % 10 == 0; digits /= 10)
        --decimals;
    return decimals;
}

} // namespace

double str_ToDouble(const QString& text)
{
    return StrToFloat(WithOwnSeparator(text));
}

double str_ToDoubleDef(const QString& text, double def)
{
    return StrToFloatDef(WithOwnSeparator(text), def);
}

unsigned str_CountDoublePrecDigit(double value, unsigned maxDigits)
{
    const double magnitude = std::abs(value);
    const double step = nextval(magnitude) - magnitude;
    if (!(step > 0 && step <= 0.5))
        return 0;

    const unsigned limit = std::max(maxDigits, unsigned(-std::log10(step)));
    unsigned digits = 0;
    for (CDecimalWalk walk(magnitude, 10 * step); digits < limit && walk.HasDigit(); walk.Next())
        ++digits;
    return digits;
}

QString str_FromDouble(double value, int decimals, unsigned flags)
{
    const int asked = decimals < 0 || decimals > MaxDecimals ? MaxDecimals : decimals;
    int used = flags & AddCarriedDigits ? WithCarriedDigits(std::abs(value), asked) : asked;
    if ((flags & DropTrailingZeros) && used == asked && std::isfinite(value))
        used = WithoutTrailingZeros(value, used);
    return FloatToStrFixed(value, used);
}

QString FloatToStrFixed(double value, int decimals)
{
    // No double has more digits than these on either side of the point.
    constexpr int MostWholeDigits = 309, MostDecimals = 1074, DefaultDecimals = 6;
    char text[MostWholeDigits + MostDecimals + 2];
    const auto result = std::to_chars(text, std::end(text), value, std::chars_format::fixed,
                                      decimals < 0 ? DefaultDecimals : std::min(decimals, MostDecimals));
    return QString::fromLatin1(text, result.ptr - text);
}

QString FloatToStrTrimmed(double value, int precision, bool emptyForZero)
{
    if (emptyForZero && value == 0)
        return {};
    QString text = FloatToStrFixed(value, precision);
    if (precision > 0) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    return text;
}
