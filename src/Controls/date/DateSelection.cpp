// How the selection of TDateExt moves from cell to cell.

#include "Controls/date/DateExt.h"

#include "Controls/date/DateCompanions.h"

bool TDateExt::CoversCell(TDateExtCell cell) const
{
    // An end of the selection that coincides with a cell's edge still covers it, so a selection
    // from 3 to 5 covers a cell that runs from 3 to 5.
    return FLayout.HasCell(cell) && GetSelStart() <= FLayout.CellStart(cell) &&
           GetSelStart() + GetSelLength() >= FLayout.CellEnd(cell);
}

// With `exact`, only a selection that is just one whole cell counts. Otherwise one end of the
// selection decides, and a caret at either edge of a cell belongs to it.
TDateExtCell TDateExt::SelectedCell(bool useSelEnd, bool exact) const
{
    // Focus comes first: while the check box has it, the selection in the text does not matter.
    if (FCheckBox->hasFocus())
        return decCheckBox;
    if (!FChecked)
        return decNone;
    const int index = GetSelStart() + (useSelEnd ? GetSelLength() : 0);
    // From the last, so that where two cells touch, the caret belongs to the one that begins there.
    for (TDateExtCell cell = FLayout.GetCell(dcrLast); cell != decNone; cell = FLayout.GetCell(dcrPrev, cell)) {
        const bool isSelection = CoversCell(cell) && GetSelLength() == FLayout.CellLength(cell);
        if (exact ? isSelection : index >= FLayout.CellStart(cell) && index <= FLayout.CellEnd(cell))
            return cell;
    }
    return AllIsSelected() && !exact ? decAll : decNone;
}

// Takes real cells as well as the special values. A check box cell that is chosen while the field
// is unchecked also runs into the branch that selects the whole text.
void TDateExt::SelectCell(TDateExtCell cell)
{
    if (cell == decCheckBox)
        FCheckBox->setFocus();
    if (cell == decNone)
        return setCursorPosition(0);
    if (!FChecked || cell == decAll) {
        CompleteText();
        return selectAll();
    }
    // The current cell is resolved from the selection. If that gives no date cell, as with
    // everything selected, the cell nearest to the selection's start is taken. A date cell that
    // the layout lacks becomes the first one.
    if (cell == decCurrent) {
        cell = SelectedCell();
        if (!IsDateCell(cell))
            cell = FLayout.PosToCell(FLayout.GetNearPos(GetSelStart(), cpdNearest));
    } else if (IsDateCell(cell) && !FLayout.HasCell(cell)) {
        cell = FLayout.GetCell(dcrFirst);
    }
    if (IsDateCell(cell))
        InternalSelect(FLayout.CellStart(cell), FLayout.CellEnd(cell));
}

void TDateExt::Navigate(int key, Qt::KeyboardModifiers shift)
{
    const bool forward = key == Qt::Key_Right || key == Qt::Key_End;
    const bool toEdge = key == Qt::Key_Home || key == Qt::Key_End;
    // The text is completed before any position is read, because the moves below measure cells and
    // caret in the text as it then stands.
    CompleteText();
    FSaveUndo = true;
    if (!shift.testFlag(Qt::ShiftModifier))
        MoveToNeighbour(forward, toEdge || shift.testFlag(Qt::ControlModifier) || AllIsSelected());
    else if (toEdge)
        ExtendToEdge(forward);
    else if (forward)
        ExtendRight();
    else
        ExtendLeft();
}

void TDateExt::MoveToNeighbour(bool forward, bool toEnd)
{
    if (toEnd)
        return SelectCell(FLayout.GetCell(forward ? dcrLast : dcrFirst));
    // Both directions may give a position outside the layout. The check below catches it and goes
    // to the check box if there is one, or else wraps round to the cell at the other end.
    const TDateExtCellPos position = forward ? FLayout.GetNearPos(GetSelStart() + GetSelLength(), cpdStartBefore) + 1
                                             : FLayout.GetNearPos(GetSelStart(), cpdBeforeContaining);
    if (position >= FLayout.FirstPos() && position <= 3)
        SelectCell(FLayout.PosToCell(position));
    else
        SelectCell(CheckBoxIsShown() ? decCheckBox : FLayout.GetCell(forward ? dcrFirst : dcrLast));
}

void TDateExt::ExtendToEdge(bool forward)
{
    const int edge = forward ? static_cast<int>(text().size()) : 0;
    // The anchor is the end of the selection that stays put. The other end moves, and the order of
    // the arguments of `InternalSelect` carries the direction on to the next key.
    int anchor = GetSelectionOrient() ? GetSelStart() : GetSelStart() + GetSelLength();
    // An anchor already at that edge would leave nothing selected, so it moves to the far side of
    // the outermost cell, which is then selected whole.
    if (anchor == edge)
        anchor = FLayout.PosToCaretPos(forward ? 3 : FLayout.FirstPos(), !forward);
    InternalSelect(anchor, edge);
}

void TDateExt::ExtendLeft()
{
    const int start = GetSelStart(), end = start + GetSelLength();
    const auto startBefore = [this](int index) {
        return FLayout.PosToCaretPos(FLayout.GetNearPos(index, cpdStartBefore), false);
    };
    // Without a forward direction the left end is the active one, and the selection grows by a
    // cell.
    int anchor = end, active = startBefore(start);
    if (GetSelectionOrient()) {
        // A selection within one cell turns round its anchor instead of shrinking.
        const bool inOneCell = start >= startBefore(end);
        anchor = start;
        active = FLayout.PosToCaretPos(FLayout.GetNearPos(end, cpdStartBefore) - 1, !inOneCell);
    }
    // Where both ends would meet, the selection takes in the cell before the anchor instead, or
    // the first cell when the anchor is at 0.
    if (anchor != active)
        InternalSelect(anchor, active);
    else if (anchor > 0)
        InternalSelect(anchor, startBefore(anchor));
    else
        InternalSelect(FLayout.PosToCaretPos(FLayout.FirstPos(), true), 0);
}

void TDateExt::ExtendRight()
{
    const int start = GetSelStart(), end = start + GetSelLength();
    const auto endBehind = [this](int index) {
        return FLayout.PosToCaretPos(FLayout.GetNearPos(index, cpdContaining), true);
    };
    int anchor = start, active = endBehind(end);
    // The left end is active, so the selection shrinks to the start of the next cell, or turns
    // round the anchor if it ends before that cell. With cells at 0-2, 3-5 and 6-10, a selection
    // from 5 back to 0 becomes 5 back to 3, and the next step gives 5 to 10.
    if (!GetSelectionOrient()) {
        const TDateExtCellPos next = FLayout.GetNearPos(start + 1, cpdStartAfter);
        anchor = end;
        active = FLayout.PosToCaretPos(next, end <= FLayout.PosToCaretPos(next, false));
    }
    if (anchor != active)
        InternalSelect(anchor, active);
    else if (anchor < text().size())
        InternalSelect(anchor, endBehind(anchor));
    else
        InternalSelect(FLayout.PosToCaretPos(3, false), anchor);
}
