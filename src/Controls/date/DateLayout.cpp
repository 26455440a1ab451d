/*
 * Turns a date format into a template with fixed places for day, month and year, and reads or
 * writes texts by those places. The constructor fills FTemplate, FStarts and FOrder once, and the
 * other methods look them up. GetStringCellState judges one cell and GetStringCellsState combines
 * three of them into a date, while Format puts a date into the template through
 * SetStringCellValue. Cells that the format lacks start at -1, stand first in FOrder and are
 * skipped by way of FFirstPos. A two-digit year gets its century from KnownYear or else from
 * LastTwoDigitsYear.
 */
#include "Controls/date/DateLayout.h"

#include "Common/localization/Localization.h"

#include <QStringList>

namespace {

TDateExtCell CellOfLetter(QChar letter)
{
    const qsizetype index = QStringView(u"dmy").indexOf(letter.toLower());
    return index < 0 ? decNone : static_cast<TDateExtCell>(decDay + index);
}

/// The first of the positions `first`, `first + 1`, ... whose bound lies behind the index.
TDateExtCellPos FirstBefore(int index, TDateExtCellPos first, std::initializer_list<int> bounds)
{
    for (const int bound : bounds) {
        if (index < bound)
            break;
        ++first;
    }
    return first;
}

bool IsInRange(TDateExtCell cell, int value)
{
    if (cell == decYear)
        return value >= MinEditYear && value <= MaxEditYear;
    return value >= 1 && value <= (cell == decDay ? 31 : 12);
}

} // namespace

CDateLayout::CDateLayout(const QString& format)
{
    QChar openQuote, justClosed;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar character = format[i];
        // Holds a quote only right after it has closed, so a doubled quote inside quoted text
        // stands for one: 'a''b' yields a'b.
        const QChar closed = std::exchange(justClosed, QChar());
        const TDateExtCell cell = CellOfLetter(character);
        if (!openQuote.isNull()) {
            if (character == openQuote)
                justClosed = std::exchange(openQuote, QChar());
            else
                FTemplate += character;
        } else if (character == u'\'' || character == u'"') {
            if (character == closed)
                FTemplate += character;
            openQuote = character;
        } else if (cell == decNone) {
            FTemplate += character;
        } else if (!HasCell(cell)) {
            int letters = 1;
            // The whole run makes one cell, so d and dd both take two places. A later run of the
            // same letter adds nothing to the template.
            for (; i + 1 < format.size() && CellOfLetter(format[i + 1]) == cell; ++i)
                ++letters;
            AddCell(cell, letters);
        }
    }
    std::stable_sort(FOrder.begin(), FOrder.end(), [this](auto a, auto b) { return CellStart(a) < CellStart(b); });
}

void CDateLayout::AddCell(TDateExtCell cell, int letters)
{
    // Set before CellLength is asked, which depends on it; yyy also gets four places.
    if (cell == decYear)
        FLongYear = letters > 2;
    FStarts[cell - decDay] = static_cast<int>(FTemplate.size());
    FTemplate += QString(CellLength(cell), u"DMY"[cell - decDay]);
    --FFirstPos;
}

TDateExtCellPos CDateLayout::CellToPos(TDateExtCell cell) const
{
    if (!IsDateCell(cell))
        return cell == decCheckBox ? dcpCheckBox : dcpNone;
    return static_cast<int>(std::find(FOrder.begin(), FOrder.end(), cell) - FOrder.begin()) + 1;
}

TDateExtCell CDateLayout::PosToCell(TDateExtCellPos position) const
{
    if (position == dcpCheckBox)
        return decCheckBox;
    if (position < 1 || position > 3 || FFirstPos > 3)
        return decNone;
    // With mm.yyyy the day is missing and FFirstPos is 2, so position 1 is raised to 2 and gives
    // the month.
    return FOrder[std::max(position, FFirstPos) - 1];
}

int CDateLayout::PosToCaretPos(TDateExtCellPos position, bool atEnd) const
{
    if (position < FFirstPos)
        return 0;
    if (position > 3)
        return position == 4 ? static_cast<int>(FTemplate.size()) : -1;
    return atEnd ? CellEnd(PosToCell(position)) : CellStart(PosToCell(position));
}

TDateExtCellPos CDateLayout::GetNearPos(int charIndex, TCaretPosDirection direction) const
{
    const int s1 = CellStart(FOrder[0]), s2 = CellStart(FOrder[1]), s3 = CellStart(FOrder[2]);
    const int e1 = CellEnd(FOrder[0]), e2 = CellEnd(FOrder[1]), e3 = CellEnd(FOrder[2]);
    const int length = static_cast<int>(FTemplate.size());
    switch (direction) {
    case cpdStartBefore:
        return FirstBefore(charIndex, 0, {s1 + 1, s2 + 1, s3 + 1});
    case cpdNearestAny:
        return FirstBefore(charIndex, 0, {s1 / 2 + 1, (e1 + s2) / 2, (e2 + s3) / 2, (length + e3) / 2});
    case cpdContaining:
        // For DD.MM.YYYY the ends are 2, 5 and 10: index 5, the second dot, passes two of them and
        // gives position 3, the year.
        return FirstBefore(charIndex, 1, {e1, e2, e3});
    case cpdNearest:
        return s3 < 0 ? 4 : FirstBefore(charIndex, 1, {(e1 + s2) / 2, (e2 + s3) / 2});
    case cpdStartAfter:
        return FirstBefore(charIndex, 1, {s1 + 1, s2 + 1, s3 + 1});
    case cpdBeforeContaining:
        return FirstBefore(charIndex, 0, {e1, e2, e3});
    }
    return dcpNone;
}

