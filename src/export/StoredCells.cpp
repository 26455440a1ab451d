/*
 * Converts the text that the server stored for a cell into the bytes of its display text, without
 * going through a typed value. The constructor settles once per column which conversion applies,
 * and Append then runs it for each cell. Numbers are split into digits and a point position,
 * rounded and laid out again; dates are checked and their digits rearranged. Each of these two
 * checks its input completely before it appends, so a refusal leaves the output untouched and the
 * caller can take another way.
 */
#include "export/StoredCells.h"

#include "platform/dataset/Field.h"
#include "platform/runtime/Encoding.h"
#include "platform/runtime/FormatSettings.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

/// The digits that a double keeps; FormatFloat rounds to them first.
constexpr int DoubleDigits = 15;
/// From this many places before the point on, FormatFloat writes a number without its picture.
constexpr int PlainTextPlaces = 19;
/// DECIMAL has at most 65 digits.
constexpr size_t MaxStoredDigits = 80;

const QString DateFormat = "dd.mm.yyyy";
const QString DateTimeFormat = "dd.mm.yyyy hh:nn:ss";

// True for an empty text as well, so callers check for emptiness or length themselves.
bool AllDigits(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char symbol) { return symbol >= '0' && symbol <= '9'; });
}

char AnsiOf(QChar character)
{
    return ToAnsi(QStringView(&character, 1)).front();
}

/// Significant decimal digits and the place of the point among them: 0.05 is "5" with the point at -1.
struct CDecimalDigits {
    // Not terminated; only the first Count entries are set.
    char Digits[MaxStoredDigits];
    int Count = 0;
    int Point = 0;

    // Places on either side of the stored digits read as zero, so a caller may ask for leading or
    // trailing places without checking the range.
    char At(int index) const { return index >= 0 && index < Count ? Digits[index] : '0'; }

    /// Rounds half away from zero, as FormatFloat does on the digits of a double.
    void KeepDigits(int count)
    {
        // The deciding digit has to be read before Count is cut, since At gives '0' beyond it.
        const bool up = At(count) >= '5';
        // The count asked for can be negative: 0.0004 is "4" with the point at -3, so two decimals
        // ask for -1 digits. Nothing is kept then and the number becomes zero.
        Count = std::clamp(count, 0, Count);
        // Rounding up turns trailing nines into zeros, which are not stored. 9.996 at two decimals
        // loses all three nines, becomes "1" with the point moved from 1 to 2, and is written as
        // 10.00. Without a carry the loop drops trailing zeros instead.
        while (Count > 0 && Digits[Count - 1] == (up ? '9' : '0'))
            --Count;
        if (up && Count == 0) {
            Digits[Count++] = '1';
            ++Point;
        } else if (up)
            ++Digits[Count - 1];
        // Zero has one form, no digits and the point at 0, which the sign test in AppendNumber
        // relies on.
        if (Count == 0)
            Point = 0;
    }
};

/// Of a text such as "-1234.50"; false for anything else.
bool ReadDecimal(std::string_view whole, CDecimalDigits& number)
{
    // The sign is the caller's business. Digits are required on both sides of a point, so ".5" and
    // "5." are refused.
    const size_t point = whole.find('.');
    std::string_view fraction = point == std::string_view::npos ? std::string_view() : whole.substr(point + 1);
    whole = whole.substr(0, point);
    if (whole.empty() || !AllDigits(whole) ||
        (point != std::string_view::npos && (fraction.empty() || !AllDigits(fraction))))
        return false;
    // Keeps the copy below within Digits; leading and trailing zeros count here too.
    if (whole.size() + fraction.size() > MaxStoredDigits)
        return false;
    while (!whole.empty() && whole.front() == '0')
        whole.remove_prefix(1);
    // Taken after the leading zeros are gone but before trailing ones are, so "1200" becomes "12"
    // with the point at 4.
    number.Point = int(whole.size());
    if (whole.empty()) {
        // Each zero right after the point moves it one place left: "0.05" goes from 0 to -1 and
        // keeps only "5".
        for (; !fraction.empty() && fraction.front() == '0'; fraction.remove_prefix(1))
            --number.Point;
    }
    while (!fraction.empty() && fraction.back() == '0')
        fraction.remove_suffix(1);
    // Zeros at the end of the whole part can go only when no fraction digit follows; in "100.5"
    // they are significant.
    if (fraction.empty()) {
        while (!whole.empty() && whole.back() == '0')
            whole.remove_suffix(1);
    }
    number.Count = int(whole.size() + fraction.size());
    std::copy(fraction.begin(), fraction.end(), std::copy(whole.begin(), whole.end(), number.Digits));
    if (number.Count == 0)
        number.Point = 0;
    return true;
}

int TwoDigits(std::string_view text, size_t at)
{
    return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

} // namespace

