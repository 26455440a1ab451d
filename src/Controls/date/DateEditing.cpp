// How the keyboard, the mouse and the clipboard change the text of TDateExt.

#include "Controls/date/DateExt.h"

#include "Common/text/ParseUtils.h"
#include "Controls/date/DateCompanions.h"
#include "platform/runtime/FormatSettings.h"
#include "platform/ui/FocusDispatcher.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Keys.h"

namespace {

bool OpensCalendar(const QKeyEvent& key)
{
    return key.key() == Qt::Key_PageDown || IsAltDown(key);
}

int TodaysValue(TDateExtCell cell)
{
    const TDateParts today = DecodeDate(Date());
    return cell == decDay ? today.Day : cell == decMonth ? today.Month : today.Year;
}

/// Day and month go round, the year stops at its ends.
int SteppedValue(TDateExtCell cell, bool valid, int value, int step)
{
    if (cell == decYear)
        return valid ? std::clamp(value + step, MinEditYear, MaxEditYear) : TodaysValue(cell);
    // Days go round at 31 whatever the month is.
    const int count = cell == decDay ? 31 : 12;
    if (!valid)
        return step > 0 ? 1 : count;
    // The second addition of count lifts a negative remainder: month 1 with step -1 gives -1, then
    // 11, then month 12.
    return ((value - 1 + step) % count + count) % count + 1;
}

} // namespace

void TDateExt::DoType(QChar character)
{
    // A digit checks an unchecked edit before it is typed; any other character finds FChecked
    // false below and is dropped.
    if (IsDigitChar(character)) {
        setFocus();
        SetChecked(true);
    }
    const TDateExtCell cell = FLayout.PosToCell(FLayout.GetNearPos(GetSelStart(), cpdContaining));
    if (!FChecked || !IsDateCell(cell))
        return;
    if (IsDigitChar(character)) {
        TypeDigit(cell, character);
    } else if (character == FormatSettings().DateSeparator && GetCellState(cell) == dcsPartial) {
        // Reached only when a separator follows a partly filled cell; after a blank or complete
        // cell it changes nothing.
        FTyping = false;
        SetCellValue(cell, 0);
    } else {
        return;
    }

    // An unfinished cell stays selected and a valid one passes the selection on. After the last
    // cell the whole date is selected, provided that every cell is valid.
    const TDateExtCell next = FLayout.GetCell(dcrNext, cell);
    if (GetCellState(cell) != dcsValid)
        SelectCell(cell);
    else if (next != decNone)
        SelectCell(next);
    else
        SelectCell(GetCellsState() == dcsValid ? decAll : cell);
}

// Gives the index in the text that the next digit overwrites. With a cell at 3 to 4 that holds "1
// " and the caret at 3, the blank at 4 is taken while typing goes on; otherwise the digit replaces
// the "1".
int TDateExt::PlaceForDigit(TDateExtCell cell) const
{
    const int start = FLayout.CellStart(cell), last = FLayout.CellEnd(cell) - 1;
    const int caret = std::clamp(GetSelStart(), start, last);
    const int blank = static_cast<int>(text().indexOf(u' ', start));
    // The search runs to the end of the text, so the upper bound also rejects a blank that belongs
    // to a later cell.
    return blank >= 0 && blank <= (FTyping ? last : caret) ? blank : caret;
}

void TDateExt::TypeDigit(TDateExtCell cell, QChar digit)
{
    const int place = PlaceForDigit(cell);
    // The digit wipes the rest of its cell with blanks, which keeps the text's length and the cell
    // positions: 4 typed at the start of "25" gives "4 ".
    const int rest = FLayout.CellEnd(cell) - place;
    InternalSetText(text().replace(place, rest, QString(digit).leftJustified(rest)));
    if (cell == decYear)
        FLayout.KnownYear = 0;
    SelectCell(cell);
    // The date is updated only once the cell is valid, so half-typed numbers do not reach it.
    FTyping = GetCellState(cell) != dcsValid;
    if (!FTyping)
        UpdateDate();
}

void TDateExt::Increase(int step)
{
    if (step == 0 || isReadOnly() || !FChecked)
        return;
    SelectCell(decCurrent);
    const TDateExtCell cell = SelectedCell();
    if (!IsDateCell(cell))
        return;
    FSaveUndo = true;
    FTyping = false;
    // The first step on a blank cell only fills in today's value; the step itself is not added.
    if (GetCellState(cell) == dcsBlank)
        return SetCellValue(cell, TodaysValue(cell));
    // State and value are read after this call, so the step starts from what it leaves in the
    // cell.
    SetCellValue(cell, 0);
    int value = 0;
    const bool valid = GetCellState(cell, &value) == dcsValid;
    SetCellValue(cell, SteppedValue(cell, valid, value, step));
}

void TDateExt::Backspace()
{
    // This is the last selected character, or the one before the caret when nothing is selected.
    // At the very start it falls before the first position and nothing happens.
    const TDateExtCellPos position = FLayout.GetNearPos(GetSelStart() + GetSelLength() - 1, cpdStartBefore);
    if (position < FLayout.FirstPos())
        return;
    TDateExtCell cell = FLayout.PosToCell(position);
    // A blank cell has nothing to remove, so the digit is taken from the cell before it.
    if (GetCellState(cell) == dcsBlank && position > FLayout.FirstPos())
        cell = FLayout.GetCell(dcrPrev, cell);
    QString newText = text();
    // Blanks at the cell's end are skipped, so a year of "20  " becomes "2   ".
    int last = FLayout.CellEnd(cell) - 1;
    while (last > FLayout.CellStart(cell) && newText[last] == u' ')
        --last;
    newText[last] = u' ';
    // Makes PlaceForDigit() put the next digit into the blank that has just been freed.
    FTyping = true;
    InternalSetText(newText);
    SelectCell(cell);
}

