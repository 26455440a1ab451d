#pragma once

#include <QString>

/// Read a number whose decimal separator is "," or "."; str_ToDouble raises EConvertError for other texts.
double str_ToDouble(const QString& text);
double str_ToDoubleDef(const QString& text, double def);

/// How many digits after the point the value really carries.
unsigned str_CountDoublePrecDigit(double value, unsigned maxDigits);

constexpr unsigned AddCarriedDigits = 1;
constexpr unsigned DropTrailingZeros = 2;
/// The value with "." and `decimals` digits (18 when not in 0-18), or as many as the flags make of them.
QString str_FromDouble(double value, int decimals, unsigned flags = 0);

/// The value with "." and exactly `decimals` digits.
QString FloatToStrFixed(double value, int decimals);
/// The value with "." and at most `precision` digits, without trailing zeros.
QString FloatToStrTrimmed(double value, int precision, bool emptyForZero = false);
