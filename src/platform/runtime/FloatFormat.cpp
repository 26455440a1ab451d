/*
 * Turns doubles into text by way of decimal digits. `CDigits` reduces a value to at most fifteen
 * digits and the position of the separator; rounding and layout then work on those digits and not
 * on the double. `FloatToStrF` lays them out plainly or with an exponent. `FormatFloat` parses a
 * picture into sections, picks one by sign, rounds for it, and lets `FillPicture` walk its items.
 * Parsed pictures are cached for each thread.
 */
#include "platform/runtime/Numbers.h"

#include <array>
#include <charconv>
#include <cmath>

namespace {

constexpr int DoubleDigits = 15;

/// A number as decimal digits, so that 2.675 rounds as it reads and not as its binary neighbour.
class CDigits {
public:
    CDigits(double value, int precision) : FNegative(value < 0)
    {
        char text[40];
        // Of a normal number, the shortest text that reads back is the fifteen-digit one whenever it is no longer,
        // and much cheaper to find. A denormal has fewer digits of its own.
        char* end = std::to_chars(text, std::end(text), std::abs(value), std::chars_format::scientific).ptr;
        char* mark = std::find(text, end, 'e');
        const bool normal = std::isnormal(value) || value == 0;
        // 0.1 + 0.2 needs seventeen digits, 3.0000000000000004e-01; printed again with fifteen it
        // is 3.00000000000000e-01, whose zeros `KeepDigits` drops.
        if (!normal || std::count_if(text, mark, [](char symbol) { return symbol != '.'; }) > DoubleDigits) {
            end = std::to_chars(text, std::end(text), std::abs(value), std::chars_format::scientific, DoubleDigits - 1)
                      .ptr;
            mark = std::find(text, end, 'e');
        }
        *end = 0;
        std::remove_copy(text, mark, std::back_inserter(FDigits), '.');
        // The value is 0.ddd times ten to the power `Point`: 123.45 prints as 1.2345e+02, so
        // `Point` is 3, while 0.01 gives -1.
        Point = std::atoi(mark + 1) + 1;
        KeepDigits(precision);
    }

    /// Rounds half away from zero.
    void KeepDigits(int count)
    {
        // The deciding digit is read before the cut removes it: 2.675 kept to three digits sees
        // the 5 and turns 267 into 268. Nines fall away as the carry runs left, so 999.5 kept to
        // three digits becomes a single 1, with `Point` raised from 3 to 4. A count of 0 can still
        // round up; a negative one gives zero.
        const bool up = At(count) >= u'5';
        FDigits.resize(std::clamp(count, 0, Count()));
        while (!FDigits.empty() && FDigits.back() == (up ? '9' : '0'))
            FDigits.pop_back();
        if (up && FDigits.empty()) {
            FDigits.push_back('1');
            ++Point;
        } else if (up)
            ++FDigits.back();
        if (IsZero())
            Point = 0;
    }
    void KeepDecimals(int decimals) { KeepDigits(Point + decimals); }

    bool IsZero() const { return FDigits.empty(); }
    // A value that rounds away loses its sign: -0.004 to two decimals is 0,00.
    bool IsNegative() const { return FNegative && !IsZero(); }
    int Count() const { return static_cast<int>(FDigits.size()); }
    QChar At(int index) const { return QLatin1Char(index >= 0 && index < Count() ? FDigits[index] : '0'); }

