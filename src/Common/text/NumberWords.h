#pragma once

#include <QString>

/// The form that goes with a count: 1 and 21 take `one`, 2-4 and 22 take `few`, 0 and 5-20 take `many`.
QString ChoosePluralForm(qint64 count, const QString& one, const QString& few, const QString& many);

enum TGender { GenderMasculine, GenderFeminine, GenderNeuter };

/// The number in Ukrainian words; empty for 0. From 10^15 on it comes in digits.
QString NumberToWords(qint64 number, int gender);
/// The number in words and "гривень".
QString MoneyToWords(qint64 amount);
