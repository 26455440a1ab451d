/*
 * Turns a date value into text by walking a format from left to right and adding to one shared
 * `Result`. `Append` takes a quoted piece, a half-day marker, a run of one field letter or a
 * single other character at a time, and hands runs to `AppendField`. Fields that stand for a whole
 * format call `Append` again with a format from the settings, so their output lands in place. The
 * date and time parts are decoded once, before the walk.
 */
#include "platform/runtime/DateTime.h"

namespace {

/// The letters of a format are ASCII; lowering only those keeps the walk cheap.
char16_t LowerLetter(QChar ch)
{
    const char16_t code = ch.unicode();
    return code >= u'A' && code <= u'Z' ? code + (u'a' - u'A') : code;
}

bool IsFieldLetter(char16_t symbol)
{
    switch (symbol) {
    case 'c':
    case 'd':
    case 'm':
    case 'y':
    case 'h':
    case 'n':
    case 's':
    case 'z':
    case 't':
        return true;
    default:
        return false;
    }
}

/// Whether hours are counted in halves of the day: "am/pm" or "a/p" follows.
bool HasHalfOfDay(QStringView rest)
{
    // Both markers contain a slash, so a format without one is spared the slower searches that
    // ignore case.
    return rest.contains(u'/') &&
           (rest.contains(u"am/pm", Qt::CaseInsensitive) || rest.contains(u"a/p", Qt::CaseInsensitive));
}

class CDateTimeFormatter {
public:
    // The settings are held by reference and must outlive the formatter.
    CDateTimeFormatter(TDateTime value, const TFormatSettings& settings)
        : FValue(value), FDate(DecodeDate(value)), FTime(DecodeTime(value)), FSettings(settings)
    {
    }

    void Append(QStringView format)
    {
        // Tells minutes from months: in "hh:mm" the m follows an hour field and is read as n.
        // Separators and quoted text leave the flag alone, the next field sets it anew, and a
        // nested format starts with its own.
        bool afterHour = false;
        while (!format.isEmpty()) {
            const char16_t symbol = LowerLetter(format[0]);
            if (symbol == '"' || symbol == '\'')
                format = format.mid(AppendQuoted(format));
            else if (const qsizetype length = symbol == 'a' ? AppendHalfOfDay(format) : 0)
                format = format.mid(length);
            else if (IsFieldLetter(symbol)) {
                qsizetype count = 1;
                while (count < format.size() && LowerLetter(format[count]) == symbol)
                    ++count;
                // The run is cut off before the field is written, because an hour field searches
                // what follows it for a half-day marker.
                format = format.mid(count);
                AppendField(symbol == 'm' && afterHour && count <= 2 ? u'n' : symbol, count, format);
                afterHour = symbol == 'h';
            } else {
                Result += symbol == '/' ? FSettings.DateSeparator : symbol == ':' ? FSettings.TimeSeparator : format[0];
                format = format.mid(1);
            }
        }
    }

    QString Result;

private:
    qsizetype AppendQuoted(QStringView format)
    {
        // For "'at' h" the closing quote is at 3, so two characters are copied and four consumed.
        // Without a closing quote the rest of the format is copied, and the result is held to its
        // size.
        const qsizetype close = format.indexOf(format[0], 1);
        const qsizetype end = close < 0 ? format.size() : close;
        Result += format.mid(1, end - 1);
        return std::min(end + 1, format.size());
    }

    qsizetype AppendHalfOfDay(QStringView format)
    {
        for (const QStringView marker : {QStringView(u"am/pm"), QStringView(u"a/p")})
            if (format.startsWith(marker, Qt::CaseInsensitive)) {
                // The text comes from the format itself, which keeps its case: "AM/PM" has halves
                // of 2, so the afternoon takes two characters from index 3, and "a/p" takes one
                // from index 2.
                const qsizetype half = marker.size() / 2;
                Result += format.mid(FTime.Hour < 12 ? 0 : half + 1, half);
                return marker.size();
            }
        return 0;
    }

    void AppendField(char16_t symbol, qsizetype count, QStringView rest)
    {
        const int width = count > 1 ? 2 : 1;
        switch (symbol) {
        case 'd':
            return AppendDay(count);
        case 'm':
            return AppendMonth(count);
        case 'y':
            // One or two letters give the year within its century, 2024 as "24"; three or more
            // give four digits.
            return count <= 2 ? AppendNumber(FDate.Year % 100, 2) : AppendNumber(FDate.Year, 4);
        case 'h':
            // Maps 0 to 12, 12 to 12 and 13 to 1, so the half-day clock shows no hour 0.
            return AppendNumber(HasHalfOfDay(rest) ? (FTime.Hour + 11) % 12 + 1 : FTime.Hour, width);
        case 'n':
            return AppendNumber(FTime.Minute, width);
        case 's':
            return AppendNumber(FTime.Second, width);
        case 'z':
            return AppendNumber(FTime.Millisecond, count > 1 ? 3 : 1);
        case 't':
            return Append(count == 1 ? FSettings.ShortTimeFormat : FSettings.LongTimeFormat);
        default:
            Append(FSettings.ShortDateFormat);
            // Milliseconds don't count here: a time of 00:00:00.500 is still written as the date
            // alone.
            if (FTime.Hour || FTime.Minute || FTime.Second) {
                Result += u' ';
                Append(FSettings.LongTimeFormat);
            }
        }
    }

    void AppendDay(qsizetype count)
    {
        if (count <= 2)
            AppendNumber(FDate.Day, static_cast<int>(count));
        else if (count <= 4)
            Result += (count == 3 ? FSettings.ShortDayNames : FSettings.LongDayNames)[DayOfWeek(FValue) - 1];
        else
            Append(count == 5 ? FSettings.ShortDateFormat : FSettings.LongDateFormat);
    }

    void AppendMonth(qsizetype count)
    {
        // Outside the calendar the month is 0, which has no name, so a name field adds nothing
        // while a number field writes zeros.
        if (count <= 2)
            AppendNumber(FDate.Month, static_cast<int>(count));
        else if (FDate.Month > 0)
            Result += (count == 3 ? FSettings.ShortMonthNames : FSettings.LongMonthNames)[FDate.Month - 1];
    }

    void AppendNumber(int number, int width)
    {
        // Filled from the back until both the number and the width are used up: 7 at width 2 gives
        // "07", and 0 at width 1 gives "0". Four places suffice, as the largest number is a year
        // up to 9999.
        char16_t digits[4];
        int first = std::size(digits);
        for (; number > 0 || width > 0; number /= 10, --width)
            digits[--first] = u'0' + number % 10;
        Result += QStringView(digits + first, std::end(digits));
    }

    TDateTime FValue;
    TDateParts FDate;
    TTimeParts FTime;
    const TFormatSettings& FSettings;
};

} // namespace

QString FormatDateTime(const QString& format, TDateTime value, const TFormatSettings& settings)
{
    CDateTimeFormatter formatter(value, settings);
    formatter.Result.reserve(20);
    formatter.Append(format.isEmpty() ? QStringView(u"c") : QStringView(format));
    return formatter.Result;
}

QString DateToStr(TDateTime value)
{
    return FormatDateTime(FormatSettings().ShortDateFormat, value);
}

QString TimeToStr(TDateTime value)
{
    return FormatDateTime(FormatSettings().LongTimeFormat, value);
}

QString DateTimeToStr(TDateTime value)
{
    return FormatDateTime({}, value);
}
