/*
 * Converts between day counts held in a double and calendar dates or clock times, by way of Qt's
 * Julian days. Decoding passes through `Split`, which rounds to the millisecond and may move on to
 * the next day; a value outside the calendar becomes an invalid `QDate` or zeros instead. Encoding
 * passes through the `TryEncode` functions, which the raising forms wrap. Days are cut towards
 * zero, so before day zero a later hour is a smaller number.
 */
#include "platform/runtime/DateTime.h"

#include "platform/runtime/Exception.h"

#include <QDateTime>
#include <cmath>

namespace {

constexpr int64_t JulianDayOfZero = 2415019;
constexpr int64_t MillisecondsPerDay = 86'400'000;
constexpr double FirstDay = -693593, LastDay = 2958465;

struct CDayAndTime {
    int64_t Day;
    int Milliseconds;
};

/// The value must lie in the calendar.
CDayAndTime Split(TDateTime value)
{
    // Cutting towards zero and taking the absolute fraction suits negative values: -1.25 is day -1
    // at 6:00, not day -2 at 18:00.
    const double day = std::trunc(value.Val);
    const int64_t time = std::llround(std::abs(value.Val - day) * MillisecondsPerDay);
    if (time < MillisecondsPerDay)
        return {static_cast<int64_t>(day), static_cast<int>(time)};
    // Less than half a millisecond before midnight the time rounds to a whole day, which would
    // read as hour 24, so the next day begins. The last day has no successor and stops at
    // 23:59:59.999.
    return day < LastDay ? CDayAndTime{static_cast<int64_t>(day) + 1, 0}
                         : CDayAndTime{static_cast<int64_t>(day), MillisecondsPerDay - 1};
}

QDate CalendarDay(TDateTime value)
{
    return IsCalendarDate(value) ? QDate::fromJulianDay(Split(value).Day + JulianDayOfZero) : QDate();
}

TDateTime FromCalendarDay(QDate date)
{
    return TDateTime(static_cast<double>(date.toJulianDay() - JulianDayOfZero));
}

TDateTime FromClockTime(QTime time)
{
    return TDateTime(static_cast<double>(time.msecsSinceStartOfDay()) / MillisecondsPerDay);
}

} // namespace

TDateTime Now()
{
    const QDateTime now = QDateTime::currentDateTime();
    return ComposeDateTime(FromCalendarDay(now.date()), FromClockTime(now.time()));
}

TDateTime Date()
{
    return FromCalendarDay(QDate::currentDate());
}

bool IsLeapYear(int year)
{
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DaysInAMonth(int year, int month)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return days[month - 1] + (month == 2 && IsLeapYear(year));
}

bool IsCalendarDate(TDateTime value)
{
    // The first day reaches down to `FirstDay - 1`, exclusive, because its time counts away from
    // zero: -693593.75 is 18:00 on that day.
    return value.Val > FirstDay - 1 && value.Val < LastDay + 1;
}

std::optional<TDateTime> TryEncodeDate(int year, int month, int day)
{
    // `DaysInAMonth` gives 0 for a month outside 1 to 12, so no day passes then.
    if (year < 1 || year > 9999 || day < 1 || day > DaysInAMonth(year, month))
        return {};
    return FromCalendarDay(QDate(year, month, day));
}

std::optional<TDateTime> TryEncodeTime(int hour, int minute, int second, int millisecond)
{
    if (!QTime::isValid(hour, minute, second, millisecond))
        return {};
    return FromClockTime(QTime(hour, minute, second, millisecond));
}

TDateTime EncodeDate(int year, int month, int day)
{
    if (const auto date = TryEncodeDate(year, month, day))
        return *date;
    throw EConvertError(TranslateMessage("Invalid argument to date encode"));
}

TDateTime EncodeTime(int hour, int minute, int second, int millisecond)
{
    if (const auto time = TryEncodeTime(hour, minute, second, millisecond))
        return *time;
    throw EConvertError(TranslateMessage("Invalid argument to time encode"));
}

TDateTime ComposeDateTime(TDateTime date, TDateTime time)
{
    const TDateTime day = DateOf(date);
    // Before day zero the time is subtracted: day -2 with 0.25 gives -2.25, which decodes to 6:00
    // on day -2.
    return day.Val < 0 ? day - TimeOf(time).Val : day + TimeOf(time).Val;
}

TDateParts DecodeDate(TDateTime value)
{
    TDateParts parts;
    CalendarDay(value).getDate(&parts.Year, &parts.Month, &parts.Day);
    return parts;
}

TTimeParts DecodeTime(TDateTime value)
{
    if (!IsCalendarDate(value))
        return {};
    const int time = Split(value).Milliseconds;
    return {time / 3'600'000, time / 60'000 % 60, time / 1000 % 60, time % 1000};
}

TDateTime DateOf(TDateTime value)
{
    return TDateTime(std::trunc(value.Val));
}

TDateTime TimeOf(TDateTime value)
{
    return TDateTime(std::abs(value.Val - std::trunc(value.Val)));
}

int DayOfWeek(TDateTime value)
{
    return DayOfTheWeek(value) % 7 + 1;
}

int DayOfTheWeek(TDateTime value)
{
    // An invalid date has weekday 0; lifting it to 1 keeps the result usable as an index into day
    // names.
    return std::max(CalendarDay(value).dayOfWeek(), 1);
}

TDateTime IncMonth(TDateTime value, int months)
{
    const TDateParts date = DecodeDate(value);
    // Counting months from year 0 carries over year ends: 31.1.2023 plus 1 gives 24277, so year
    // 2023, month 2, and the day drops to 28. Outside the calendar the target is 0, and
    // `EncodeDate` raises for year 0.
    const int64_t target = IsCalendarDate(value) ? int64_t{date.Year} * 12 + date.Month - 1 + months : 0;
    const int year = static_cast<int>(target / 12), month = static_cast<int>(target % 12) + 1;
    return ComposeDateTime(EncodeDate(year, month, std::min(date.Day, DaysInAMonth(year, month))), value);
}