TDateExtCell CDateLayout::GetCell(TDateExtCellRelPos move, TDateExtCell from, bool cycle) const
{
    const bool forward = move == dcrFirst || move == dcrNext;
    const TDateExtCell start = PosToCell(forward ? FFirstPos : 3);
    if (move == dcrFirst || move == dcrLast || from == decNone)
        return start;
    if (!IsDateCell(from))
        return decNone;
    const TDateExtCellPos position = CellToPos(from) + (forward ? 1 : -1);
    if (position >= FFirstPos && position <= 3)
        return PosToCell(position);
    return cycle ? start : decNone;
}

int CDateLayout::GetFullYear(int twoDigits) const
{
    const int digits = std::max(0, twoDigits);
    if (digits >= 100)
        return digits;
    // With 2029 as the limit, 29 is not above 29 and gives 2029, while 30 takes one century off
    // and gives 1930.
    return digits + (LastTwoDigitsYear / 100 - (digits > LastTwoDigitsYear % 100)) * 100;
}

int CDateLayout::GetMaxDay(int month, int year)
{
    return month < 1 || month > 12 ? 0xFFFF : DaysInAMonth(year, month);
}

TDateExtCellState CDateLayout::GetStringCellState(const QString& text, TDateExtCell cell, int* value) const
{
    if (!HasCell(cell) || text.isEmpty())
        return dcsAbsent;
    if (text.size() < CellEnd(cell))
        return dcsInvalid;
    QStringView digits = QStringView(text).sliced(CellStart(cell), CellLength(cell));
    // Only trailing blanks are dropped; one before or between digits makes the cell invalid.
    while (digits.endsWith(u' '))
        digits.chop(1);
    int number = 0;
    for (const QChar digit : digits) {
        if (digit < u'0' || digit > u'9')
            return dcsInvalid;
        number = number * 10 + digit.digitValue();
    }
    // A known year wins over the century rule: with 1925 known, 25 stays 1925 in a two-digit cell
    // instead of becoming 2025.
    if (cell == decYear && !FLongYear && KnownYear > 0 && digits.size() == 2 && number == KnownYear % 100)
        number = KnownYear;
    else if (cell == decYear && (!FLongYear || digits.size() == 2))
        number = GetFullYear(number);
    // Written before the state is settled, so a blank or out-of-range cell also changes it and the
    // caller has to check the state.
    if (value)
        *value = number;

    if (digits.isEmpty())
        return dcsBlank;
    // A day cell with a single 3 can be completed to 03, but a single 0 cannot. In a four-digit
    // year cell, 24 already counts as 2024 and is partial, while 202 is out of range.
    if (digits.size() < CellLength(cell))
        return IsInRange(cell, number) ? dcsPartial : dcsPartialInvalid;
    return IsInRange(cell, number) ? dcsValid : dcsInvalid;
}

TDateExtCellState CDateLayout::GetStringCellsState(const QString& text, TDateParts* date) const
{
    TDateParts parts;
    TDateExtCellState whole = dcsValid;
    for (const auto& [cell, value] :
         {std::pair{decDay, &parts.Day}, {decMonth, &parts.Month}, {decYear, &parts.Year}}) {
        const TDateExtCellState state = GetStringCellState(text, cell, value);
        // A cell that the format lacks also makes the whole text invalid.
        if (state != dcsValid && state != dcsPartial)
            return dcsInvalid;
        if (state == dcsPartial)
            whole = dcsPartial;
    }
    // Checked once all three are known: 29 February passes for 2024 and fails for 2023. The
    // caller's date stays untouched on failure.
    if (parts.Day > GetMaxDay(parts.Month, parts.Year))
        return dcsInvalid;
    if (date)
        *date = parts;
    return whole;
}

void CDateLayout::SetStringCellValue(TDateExtCell cell, int value, QString& text) const
{
    const int length = CellLength(cell);
    if (!HasCell(cell) || text.size() < CellEnd(cell) || value < 0 || value >= (cell == decYear ? 10000 : 100))
        return;
    // The number is padded and then cut from the left: 5 becomes 05, and 2024 becomes 24 in a
    // short year cell.
    text.replace(CellStart(cell), length, QString::number(value).rightJustified(length, u'0').right(length));
}

QString CDateLayout::Format(const TDateParts& date) const
{
    QString text = FTemplate;
    SetStringCellValue(decDay, date.Day, text);
    SetStringCellValue(decMonth, date.Month, text);
    SetStringCellValue(decYear, date.Year, text);
    return text;
}

QString CDateLayout::ErrorMessage(TIncorrectDateMessage kind, const QString& text) const
{
    const auto quoted = [this](const QStringList& dayMonthYear) {
        QStringList cells;
        // The names arrive as day, month, year and are put in the layout's order, joined by dots
        // whatever its separators are.
        for (const TDateExtCell cell : FOrder)
            if (HasCell(cell))
                cells << dayMonthYear[cell - decDay];
        return u'\'' + cells.join(u'.') + u'\'';
    };
    QString message = Localize(kind == idmBadFormat ? "Bad date format: " : "Bad date: ") + u'\'' + text + "'.\n" +
                      Localize("Correct date format is ") +
                      quoted({Localize("Day"), Localize("Month"), Localize("Year")}) + u'.';
    if (kind == idmOutOfRange)
        message += u'\n' + Localize("Date must be in range ") + quoted({"01", "01", QString::number(MinEditYear)}) +
                   " - " + quoted({"31", "12", QString::number(MaxEditYear)}) + u'.';
    return message;
}