// Any early return or unknown format leaves FKind at None, so IsUsable is false and cells are not
// written this way. A field with an OnGetText handler is left out because the handler may give a
// text of its own.
CStoredCellWriter::CStoredCellWriter(const TField* field, bool memoWhole)
{
    if (!field || field->OnGetText || field->GetValueKind() == TValueKind::Bytes)
        return;
    const QString& format = field->GetDisplayFormat();
    switch (field->GetDataType()) {
    case ftString:
    case ftWideString:
        FKind = Text;
        break;
    case ftMemo:
    case ftWideMemo:
        FKind = memoWhole ? Text : None;
        break;
    case ftSmallint:
    case ftInteger:
    case ftLargeint:
    case ftBCD: {
        // The pictures of a grouped or plain number with a fixed count of decimals.
        static const QRegularExpression picture("^(,?)0(?:\\.(0+))?$");
        // ",0.00" gives grouping and two decimals, "0" gives neither; a picture with anything else
        // in it does not match.
        const QRegularExpressionMatch match = picture.match(format);
        if (match.hasMatch()) {
            FKind = Number;
            FGrouped = !match.captured(1).isEmpty();
            FDecimals = int(match.captured(2).size());
        }
        break;
    }
    case ftDate:
        FKind = format == DateFormat ? Date : None;
        break;
    case ftDateTime:
        FKind = format == DateTimeFormat ? DateTime : None;
        break;
    default:
        break;
    }
    // The separators are converted once here, so a later change of the settings does not reach an
    // existing writer.
    const TFormatSettings& settings = FormatSettings();
    FThousandSeparator = AnsiOf(settings.ThousandSeparator);
    FDecimalSeparator = AnsiOf(settings.DecimalSeparator);
    FTimeSeparator = AnsiOf(settings.TimeSeparator);
}

// A view without data is a null value and adds nothing, which still counts as success. An empty
// text with data goes on to the conversion of its kind, and numbers and dates refuse it.
bool CStoredCellWriter::Append(QByteArray& bytes, std::string_view stored) const
{
    // Null.
    if (!stored.data())
        return true;
    switch (FKind) {
    case Text:
        return AppendAnsiOfUtf8(bytes, stored);
    case Number:
        return AppendNumber(bytes, stored);
    case Date:
    case DateTime:
        return AppendDateTime(bytes, stored);
    default:
        return false;
    }
}

bool CStoredCellWriter::AppendNumber(QByteArray& bytes, std::string_view stored) const
{
    const bool negative = stored.starts_with('-');
    CDecimalDigits number;
    // Beyond these limits the display text would come from a rounded double or without the
    // picture. Count excludes outer zeros, so "1000000" has one digit.
    if (!ReadDecimal(stored.substr(negative), number) || number.Count > DoubleDigits || number.Point >= PlainTextPlaces)
        return false;
    number.KeepDigits(number.Point + FDecimals);
    // Tested after rounding, so "-0.004" at two decimals is written as "0.00" without a sign.
    if (negative && number.Count > 0)
        bytes += '-';
    // At least one digit goes before the point: 0.05 has its point at -1 and still gets a "0".
    // When grouped, 1234567 gets separators after 1 and after 4, where 7 and 4 places were
    // unwritten.
    for (int unwritten = std::max(number.Point, 1); unwritten > 0; --unwritten) {
        bytes += number.At(number.Point - unwritten);
        if (FGrouped && unwritten > 1 && unwritten % 3 == 1)
            bytes += FThousandSeparator;
    }
    if (FDecimals > 0)
        bytes += FDecimalSeparator;
    // For 0.05 this reads places -1 and 0, giving "05".
    for (int decimal = 0; decimal < FDecimals; ++decimal)
        bytes += number.At(number.Point + decimal);
    return true;
}

/// "2024-03-05" as "05.03.2024", "2024-03-05 07:08:09" as "05.03.2024 07:08:09".
bool CStoredCellWriter::AppendDateTime(QByteArray& bytes, std::string_view stored) const
{
    constexpr size_t dateLength = 10, dateTimeLength = 19;
    const size_t length = FKind == Date ? dateLength : dateTimeLength;
    // The size is compared first, which makes the fixed indexes below valid. It also refuses
    // fractions of a second, as they make the text longer than 19.
    if (stored.size() != length || stored[4] != '-' || stored[7] != '-' || !AllDigits(stored.substr(0, 4)) ||
        !AllDigits(stored.substr(5, 2)) || !AllDigits(stored.substr(8, 2)))
        return false;
    const int year = TwoDigits(stored, 0) * 100 + TwoDigits(stored, 2);
    // Digits alone do not make a date, so the parts are tried as one; the encoded result is not
    // used.
    if (!TryEncodeDate(year, TwoDigits(stored, 5), TwoDigits(stored, 8)))
        return false;
    if (FKind == DateTime) {
        if (stored[10] != ' ' || stored[13] != ':' || stored[16] != ':' || !AllDigits(stored.substr(11, 2)) ||
            !AllDigits(stored.substr(14, 2)) || !AllDigits(stored.substr(17, 2)))
            return false;
        if (TwoDigits(stored, 11) > 23 || TwoDigits(stored, 14) > 59 || TwoDigits(stored, 17) > 59)
            return false;
    }
    // Nothing is appended before both the date and the time have passed their checks.
    const char date[] = {stored[8], stored[9], '.',       stored[5], stored[6],
                         '.',       stored[0], stored[1], stored[2], stored[3]};
    bytes.append(date, sizeof date);
    if (FKind == DateTime) {
        const char time[] = {' ',        stored[11],     stored[12], FTimeSeparator, stored[14],
                             stored[15], FTimeSeparator, stored[17], stored[18]};
        bytes.append(time, sizeof time);
    }
    return true;
}