    /// How many digits stand before the decimal separator.
    int Point;

private:
    std::string FDigits;
    bool FNegative;
};

QString PlainText(const CDigits& digits, int decimals, bool grouped, const TFormatSettings& settings)
{
    QString text;
    text.reserve(24);
    if (digits.IsNegative())
        text += u'-';
    // `place` counts whole digits down to 1, so 1234 gets its separator after place 4. A number
    // below 1 still writes one 0, since place 1 then lies before its digits.
    for (int place = std::max(digits.Point, 1); place > 0; --place) {
        text += digits.At(digits.Point - place);
        if (grouped && place > 1 && place % 3 == 1)
            text += settings.ThousandSeparator;
    }
    if (decimals > 0)
        text += settings.DecimalSeparator;
    for (int decimal = 0; decimal < decimals; ++decimal)
        text += digits.At(digits.Point + decimal);
    return text;
}

QString ExponentText(int exponent, int width, bool plusSign)
{
    return (exponent < 0 ? "-" : plusSign ? "+" : "") + IntToStr(std::abs(exponent)).rightJustified(width, u'0');
}

QString ScientificText(CDigits digits, int decimals, int width, bool plusSign, const TFormatSettings& settings)
{
    // Taken before `Point` changes: 1234.5 has `Point` 4, hence exponent 3 and the text 1,2345E3.
    const int exponent = digits.IsZero() ? 0 : digits.Point - 1;
    digits.Point = 1;
    return PlainText(digits, decimals, false, settings) + u'E' + ExponentText(exponent, std::min(width, 4), plusSign);
}

QString GeneralText(const CDigits& digits, int precision, int exponentWidth, const TFormatSettings& settings)
{
    // 0.00001 has `Point` -4 and stays plain; 0.000001 has -5 and becomes 1E-6. At precision 15,
    // 1E15 is the first power of ten written this way.
    if (digits.Point > precision || digits.Point < -4)
        return ScientificText(digits, digits.Count() - 1, exponentWidth, false, settings);
    return PlainText(digits, digits.Count() - digits.Point, false, settings);
}

/// One section of a picture, with its quotes resolved.
struct CPicture {
    enum EKind { Literal, Digit, Separator, Exponent };
    struct CItem {
        EKind Kind;
        QChar Symbol;
    };

    std::vector<CItem> Items;
    int WholePlaces = 0, ForcedWholePlaces = 0, Decimals = 0, ForcedDecimals = 0, ExponentWidth = 0;
    bool Grouped = false, HasSeparator = false, Scientific = false, PlusSign = false;

    void AddPlace(bool forced)
    {
        Items.push_back({Digit, {}});
        // A `0` also forces the optional places between it and the separator: `0##` forces three
        // whole places, `0.0#0` three decimals.
        if (HasSeparator) {
            ++Decimals;
            ForcedDecimals = forced ? Decimals : ForcedDecimals;
        } else {
            ++WholePlaces;
            ForcedWholePlaces += forced || ForcedWholePlaces > 0;
        }
    }
};

std::vector<CPicture> ParseSections(QStringView text)
{
    std::vector<CPicture> sections(1);
    QChar quote;
    for (qsizetype at = 0; at < text.size(); ++at) {
        CPicture& picture = sections.back();
        const QChar symbol = text[at], next = at + 1 < text.size() ? text[at + 1] : QChar();
        // Only the mark that opened a quotation ends it, so the other kind is literal inside; an
        // unclosed one runs to the end.
        if (quote.isNull() ? symbol == u'"' || symbol == u'\'' : symbol == quote)
            quote = quote.isNull() ? symbol : QChar();
        else if (!quote.isNull())
            picture.Items.push_back({CPicture::Literal, symbol});
        else if (symbol == u';')
            sections.emplace_back();
        else if (symbol == u'0' || symbol == u'#')
            picture.AddPlace(symbol == u'0');
        else if (symbol == u',')
            picture.Grouped = true;
        else if (symbol == u'.') {
            if (!std::exchange(picture.HasSeparator, true))
                picture.Items.push_back({CPicture::Separator, {}});
        } else if (symbol.toUpper() == u'E' && (next == u'+' || next == u'-')) {
            picture.Items.push_back({CPicture::Exponent, symbol});
            picture.Scientific = true;
            picture.PlusSign = next == u'+';
            // Steps over the sign and takes the zeros as the exponent's width, so that they are
            // not counted as places of the number.
            for (++at; text.mid(at + 1).startsWith(u'0'); ++at)
                ++picture.ExponentWidth;
        } else
            picture.Items.push_back({CPicture::Literal, symbol});
    }
    return sections;
}

/// A grid formats every cell of a column with one picture, so the last few are kept parsed.
const std::vector<CPicture>& ParsedSections(const QString& text)
{
    struct CParsed {
        QString Text;
        std::vector<CPicture> Sections;
    };
    constexpr size_t Kept = 8;
    thread_local std::array<CParsed, Kept> parsed;
    thread_local size_t next = 0;
    for (const CParsed& entry : parsed) {
        // Parsing yields at least one section, so an empty vector marks a slot not used yet.
        if (!entry.Sections.empty() && entry.Text == text)
            return entry.Sections;
    }
    // Slots are refilled in turn, so a returned reference holds only until this thread refills its
    // slot.
    CParsed& entry = parsed[next++ % Kept];
    entry = {text, ParseSections(text)};
    return entry.Sections;
}

CDigits RoundedFor(const CPicture& picture, double value)
{
    CDigits digits(value, DoubleDigits);
    // A plain picture keeps all whole digits and its decimals: 1234.567 in `0.00` keeps 4 + 2
    // digits. A scientific one keeps as many digits as it has places.
    digits.KeepDigits((picture.Scientific ? picture.WholePlaces : digits.Point) + picture.Decimals);
    return digits;
}

QString FillPicture(const CPicture& picture, CDigits digits, const TFormatSettings& settings)
{
    // 12345 in `0.00E+00` arrives as 123 with `Point` 5; one whole place makes the exponent 4 and
    // `Point` 1, giving 1,23E+04.
    const int exponent = digits.IsZero() ? 0 : digits.Point - picture.WholePlaces;
    if (picture.Scientific && !digits.IsZero())
        digits.Point = picture.WholePlaces;
    // Trailing zeros are already gone, so the difference is the decimals really needed: 1.5 in
    // `0.##` writes one.
    const int decimals = std::max(picture.ForcedDecimals, digits.Count() - digits.Point);

    QString text;
    int unwritten = std::max(digits.Point, picture.ForcedWholePlaces);
    // Room for the digits, their group separators and the picture's own symbols, so that the text grows once.
    text.reserve(unwritten + unwritten / 3 + decimals + qsizetype(picture.Items.size()) + 2);
    // The first place of the picture takes all the digits that it has no places for.
    const auto writeWholeDownTo = [&](int place) {
        for (; unwritten > place; --unwritten) {
            text += digits.At(digits.Point - unwritten);
            if (picture.Grouped && unwritten > 1 && unwritten % 3 == 1)
                text += settings.ThousandSeparator;
        }
    };
    // Counts down across the separator: whole places end at 0, decimals are -1, -2 and so on. With
    // 1234567 in `#,##0`, the first place writes four digits and the other three write one each.
    int place = picture.WholePlaces;
    for (const auto& [kind, symbol] : picture.Items) {
        if (kind == CPicture::Literal)
            text += symbol;
        else if (kind == CPicture::Exponent)
            text += symbol + ExponentText(exponent, picture.ExponentWidth, picture.PlusSign);
        else if (kind == CPicture::Separator) {
            // A picture such as `.00` has no whole place, so 12.5 gets its 12 here.
            writeWholeDownTo(0);
            if (decimals > 0)
                text += settings.DecimalSeparator;
        } else if (--place >= 0)
            writeWholeDownTo(place);
        else if (-place <= decimals)
            text += digits.At(digits.Point - place - 1);
    }
    return text;
}

} // namespace

