/*
 * Converts between a period of dates, its text and its row in the list of kinds. PeriodOfKind
 * turns a row and a year into dates, and KindOfPeriod finds a row for given dates. Both rely on
 * the row order of PeriodKindCaptions, so the captions and the kind constants must change
 * together.
 */
#include "params/editors/PeriodKinds.h"

#include "Common/localization/Localization.h"

namespace {

constexpr int FirstQuarterKind = 13;
constexpr int OneYearKind = 18;
constexpr int LongestMonthDays = 32;
constexpr int LongestQuarterDays = 93;
/// A date field holds nothing earlier.
constexpr int FirstYear = 1800;

std::optional<TDateTime> ReadBound(const QString& text)
{
    const std::optional<TDateTime> date = TryStrToDate(text);
    return date && DecodeDate(*date).Year >= FirstYear ? date : std::nullopt;
}

// The end is exclusive: year 2026, first month 1 and count 3 give 01.01.2026 to 01.04.2026.
CPeriod Months(int year, int firstMonth, int count)
{
    const TDateTime start = EncodeDate(year, firstMonth, 1);
    return {start, IncMonth(start, count)};
}

} // namespace

CPeriod CPeriod::Parse(const QString& text)
{
    // Without "&" the index is -1; left(-1) and mid(0) then both return the whole text, so one
    // date serves as both bounds.
    const qsizetype joint = text.indexOf(u'&');
    const std::optional<TDateTime> start = ReadBound(text.left(joint)), end = ReadBound(text.mid(joint + 1));
    return start && end ? CPeriod{*start, *end} : CPeriod{Date(), Date()};
}

QString CPeriod::ToText() const
{
    return FormatDateTime("dd.mm.yyyy", Start) + "&" + FormatDateTime("dd.mm.yyyy", End);
}

QStringList PeriodKindCaptions()
{
    // Rows 0 to 11 are months, 12 is a separator, 13 to 16 are quarters, 17 is a separator and 18
    // to 20 are years.
    QStringList captions = {"січень",  "лютий",    "березень", "квітень",  "травень", "червень", "липень",
                            "серпень", "вересень", "жовтень",  "листопад", "грудень", ""};
    for (const char* quarter : {"I", "II", "III", "IV"})
        captions += quarter + Localize(" квартал");
    return captions + QStringList{"", Localize("1 рік з"), Localize("2 роки з"), Localize("3 роки з")};
}

CPeriod PeriodOfKind(int kind, int year)
{
    if (kind >= OneYearKind)
        return Months(year, 1, 12 * (kind - OneYearKind + 1));
    // Kind 14 gives first month 3 * 1 + 1 = 4, the second quarter. The separator rows 12 and 17
    // are not periods, and callers must keep them out.
    if (kind >= FirstQuarterKind)
        return Months(year, 3 * (kind - FirstQuarterKind) + 1, 3);
    return Months(year, kind + 1, 1);
}

int KindOfPeriod(const CPeriod& period)
{
    const TDateParts start = DecodeDate(period.Start), end = DecodeDate(period.End);
    const int years = end.Year - start.Year;
    const auto days = static_cast<int>(period.End.Val - period.Start.Val);
    if (years >= 2)
        return OneYearKind + years - 1;
    if (days > LongestQuarterDays)
        return OneYearKind;

    // Months are counted from January of the first year; the period ends on or before the first day of `endMonth`.
    const int startMonth = start.Month - 1, quarter = startMonth / 3;
    // An end past the first day of a month counts that month as used. For 01.01.2026 to 31.01.2026
    // this is 0 + 1 = 1, and for an end on 01.02.2026 it is 1 + 0 = 1, so both are January. The
    // term 12 * years carries December over: 01.12.2025 to 01.01.2026 gives 12.
    const int endMonth = 12 * years + end.Month - 1 + (end.Day > 1);
    if (days <= LongestMonthDays)
        return endMonth <= startMonth + 1 ? startMonth : FirstQuarterKind + quarter;
    const bool threeWholeMonths = start.Day == 1 && end.Day == 1 && endMonth == startMonth + 3;
    return threeWholeMonths || endMonth <= 3 * (quarter + 1) ? FirstQuarterKind + quarter : OneYearKind;
}
