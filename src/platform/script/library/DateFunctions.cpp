/*
 * Registers the script functions that read the clock and that build dates and times or take them
 * apart, under `ctDate`. Functions with one result return it, while `DecodeDate` and `DecodeTime`
 * are procedures that hand several parts back through their `var` parameters. Both do so through
 * `PassBack`, which relies on the parts standing in the order of the declared parameters.
 */
#include "platform/script/library/Library.h"

namespace script {

namespace {

// Writes the parts into the parameters that follow the first one. For 29 February 2024,
// `SplitDate` passes 2024, 2 and 29, which land in parameters 1, 2 and 3.
Variant PassBack(TArguments a, std::initializer_list<int> parts)
{
    // Parameter 0 is the date that was taken apart, and it must stay as it is.
    int index = 1;
    for (const int part : parts)
        a.SetVParam(index++, part);
    // The callers are procedures, so the result is an empty value.
    return {};
}

Variant SplitDate(TArguments a)
{
    const TDateParts date = DecodeDate(a[0].ToDateTime());
    // The order must match `var Year, Month, Day` in the declaration, since parts are matched by
    // position alone.
    return PassBack(a, {date.Year, date.Month, date.Day});
}

Variant SplitTime(TArguments a)
{
    const TTimeParts time = DecodeTime(a[0].ToDateTime());
    // Four parts need four `var` parameters behind the date, in the order of the declaration.
    return PassBack(a, {time.Hour, time.Minute, time.Second, time.Millisecond});
}

} // namespace

void AddDateFunctions(TfsScript& engine)
{
    // `Time` takes the current moment and keeps its time of day, so it carries no date.
    AddFunctions(engine, "ctDate",
                 {
                     {"function Date: TDateTime", [](TArguments) -> Variant { return Date(); }},
                     {"function Time: TDateTime", [](TArguments) -> Variant { return TimeOf(Now()); }},
                     {"function Now: TDateTime", [](TArguments) -> Variant { return Now(); }},
                     {"function EncodeDate(Year, Month, Day: Integer): TDateTime",
                      [](TArguments a) -> Variant { return EncodeDate(a[0].ToInt(), a[1].ToInt(), a[2].ToInt()); }},
                     {"function EncodeTime(Hour, Min, Sec, MSec: Integer): TDateTime",
                      [](TArguments a) -> Variant {
                          return EncodeTime(a[0].ToInt(), a[1].ToInt(), a[2].ToInt(), a[3].ToInt());
                      }},
                     {"procedure DecodeDate(D: TDateTime; var Year, Month, Day: Integer)", SplitDate},
                     {"procedure DecodeTime(D: TDateTime; var Hour, Min, Sec, MSec: Integer)", SplitTime},
                     {"function YearOf(D: TDateTime): Integer",
                      [](TArguments a) -> Variant { return DecodeDate(a[0].ToDateTime()).Year; }},
                     {"function MonthOf(D: TDateTime): Integer",
                      [](TArguments a) -> Variant { return DecodeDate(a[0].ToDateTime()).Month; }},
                     {"function DayOf(D: TDateTime): Integer",
                      [](TArguments a) -> Variant { return DecodeDate(a[0].ToDateTime()).Day; }},
                     {"function DayOfWeek(D: TDateTime): Integer",
                      [](TArguments a) -> Variant { return DayOfWeek(a[0].ToDateTime()); }},
                     {"function IsLeapYear(Year: Integer): Boolean",
                      [](TArguments a) -> Variant { return IsLeapYear(a[0].ToInt()); }},
                     {"function DaysInMonth(Year, Month: Integer): Integer",
                      [](TArguments a) -> Variant { return DaysInAMonth(a[0].ToInt(), a[1].ToInt()); }},
                 });
}

} // namespace script
