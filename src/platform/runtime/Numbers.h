#pragma once

#include "platform/runtime/FormatSettings.h"

#include <cstdint>
#include <optional>

/// Numbers to text and back. The functions without "Try" or "Def" raise `EConvertError` for a bad text.

QString IntToStr(int64_t value);
/// Room for the longest text of an `int64_t`.
constexpr int MaxIntegerDigits = 20;
/// Writes the text of `IntToStr` into `out`, which has room for `MaxIntegerDigits`, and gives its length.
int WriteIntDigits(int64_t value, char16_t* out);
/// Upper case, padded with zeros.
QString IntToHex(uint64_t value, int digits);

/// Leading blanks, a sign, then decimal digits or "$" or "0x" and hexadecimal ones, which may fill the sign bit.
std::optional<int> TryStrToInt(QStringView text);
std::optional<int64_t> TryStrToInt64(QStringView text);
int StrToInt(QStringView text);
int64_t StrToInt64(QStringView text);
int StrToIntDef(QStringView text, int fallback);

/// Blanks around the number and an exponent are allowed; thousand separators are not.
std::optional<double> TryStrToFloat(QStringView text, const TFormatSettings& settings = FormatSettings());
double StrToFloat(QStringView text, const TFormatSettings& settings = FormatSettings());
double StrToFloatDef(QStringView text, double fallback, const TFormatSettings& settings = FormatSettings());

enum TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };

/// The shortest form with up to 15 significant digits: "0,1", "1E20".
QString FloatToStr(double value, const TFormatSettings& settings = FormatSettings());
/// `precision` counts significant digits; `digits` counts decimals, or exponent digits in the first two formats.
/// Halves of the decimal value round away from zero.
QString FloatToStrF(double value, TFloatFormat format, int precision, int digits,
                    const TFormatSettings& settings = FormatSettings());
/// A picture of "0", "#", ".", "," (thousands), "E+0" and quoted text; up to three sections
/// "positive;negative;zero". An empty picture is `FloatToStr`.
QString FormatFloat(const QString& picture, double value, const TFormatSettings& settings = FormatSettings());

/// Both raise `ERangeError` for what no 64-bit integer holds.
int64_t RoundHalfEven(double value);
int64_t Trunc(double value);
/// value * numerator / denominator in 64 bits, halves away from zero; -1 for a zero denominator or an overflow.
int MulDiv(int value, int numerator, int denominator);