void TDateExt::DoDelete(int offset)
{
    if (FChecked && offset < 0)
        Backspace();
    else
        DoClear();
}

void TDateExt::DoClear()
{
    if (!FChecked)
        return;
    // Clearing the whole date unchecks the edit where an empty date is allowed; otherwise the
    // covered cells are blanked.
    if (FOptions.Contains(deoAllowEmptyDate) && AllIsSelected())
        SetChecked(false);
    else
        ClearSelection();
}

void TDateExt::ClearSelection()
{
    TDateExtCell leftmost = decCurrent;
    // Going from last to first leaves the leftmost covered cell in the variable; if none is
    // covered, it remains decCurrent.
    for (TDateExtCell cell = FLayout.GetCell(dcrLast); cell != decNone; cell = FLayout.GetCell(dcrPrev, cell)) {
        if (CoversCell(cell)) {
            ClearCell(cell);
            leftmost = cell;
        }
    }
    SelectCell(leftmost);
}

void TDateExt::DoPaste(const QString& clipboardText)
{
    const TDateExtCell cell = SelectedCell(false, true);
    FSaveUndo = true;
    // Digits that fit the current cell go into it alone, such as "15" into a day; anything else is
    // taken as a whole date.
    if (IsDateCell(cell) && clipboardText.size() <= FLayout.CellLength(cell) &&
        std::all_of(clipboardText.begin(), clipboardText.end(), IsDigitChar)) {
        // all_of() is true for an empty text, which therefore arrives here and must not be written
        // as 0.
        if (clipboardText.isEmpty())
            return;
        SetCellValue(cell, cell == decYear ? FLayout.GetFullYear(clipboardText.toInt()) : clipboardText.toInt());
        CompleteText();
        FSaveUndo = true;
    } else {
        SetTextEx(clipboardText, true, true);
        SelectCell(decAll);
    }
}

void TDateExt::DoUndo()
{
    if (!CanUndo())
        return;
    const QString undone = text();
    FSaveUndo = false;
    // The present text takes the place of the undo text, so a second undo brings it back.
    // FSaveUndo is off meanwhile, because FUndoText already holds what it should.
    InternalSetText(std::exchange(FUndoText, undone));
    // The year changes sides together with its text, and before UpdateDate() works from the two.
    std::swap(FUndoYear, FLayout.KnownYear);
    FSaveUndo = true;
    FTyping = false;
    UpdateDate();
}

// True swallows the key. Arrows, Home, End and Backspace have no cell to act on here, except that
// Left and Right move to the check box if it is shown.
bool TDateExt::HandleKeyWhileUnchecked(const QKeyEvent& key)
{
    const bool sideways = key.key() == Qt::Key_Left || key.key() == Qt::Key_Right;
    if (sideways && CheckBoxIsShown())
        SelectCell(decCheckBox);
    return sideways || key.key() == Qt::Key_Up || key.key() == Qt::Key_Down || key.key() == Qt::Key_Home ||
           key.key() == Qt::Key_End || key.key() == Qt::Key_Backspace;
}

// True means that the key is used up, false that it goes on to the default handling. The order
// matters: the calendar, Enter and read-only Cut come before the test for an unchecked edit, so
// they work there too.
bool TDateExt::HandleKey(QKeyEvent& key)
{
    if (OpensCalendar(key)) {
        SetDroppedDown(true);
        return true;
    }
    if (IsEnterKey(key) && !isReadOnly()) {
        // A date that is accepted lets the key go on to the dialog's default button.
        AcceptDate();
        SelectCell(decAll);
        return false;
    }
    if (key.matches(QKeySequence::Cut) && isReadOnly()) {
        copy();
        return true;
    }
    if (!FChecked)
        return HandleKeyWhileUnchecked(key);
    if (key.matches(QKeySequence::SelectAll)) {
        SelectCell(decAll);
        FSaveUndo = true;
        return true;
    }

    const Qt::KeyboardModifiers shift = ShiftStateOf(key);
    switch (key.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        Increase(key.key() == Qt::Key_Up ? 1 : -1);
        return true;
    case Qt::Key_Backspace:
        // With Alt the key is swallowed, with Ctrl it calls UpdateText(), and alone it is left to
        // the default handling.
        if (shift.testFlag(Qt::AltModifier))
            return true;
        if (shift.testFlag(Qt::ControlModifier))
            UpdateText();
        return shift.testFlag(Qt::ControlModifier);
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Left:
    case Qt::Key_Right:
        Navigate(key.key(), shift);
        return true;
    default:
        return false;
    }
}

void TDateExt::mouseReleaseEvent(QMouseEvent* event)
{
    // The base class goes first, so that the selection is final when it is examined below. A plain
    // click then selects the cell at the caret.
    TCustomEdit::mouseReleaseEvent(event);
    RunGuarded([this] {
        CompleteText();
        FSaveUndo = true;
        if (!hasSelectedText())
            SelectCell(decCurrent);
    });
}

void TDateExt::mouseDoubleClickEvent(QMouseEvent*)
{
    RunGuarded([this] { SelectCell(decAll); });
}

void TDateExt::wheelEvent(QWheelEvent* event)
{
    // Scrolling a form must not change the fields that pass under the pointer.
    if (!IsEntered(this) || isReadOnly())
        return event->ignore();
    // Small deltas add up until they make a step: three of 50 give 0, 0 and 1 step, with 30 kept
    // for the next event.
    FWheelRest += event->angleDelta().y();
    const int steps = FWheelRest / QWheelEvent::DefaultDeltasPerStep;
    FWheelRest %= QWheelEvent::DefaultDeltasPerStep;
    RunGuarded([&] { Increase(steps); });
}
