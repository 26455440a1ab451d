#pragma once

#include "platform/runtime/FormatSettings.h"

#include <optional>
#include <type_traits>

/// Days since 30.12.1899; the fraction is the time of day (also before that day, where it counts away from zero).
/// Any double fits, so the largest one can stand for "no date". Reads as a double, which gives comparisons and
/// differences.
class TDateTime {
public:
    constexpr TDateTime() = default;
    constexpr explicit TDateTime(double days) : Val(days) {}
    constexpr operator double() const { return Val; }

    template <class Days, class = std::enable_if_t<std::is_arithmetic_v<Days>>>
    constexpr TDateTime operator+(Days days) const
    {
        return TDateTime(Val + days);
    }
    template <class Days, class = std::enable_if_t<std::is_arithmetic_v<Days>>>
    constexpr TDateTime operator-(Days days) const
    {
        return TDateTime(Val - days);
    }

    double Val = 0;
};

struct TDateParts {
    int Year = 0, Month = 0, Day = 0;
};

struct TTimeParts {
    int Hour = 0, Minute = 0, Second = 0, Millisecond = 0;
};

TDateTime Now();
/// Today, without the time.
TDateTime Date();

bool IsLeapYear(int year);
int DaysInAMonth(int year, int month);
/// Whether the value lies in the years 1 to 9999.
bool IsCalendarDate(TDateTime value);

std::optional<TDateTime> TryEncodeDate(int year, int month, int day);
std::optional<TDateTime> TryEncodeTime(int hour, int minute, int second, int millisecond = 0);
/// Both raise `EConvertError` for what is no date or time.
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int millisecond = 0);
TDateTime ComposeDateTime(TDateTime date, TDateTime time);
/// Both round to the millisecond, and give zeros for a value outside the calendar.
TDateParts DecodeDate(TDateTime value);
TTimeParts DecodeTime(TDateTime value);

TDateTime DateOf(TDateTime value);
TDateTime TimeOf(TDateTime value);
/// 1 is Sunday.
int DayOfWeek(TDateTime value);
/// 1 is Monday.
int DayOfTheWeek(TDateTime value);
/// Keeps the time; a day that the month lacks becomes its last. Raises `EConvertError` outside the calendar.
TDateTime IncMonth(TDateTime value, int months);

/// Fields d to dddddd, m to mmmm, yy, yyyy, h, hh, n, nn (m and mm after an hour), s, ss, z, zzz, t, tt, c, am/pm;
/// "/" and ":" are the separators; quoted text is copied. An empty format is "c".
QString FormatDateTime(const QString& format, TDateTime value, const TFormatSettings& settings = FormatSettings());
QString DateToStr(TDateTime value);
QString TimeToStr(TDateTime value);
/// The date, and the time unless it is midnight.
QString DateTimeToStr(TDateTime value);

/// Day and month, then the year or none (this year). A two-digit year lies within fifty years of today.
std::optional<TDateTime> TryStrToDate(const QString& text);
std::optional<TDateTime> TryStrToTime(const QString& text);
/// A date, a time, or both.
std::optional<TDateTime> TryStrToDateTime(const QString& text);
/// These raise `EConvertError`.
TDateTime StrToDate(const QString& text);
TDateTime StrToTime(const QString& text);
TDateTime StrToDateTime(const QString& text);
