// The value of TDateExt: the stored date, the checked state and the text that shows them.

#include "Controls/date/DateExt.h"

#include "Common/localization/Localization.h"
#include "Controls/common/StateText.h"
#include "Controls/date/DateCompanions.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/FormatSettings.h"
#include "platform/runtime/Text.h"

// Keeps the stored date, the checked flag and the text of the field in step. A date comes in whole
// through SetCellsValue, which rewrites the text, or cell by cell through SetCellValue, which
// stores it once the text reads as a complete date. InternalSetText writes the text and decides
// what undo can bring back. DateChanged announces a change at once, while AcceptDate announces it
// again after the text has been checked and completed. The constructor creates the companions
// before the layout is built, since sizeHint reads them.
TDateExt::TDateExt(QWidget* parent, const QString& name, TDateExtOptions options)
    : TCustomEdit(parent, name), FDate(DecodeDate(Date())), FOptions(options)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    CreateCompanions();
    InternalUpdateDateFormat();
}

TDateTime TDateExt::GetDate()
{
    if (!FChecked && FOptions.Contains(deoEmptyReturnsNull))
        return NullDate;
    if (FChecked && GetCellsState() != dcsValid)
        RefuseOwnText(false);
    return EncodeDate(FDate.Year, FDate.Month, FDate.Day);
}

void TDateExt::SetDate(TDateTime date)
{
    if (date == NullDate && FOptions.Contains(deoAllowEmptyDate) && FOptions.Contains(deoEmptyReturnsNull))
        return SetChecked(false);
    // The time of day counts away from zero, so noon of the first day is a smaller number than its midnight.
    if (!(std::trunc(date.Val) >= EncodeDate(MinEditYear, 1, 1) && date <= EncodeDate(MaxEditYear, 12, 31)))
        MessageIncorrectDate(idmOutOfRange, DateToStr(date), false);
    SetCellsValue(DecodeDate(date));
    FSaveUndo = true;
    // CanUndo needs an undo text, so a date set this way cannot be undone.
    FUndoText.clear();
}

void TDateExt::SetTextEx(const QString& dateText, bool focusOnError, bool messageOnError)
{
    if (Trim(dateText).isEmpty() && FOptions.Contains(deoAllowEmptyDate))
        return SetChecked(false);
    CDateLayout byCenturyRule = FLayout;
    // Without a known year, two digits follow the century rule and not the year now stored. With
    // 1925 stored and a dd.mm.yy layout, 01.02.25 thus means 2025 under the default limit of 2029.
    byCenturyRule.KnownYear = 0;
    if (TDateParts date; byCenturyRule.GetStringCellsState(dateText, &date) == dcsValid) {
        SetCellsValue(date);
        FSaveUndo = true;
        return;
    }
    if (focusOnError)
        setFocus();
    if (messageOnError)
        MessageIncorrectDate(idmBadDate, dateText, false);
}

bool TDateExt::IsStoredDate(const TDateParts& date) const
{
    return date.Day == FDate.Day && date.Month == FDate.Month && date.Year == FDate.Year;
}

void TDateExt::SetCellsValue(const TDateParts& date)
{
    const bool changed = !FChecked || !IsStoredDate(date);
    if (!FChecked) {
        FChecked = true;
        FCheckBox->setChecked(true);
        // Shows the old date first without recording it, so the undo step taken by the next call
        // holds that date and not the empty text.
        UpdateText();
    }
    InternalSetText(FLayout.Format(date));
    FDate = date;
    // Set after the text is written, because InternalSetText saves the former KnownYear along with
    // the undo text.
    FLayout.KnownYear = date.Year;
    FTyping = false;
    if (changed)
        DateChanged();
}

void TDateExt::SetChecked(bool checked)
{
    if (checked == FChecked)
        return;
    FChecked = checked;
    FCheckBox->setChecked(checked);
    CheckBoxClick();
}

