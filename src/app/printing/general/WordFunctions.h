#pragma once

#include "platform/runtime/DateTime.h"

/// Values in Ukrainian words. What cannot be spelt (a magnitude of 10^15 or more, which includes the null number, or a
/// date outside the calendar) gives an empty text.

/// The ending that goes with the whole part of the value; `many` for what cannot be spelt.
QString ChooseNumberEndString(double value, const QString& one, const QString& few, const QString& many);
/// "два.05"
QString NumberInWords(double value, int gender);
/// "одна гривень 50 коп" and "1 грн 50 коп"; both give "-???? грн" for a negative sum.
QString MoneyInWords(double value);
QString MoneyToStr(double value);
QString DateInWords(TDateTime date);
