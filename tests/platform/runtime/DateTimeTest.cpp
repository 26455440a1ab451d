/*
 * Checks the conversions between dates, texts and a TDateTime, which holds days since 30.12.1899
 * with the time of day as the fraction. Bad input shows up in two ways: EncodeDate and IncMonth
 * throw, while TryStrToDateTime returns no value.
 */
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Exception.h"
#include "support/main/Testing.h"

#include <cfloat>

TEST(DateTime, CountsDaysFromItsOrigin)
{
    EXPECT_EQ(EncodeDate(1899, 12, 30).Val, 0);
    EXPECT_EQ(EncodeDate(2000, 1, 1).Val, 36526);
    // Before the origin the fraction still counts forward within the day: -1.25 is day -1 plus a
    // quarter of a day, or 6:00. The next value lies microseconds before midnight and rounds into
    // the following day, where a time of zero is left out.
    EXPECT_EQ(DateTimeToStr(TDateTime(-1.25)), "29.12.1899 6:00:00");
    EXPECT_EQ(DateTimeToStr(TDateTime(36526.9999999999)), "02.01.2000");
    EXPECT_EQ(DateToStr(TDateTime(DBL_MAX)), "00.00.0000");
    EXPECT_EQ(DayOfWeek(EncodeDate(2026, 12, 27)), 1);
    EXPECT_THROW(EncodeDate(1900, 2, 29), EConvertError);
}

TEST(DateTime, MonthsEndWhereTheyEnd)
{
    // A day the target month lacks is cut to its last day, and the time is kept.
    EXPECT_EQ(DateTimeToStr(IncMonth(EncodeDate(2024, 1, 31) + 0.5, 1)), "29.02.2024 12:00:00");
    EXPECT_EQ(DateToStr(IncMonth(EncodeDate(2024, 1, 31), -14)), "30.11.2022");
    EXPECT_THROW(IncMonth(EncodeDate(2024, 1, 31), INT_MIN), EConvertError);
    EXPECT_THROW(IncMonth(TDateTime(DBL_MAX), 100), EConvertError);
}

TEST(DateTime, FormatsItsFields)
{
    const TDateTime value = ComposeDateTime(EncodeDate(2026, 3, 5), EncodeTime(14, 7, 9, 30));
    // The letters mm mean minutes after an hour and the month elsewhere, so "d/m/yy h:mm" gives 3
    // and then 07. A quote left open runs to the end of the format.
    const std::pair<QString, QString> cases[] = {{"hh:nn:ss.zzz", "14:07:09.030"},
                                                 {"d/m/yy h:mm", "5.3.26 14:07"},
                                                 {"YYYY-MM-DD", "2026-03-05"},
                                                 {"dddd, mmmm 'day' \"h", "четвер, березень day h"},
                                                 {"h AM/PM", "2 PM"},
                                                 {"hh a/p", "02 p"},
                                                 {"c", "05.03.2026 14:07:09"}};
    for (const auto& [format, expected] : cases)
        EXPECT_EQ(FormatDateTime(format, value), expected);
}

TEST(DateTime, ReadsWhatUsersType)
{
    // An empty expectation stands for no value. A time alone falls on the origin day, and a
    // two-digit year 26 is read as 2026.
    const std::pair<QString, QString> cases[] = {{"1.2.2026", "01.02.2026"},
                                                 {" 01.02.26 9:05 ", "01.02.2026 9:05:00"},
                                                 {"10:30", "30.12.1899 10:30:00"},
                                                 {"31.02.2026", ""},
                                                 {"1.2.", ""},
                                                 {"1.2.2026 25:00", ""},
                                                 {"", ""}};
    for (const auto& [text, expected] : cases) {
        const auto value = TryStrToDateTime(text);
        EXPECT_EQ(value ? DateTimeToStr(*value) : "", expected) << text;
    }
}