void TDateExt::CheckBoxClick()
{
    // Handlers of OnChange and OnCheckBoxClick may switch the control again. Then FChecked no
    // longer matches this copy, and the outer call drops the pending flag instead of accepting a
    // state that is gone.
    const bool checked = FChecked;
    UpdateText();
    if (checked)
        SelectCell(FLayout.GetCell(dcrFirst));
    DateChanged();
    Notify(OnCheckBoxClick);
    if (FChecked == checked)
        AcceptDate();
    else
        FChangedSinceAccept = false;
}

void TDateExt::DateChanged()
{
    FChangedSinceAccept = true;
    Notify(OnChange);
}

void TDateExt::UpdateDate()
{
    if (!FChecked)
        return UpdateText();
    if (TDateParts date; FLayout.GetStringCellsState(text(), &date) == dcsValid) {
        FDate = date;
        FLayout.KnownYear = date.Year;
        DateChanged();
    }
}

void TDateExt::UpdateText()
{
    FTyping = false;
    FSaveUndo = false;
    FLayout.KnownYear = FDate.Year;
    InternalSetText(FChecked ? FormatDate() : FEmptyText);
    if (!FChecked)
        setCursorPosition(0);
    FSaveUndo = true;
}

void TDateExt::InternalSetText(const QString& newText)
{
    if (newText == text())
        return;
    // Only the first change of a step is recorded, together with the year its digits stood for.
    if (std::exchange(FSaveUndo, false)) {
        FUndoText = text();
        FUndoYear = FLayout.KnownYear;
    }
    // QLineEdit::setText drops the selection and clears the modified flag, so both are set again
    // afterwards. The start is clamped because the new text may be shorter.
    const int start = GetSelStart(), length = GetSelLength();
    setText(newText);
    setSelection(std::min(start, static_cast<int>(newText.size())), length);
    setModified(true);
}

TDateExtCellState TDateExt::GetCellState(TDateExtCell cell, int* value) const
{
    return FChecked ? FLayout.GetStringCellState(text(), cell, value) : dcsAbsent;
}

TDateExtCellState TDateExt::GetCellsState() const
{
    return FChecked ? FLayout.GetStringCellsState(text()) : dcsAbsent;
}

void TDateExt::SetCellValue(TDateExtCell cell, int value)
{
    // For value 0 the condition itself fetches the number typed so far: a day cell holding 5 and a
    // blank gives 5 and is rewritten as 05. A cell that is blank, complete or beyond completing is
    // left alone.
    if (!FChecked || !IsDateCell(cell) || (value == 0 && GetCellState(cell, &value) != dcsPartial))
        return;
    QString newText = text();
    FLayout.SetStringCellValue(cell, value, newText);
    InternalSetText(newText);
    // A full year such as 1925 stays known although the cell may show only 25; a smaller number
    // leaves the choice to the century rule.
    if (cell == decYear)
        FLayout.KnownYear = value >= MinEditYear ? value : 0;
    if (TDateParts date; FLayout.GetStringCellsState(text(), &date) == dcsValid && !IsStoredDate(date))
        UpdateDate();
}

void TDateExt::ClearCell(TDateExtCell cell)
{
    const int length = FLayout.CellLength(cell);
    if (FChecked && FLayout.HasCell(cell))
        InternalSetText(text().replace(FLayout.CellStart(cell), length, QString(length, u' ')));
}

void TDateExt::CompleteText()
{
    FTyping = false;
    for (const TDateExtCell cell : {decDay, decMonth, decYear})
        SetCellValue(cell, 0);
}

void TDateExt::Validate()
{
    // An unchecked control is dcsAbsent and passes; a partial text passes too, because completing
    // it yields a date.
    if (GetCellsState() == dcsInvalid)
        RefuseOwnText(true);
    CompleteText();
}

void TDateExt::AcceptDate()
{
    Validate();
    // Cleared before the handler runs, so that a change made by the handler counts as a new one.
    if (std::exchange(FChangedSinceAccept, false))
        Notify(OnAcceptDate);
}

