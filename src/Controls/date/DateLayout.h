#pragma once

#include "platform/runtime/DateTime.h"

#include <QString>
#include <array>

enum TDateExtCell : int { decNone = -2, decAll = -1, decCurrent = 0, decDay, decMonth, decYear, decCheckBox };

/// The cells by where they stand: 1 to 3, with 0 before them and 4 behind them. A cell that the format lacks counts
/// as standing before the others.
using TDateExtCellPos = int;
constexpr TDateExtCellPos dcpCheckBox = 1024, dcpSelected = 2048, dcpNone = 4096;

enum TDateExtCellRelPos { dcrFirst, dcrPrev, dcrNext, dcrLast };

/// How a character index is turned into a cell position.
enum TCaretPosDirection {
    cpdStartBefore = -1, ///< the last cell that starts before it
    cpdNearestAny,       ///< the nearest cell, or the place before or behind the cells
    cpdContaining,       ///< the first cell that ends behind it
    cpdNearest,
    cpdStartAfter,       ///< the first cell that starts at or behind it
    cpdBeforeContaining, ///< the one before `cpdContaining`
};

enum TDateExtCellState { dcsAbsent, dcsValid, dcsInvalid, dcsPartial, dcsPartialInvalid, dcsBlank };

enum TIncorrectDateMessage { idmBadFormat, idmBadDate, idmOutOfRange };

constexpr int MinEditYear = 1800, MaxEditYear = 9999;

inline bool IsDateCell(TDateExtCell cell)
{
    return cell >= decDay && cell <= decYear;
}

/// Where day, month and year stand in the text of a date edit, and what a text in that layout means. A cell is filled
/// from the left and padded with blanks.
class CDateLayout {
public:
    explicit CDateLayout(const QString& format = "dd.mm.yyyy");

    /// Such as "DD.MM.YYYY".
    /// -1 for a cell that the format lacks.
    int CellStart(TDateExtCell cell) const { return IsDateCell(cell) ? FStarts[cell - decDay] : -1; }
    int CellLength(TDateExtCell cell) const { return cell == decYear && FLongYear ? 4 : 2; }
    int CellEnd(TDateExtCell cell) const { return HasCell(cell) ? CellStart(cell) + CellLength(cell) : -1; }
    bool HasCell(TDateExtCell cell) const { return CellStart(cell) >= 0; }

    TDateExtCellPos FirstPos() const { return FFirstPos; }
    TDateExtCellPos CellToPos(TDateExtCell cell) const;
    TDateExtCell PosToCell(TDateExtCellPos position) const;
    int PosToCaretPos(TDateExtCellPos position, bool atEnd) const;
    TDateExtCellPos GetNearPos(int charIndex, TCaretPosDirection direction) const;
    TDateExtCell GetCell(TDateExtCellRelPos move, TDateExtCell from = decNone, bool cycle = false) const;

    /// `value` gets the cell's number; a year of two digits goes through the century rule.
    TDateExtCellState GetStringCellState(const QString& text, TDateExtCell cell, int* value = nullptr) const;
    /// `dcsValid`, `dcsPartial` when completing the cells makes a date, or `dcsInvalid`.
    TDateExtCellState GetStringCellsState(const QString& text, TDateParts* date = nullptr) const;
    void SetStringCellValue(TDateExtCell cell, int value, QString& text) const;
    QString Format(const TDateParts& date) const;

    /// The century rule: two digits mean the latest such year that is not after `LastTwoDigitsYear`.
    int GetFullYear(int twoDigits) const;
    static int GetMaxDay(int month, int year);
    QString ErrorMessage(TIncorrectDateMessage kind, const QString& text) const;

    int LastTwoDigitsYear = 2029;
    /// While a two-digit year cell shows this year's digits, it means this year and not the century rule's.
    int KnownYear = 0;

private:
    void AddCell(TDateExtCell cell, int letters);

    QString FTemplate;
    std::array<int, 3> FStarts{-1, -1, -1};
    std::array<TDateExtCell, 3> FOrder{decDay, decMonth, decYear};
    TDateExtCellPos FFirstPos = 4;
    bool FLongYear = false;
};
