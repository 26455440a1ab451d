/*
 * Does month arithmetic on calendar dates and spells dates out with localized month names. Month
 * numbers run from 1 to 12, and the helpers answer others with zero or an empty text.
 */
#include "Common/DateRoutines.h"

#include "Common/localization/Localization.h"

namespace {

bool IsMonth(int month)
{
    return month >= 1 && month <= 12;
}

} // namespace

int DaysInMonth(int month, int year)
{
    return IsMonth(month) ? DaysInAMonth(year, month) : 0;
}

void AddMonthsYMD(int& year, int& month, int& day, int months)
{
    const qint64 fromJanuary = qint64(month) - 1 + months;
    // The remainder is made non-negative for steps back: January minus 2 gives -2, then index 10,
    // so November of the year before.
    const int monthIndex = int((fromJanuary % 12 + 12) % 12);
    year += int((fromJanuary - monthIndex) / 12);
    month = monthIndex + 1;
    // 31 January plus one month becomes the last day of February.
    day = std::min(day, DaysInMonth(month, year));
}

TDateTime DateAddMonths(TDateTime date, int months)
{
    auto [year, month, day] = DecodeDate(date);
    AddMonthsYMD(year, month, day, months);
    // Any time of day in the argument is dropped.
    return EncodeDate(year, month, day);
}

QString MonthNameGenitive(int month)
{
    constexpr const char* Names[] = {"січня", "лютого", "березня", "квітня", "травня",    "червня",
                                     "липня", "серпня", "вересня", "жовтня", "листопада", "грудня"};
    return IsMonth(month) ? Localize(Names[month - 1]) : QString();
}

QString DateToLongText(TDateTime date)
{
    const auto [year, month, day] = DecodeDate(date);
    return QString::asprintf("%02d ", day) + MonthNameGenitive(month) + QString::asprintf(" %04d", year) + " р.";
}
