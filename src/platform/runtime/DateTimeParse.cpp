/*
 * Reads dates and times from user text with a scanner that moves forward over a view of it.
 * `ScanDate` and `ScanTime` take numbers joined by the separators of the current settings and
 * leave the range checks to the `TryEncode` functions. The public functions then require the end
 * of the text, so trailing characters make the input invalid. The raising forms wrap the optional
 * ones.
 */
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Exception.h"

namespace {

// `Digits` tells a missing number from a real zero, and "24" from "0024" when a year is read.
struct CNumber {
    int Value = 0, Digits = 0;
};

class CScanner {
public:
    explicit CScanner(QStringView text) : FRest(text) {}

    bool AtEnd()
    {
        SkipBlanks();
        return FRest.isEmpty();
    }

    /// Up to `most` numbers joined by the separator; none when a separator is followed by no number.
    std::vector<CNumber> Numbers(QChar separator, size_t most)
    {
        // The separator is not looked for after the last permitted number, so what follows a full
        // date stays for the time.
        std::vector<CNumber> numbers;
        do {
            numbers.push_back(Number());
            if (numbers.back().Digits == 0)
                return {};
        } while (numbers.size() < most && Skip(separator));
        return numbers;
    }

    bool Skip(QChar symbol)
    {
        SkipBlanks();
        const bool found = FRest.startsWith(symbol);
        FRest = FRest.mid(found);
        return found;
    }

    CNumber Number()
    {
        SkipBlanks();
        CNumber number;
        // Five digits at most keep the value below 100000, clear of overflow. A sixth digit stays
        // in the text and makes the later checks fail.
        for (; number.Digits < 5 && !FRest.isEmpty() && FRest[0] >= u'0' && FRest[0] <= u'9'; FRest = FRest.mid(1))
            number = {number.Value * 10 + FRest[0].digitValue(), number.Digits + 1};
        return number;
    }

private:
    void SkipBlanks()
    {
        while (FRest.startsWith(u' '))
            FRest = FRest.mid(1);
    }

    QStringView FRest;
};

int FullYear(CNumber year, int thisYear)
{
    if (year.Digits > 2)
        return year.Value;
    // With 2024 as this year the window is 1974 to 2073: 74 gives 1974, while 73 gives 1973, which
    // is too early and becomes 2073.
    const int earliest = thisYear - 50;
    const int inItsCentury = earliest / 100 * 100 + year.Value;
    return inItsCentury < earliest ? inItsCentury + 100 : inItsCentury;
}

std::optional<TDateTime> ScanDate(CScanner& scanner)
{
    const auto parts = scanner.Numbers(FormatSettings().DateSeparator, 3);
    if (parts.size() < 2)
        return {};
    const int thisYear = DecodeDate(Date()).Year;
    // A date without a year is checked against this year, so 29 February passes in leap years
    // alone.
    return TryEncodeDate(parts.size() == 3 ? FullYear(parts[2], thisYear) : thisYear, parts[1].Value, parts[0].Value);
}

std::optional<TDateTime> ScanTime(CScanner& scanner)
{
    auto parts = scanner.Numbers(FormatSettings().TimeSeparator, 3);
    if (parts.empty())
        return {};
    // Must be decided before the resize below, which makes the size 3 in any case. In "10:30.5"
    // the seconds are missing, so the point is left over and the text is refused.
    const bool hasFraction = parts.size() == 3 && (scanner.Skip(u',') || scanner.Skip(u'.'));
    const int millisecond = hasFraction ? scanner.Number().Value : 0;
    // Missing minutes and seconds become zero, so "10" reads as 10:00:00.
    parts.resize(3);
    return TryEncodeTime(parts[0].Value, parts[1].Value, parts[2].Value, millisecond);
}

TDateTime ValueOrRaise(std::optional<TDateTime> value, const char* message, const QString& text)
{
    if (!value)
        throw EConvertError(TranslateMessage(message).arg(text));
    return *value;
}

} // namespace

std::optional<TDateTime> TryStrToDate(const QString& text)
{
    CScanner scanner(text);
    const auto date = ScanDate(scanner);
    return scanner.AtEnd() ? date : std::nullopt;
}

std::optional<TDateTime> TryStrToTime(const QString& text)
{
    CScanner scanner(text);
    const auto time = ScanTime(scanner);
    return scanner.AtEnd() ? time : std::nullopt;
}

std::optional<TDateTime> TryStrToDateTime(const QString& text)
{
    CScanner scanner(text);
    const auto date = ScanDate(scanner);
    // The scanner has already moved, so the time is read from the whole text afresh. This also
    // covers a time whose numbers were taken for an impossible date, as when both separators are
    // the same.
    if (!date)
        return TryStrToTime(text);
    if (scanner.AtEnd())
        return date;
    const auto time = ScanTime(scanner);
    if (!time || !scanner.AtEnd())
        return {};
    return ComposeDateTime(*date, *time);
}

TDateTime StrToDate(const QString& text)
{
    return ValueOrRaise(TryStrToDate(text), "'%1' is not a valid date", text);
}

TDateTime StrToTime(const QString& text)
{
    return ValueOrRaise(TryStrToTime(text), "'%1' is not a valid time", text);
}

TDateTime StrToDateTime(const QString& text)
{
    return ValueOrRaise(TryStrToDateTime(text), "'%1' is not a valid date and time", text);
}