void TDateExt::ChooseDate(TDateTime date)
{
    SetDate(date);
    setFocus();
    AcceptDate();
    SelectCell(decAll);
}

void TDateExt::RefuseOwnText(bool restoreFocus)
{
    MessageIncorrectDate(GetCellState(decYear) == dcsInvalid ? idmOutOfRange : idmBadDate, text(), restoreFocus);
}

void TDateExt::MessageIncorrectDate(TIncorrectDateMessage kind, const QString& badText, bool restoreFocus)
{
    if (restoreFocus && isVisible())
        setFocus();
    FTyping = false;
    throw Exception(FLayout.ErrorMessage(kind, badText));
}

void TDateExt::DoEnter()
{
    TCustomEdit::DoEnter();
    FChangedSinceAccept = false;
}

bool TDateExt::DoExit()
{
    if (!isReadOnly()) {
        const auto isBlank = [this](TDateExtCell cell) {
            return GetCellState(cell) == dcsBlank || GetCellState(cell) == dcsAbsent;
        };
        // Blank cells would make the text invalid and raise, so an emptied field is unchecked
        // first. Cells that the format lacks count as blank.
        if (FOptions.Contains(deoAllowEmptyDate) && isBlank(decDay) && isBlank(decMonth) && isBlank(decYear))
            SetChecked(false);
        AcceptDate();
    }
    return TCustomEdit::DoExit();
}

QString TDateExt::GetIniStrings() const
{
    return "Date=" + FormatDate() + u'\n' + CheckedStateLine(FChecked);
}

void TDateExt::SetIniStrings(const QString& state)
{
    // The date goes first because SetText checks the control; the checked state read after it can
    // uncheck it again.
    if (const auto date = StateValue(state, "Date"))
        SetText(*date);
    if (const auto checked = CheckedStateValue(state); checked && GetCellsState() != dcsInvalid)
        SetChecked(*checked);
}

void TDateExt::SetOptions(TDateExtOptions options)
{
    const TDateExtOptions before = std::exchange(FOptions, options);
    if (before == options)
        return;
    UpdateMargins();
    if (!options.Contains(deoAllowEmptyDate))
        SetChecked(true);
    if (before.Contains(deoOverrideSystemFormat) != options.Contains(deoOverrideSystemFormat))
        InternalUpdateDateFormat();
    update();
}

void TDateExt::SetShowCheckbox(bool show)
{
    SetOptions(show ? FOptions + deoShowCheckbox + deoAllowEmptyDate : FOptions - deoShowCheckbox);
}

void TDateExt::SetEmptyText(const QString& emptyText)
{
    FEmptyText = emptyText;
    if (!FChecked)
        UpdateText();
    updateGeometry();
}

void TDateExt::SetDateFormat(const QString& format)
{
    FDateFormat = format;
    if (FOptions.Contains(deoOverrideSystemFormat))
        InternalUpdateDateFormat();
}

void TDateExt::InternalUpdateDateFormat()
{
    // A new layout starts with the default limit, so the present one is carried over.
    const int lastYear = FLayout.LastTwoDigitsYear;
    FLayout = CDateLayout(FOptions.Contains(deoOverrideSystemFormat) ? FDateFormat : FormatSettings().ShortDateFormat);
    FLayout.LastTwoDigitsYear = lastYear;
    // The undo text was written in the old layout.
    FUndoText.clear();
    UpdateText();
    updateGeometry();
}

void TDateExt::SetLastTwoDigitsYear(int year)
{
    // The limit closes a span of a hundred years: with 1900 the digits 01 mean 1801, still in
    // range.
    constexpr int earliest = MinEditYear + 100;
    if (year < earliest || year > MaxEditYear)
        throw Exception(Localize("LastTwoDigitsYear must be in range") +
                        QString(" [%1..%2]").arg(earliest).arg(MaxEditYear));
    FLayout.LastTwoDigitsYear = year;
    CompleteText();
}