QString FloatToStr(double value, const TFormatSettings& settings)
{
    return FloatToStrF(value, ffGeneral, DoubleDigits, 0, settings);
}

QString FloatToStrF(double value, TFloatFormat format, int precision, int digits, const TFormatSettings& settings)
{
    // Handled first, because `CDigits` looks for an exponent, which the printed form of these
    // values lacks.
    if (!std::isfinite(value))
        return std::isnan(value) ? "NAN" : value < 0 ? "-INF" : "INF";
    // Digits beyond the fifteenth are binary noise.
    precision = std::clamp(precision, 1, 18);
    digits = std::clamp(digits, 0, 18);
    CDigits number(value, std::min(precision, DoubleDigits));
    if (format == ffExponent)
        return ScientificText(number, precision - 1, digits, true, settings);
    if (format == ffGeneral || number.Point > precision)
        return GeneralText(number, precision, format == ffGeneral ? digits : 0, settings);

    number.KeepDecimals(digits);
    const QString text = PlainText(number, digits, format != ffFixed, settings);
    return format == ffCurrency ? text + u' ' + settings.CurrencyString : text;
}

QString FormatFloat(const QString& picture, double value, const TFormatSettings& settings)
{
    const std::vector<CPicture>& sections = ParsedSections(picture);
    const auto has = [&](size_t index) { return index < sections.size() && !sections[index].Items.empty(); };
    size_t chosen = value < 0 && has(1) ? 1 : 0;
    if (!std::isfinite(value) || !has(chosen) || (std::abs(value) >= 1e18 && !sections[chosen].Scientific))
        return FloatToStr(value, settings);

    const CDigits digits = RoundedFor(sections[chosen], value);
    // The zero section is chosen by the rounded digits, so 0.004 in a picture with two decimals
    // counts as zero.
    if (digits.IsZero())
        chosen = has(2) ? 2 : 0;
    const QString text = FillPicture(sections[chosen], digits, settings);
    // The negative section brings its own sign; a minus is added only when the first section
    // stands in for it.
    return digits.IsNegative() && chosen == 0 ? u'-' + text : text;
}
