#include "app/printing/general/WordFunctions.h"

#include "Common/DateRoutines.h"
#include "Common/localization/Localization.h"
#include "Common/text/NumberWords.h"
#include "platform/runtime/Text.h"

namespace {

bool CanBeSpelt(double value)
{
    return std::abs(value) < 1e15;
}

struct CHundredths {
    qint64 Whole;
    QString TwoDigits;
};

/// Halves go up, and a fraction that rounds to one is carried.
CHundredths SplitHundredths(double magnitude)
{
    const double whole = std::floor(magnitude);
    const int hundredths = static_cast<int>(std::floor((magnitude - whole) * 100 + 0.5));
    return {static_cast<qint64>(whole) + hundredths / 100, QString::number(hundredths % 100).rightJustified(2, u'0')};
}

QString MoneyText(double value, QString (*spellHryvnias)(qint64))
{
    const double rounded = std::floor(value * 100 + 0.5) / 100;
    if (rounded < 0)
        return "-???? " + Localize("грн");
    if (!CanBeSpelt(rounded))
        return {};
    const auto [hryvnias, kopecks] = SplitHundredths(rounded);
    return Trim(spellHryvnias(hryvnias) + ' ' + kopecks + ' ' + Localize("коп"));
}

} // namespace

QString ChooseNumberEndString(double value, const QString& one, const QString& few, const QString& many)
{
    return CanBeSpelt(value) ? ChoosePluralForm(static_cast<qint64>(std::abs(value)), one, few, many) : many;
}

QString NumberInWords(double value, int gender)
{
    if (!CanBeSpelt(value))
        return {};
    const auto [whole, hundredths] = SplitHundredths(std::abs(value));
    const QString words =
        value < 0 && whole == 0 ? Localize("мінус") : NumberToWords(value < 0 ? -whole : whole, gender);
    return Trim(value == std::floor(value) ? words : words + '.' + hundredths);
}

QString MoneyInWords(double value)
{
    return MoneyText(value, MoneyToWords);
}

QString MoneyToStr(double value)
{
    return MoneyText(value,
                     [](qint64 hryvnias) -> QString { return QString::number(hryvnias) + ' ' + Localize("грн"); });
}

QString DateInWords(TDateTime date)
{
    return IsCalendarDate(date) ? DateToLongText(date) : QString();
}
