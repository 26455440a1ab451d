#pragma once

#include "Controls/common/ReadOnlyColors.h"
#include "Controls/date/DateLayout.h"
#include "Controls/edits/CustomEdit.h"
#include "platform/runtime/Set.h"

class TDateExtCalendar;
class TDateExtCheckBox;
class TDateExtComboButton;

enum TDateExtOption {
    deoAllowEmptyDate,   ///< the user may uncheck the control, which empties it
    deoEmptyReturnsNull, ///< an unchecked control reads as `NullDate`
    deoShowCheckbox,
    deoOverrideSystemFormat, ///< the layout comes from `DateFormat`
    deoOwnerDrawEdit,        ///< `OnDrawEdit` paints the text while the control is not focused
    deoButtonWithImage,
};
using TDateExtOptions = TSet<TDateExtOption>;

/// `clDefault` leaves a colour to the theme.
struct TMonthCalColors {
    TColor BackColor = clDefault, TextColor = clDefault, TitleBackColor = clDefault, TitleTextColor = clDefault;
};

/// A field for one date between 1800 and 9999, edited cell by cell or chosen from a calendar. It is either checked
/// and shows a date, or unchecked and shows `EmptyText`. It cannot be left while its text is no date.
class TDateExt : public TCustomEdit, public CReadOnlyColors {
    Q_OBJECT
    Q_PROPERTY(bool ReadOnly READ GetReadOnly WRITE SetReadOnly)
    Q_PROPERTY(QString IniStrings READ GetIniStrings WRITE SetIniStrings)
    Q_PROPERTY(QString EmptyText READ GetEmptyText WRITE SetEmptyText)

public:
    /// Starts checked, with today's date.
    explicit TDateExt(QWidget* parent = nullptr, const QString& name = {},
                      TDateExtOptions options = {deoEmptyReturnsNull});

    /// Raises while the text is not a whole date.
    TDateTime GetDate();
    /// `NullDate` unchecks the control, given `deoAllowEmptyDate` and `deoEmptyReturnsNull`; any other date checks
    /// it, or raises when out of range.
    void SetDate(TDateTime date);
    bool GetChecked() const { return FChecked; }
    void SetChecked(bool checked);
    /// A whole date in the current layout, or an empty text.
    void SetText(const QString& dateText) { SetTextEx(dateText, false, true); }
    void SetTextEx(const QString& dateText, bool focusOnError, bool messageOnError);
    /// The stored date in the current layout, also while unchecked.
    QString FormatDate() const { return FLayout.Format(FDate); }
    QString GetIniStrings() const;
    void SetIniStrings(const QString& state);

    TDateExtOptions GetOptions() const { return FOptions; }
    void SetOptions(TDateExtOptions options);
    bool GetShowCheckbox() const { return FOptions.Contains(deoShowCheckbox); }
    /// Showing the box also allows the empty date.
    void SetShowCheckbox(bool show);
    bool GetReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool readOnly) { setReadOnly(readOnly); }
    QString GetEmptyText() const { return FEmptyText; }
    void SetEmptyText(const QString& emptyText);
    QString GetDateFormat() const { return FDateFormat; }
    void SetDateFormat(const QString& format);
    int GetLastTwoDigitsYear() const { return FLayout.LastTwoDigitsYear; }
    void SetLastTwoDigitsYear(int year);
    const TMonthCalColors& GetCalColors() const { return FCalColors; }
    void SetCalColors(const TMonthCalColors& colors) { FCalColors = colors; }
    bool GetDroppedDown() const;
    void SetDroppedDown(bool droppedDown);

    /// Completes the text, or raises and keeps the focus when it is no date.
    void Validate();
    /// Validates, then fires `OnAcceptDate` if something has changed since the last time.
    void AcceptDate();

    const CDateLayout& GetLayout() const { return FLayout; }
    void SelectCell(TDateExtCell cell);
    /// The cell at the selection's start or end; with `exact`, only a cell that is the selection.
    TDateExtCell SelectedCell(bool useSelEnd = false, bool exact = false) const;
    /// Both are `dcsAbsent` while unchecked.
    TDateExtCellState GetCellState(TDateExtCell cell, int* value = nullptr) const;
    TDateExtCellState GetCellsState() const;
    /// The value 0 completes a partly typed cell.
    void SetCellValue(TDateExtCell cell, int value);
    void ClearCell(TDateExtCell cell);
    void CompleteText();
    /// Steps the cell at the caret.
    void Increase(int step);

    void DoEnter() override;
    bool DoExit() override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    /// Stands for "no date".
    TDateTime NullDate;
    /// Another date has been stored, or the control checked or unchecked, by the user or from code.
    TNotifyEvent OnChange;
    TNotifyEvent OnCheckBoxClick;
    TNotifyEvent OnAcceptDate;
    std::function<void(QPainter& painter, const QRect& area, bool& handled)> OnDrawEdit;

protected:
    void DoType(QChar character) override;
    void DoPaste(const QString& clipboardText) override;
    void DoDelete(int offset) override;
    void DoClear() override;
    void DoUndo() override;
    bool CanUndo() const override { return !FUndoText.isEmpty() && FChecked; }
    bool HandleKey(QKeyEvent& key) override;
    bool WantsTextHint() const override { return false; }
    bool LooksReadOnly() const override { return isReadOnly() || !isEnabled(); }
    void UpdateColor() override;

    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // The value
    void SetCellsValue(const TDateParts& date);
    bool IsStoredDate(const TDateParts& date) const;
    void UpdateDate();
    void DateChanged();
    void CheckBoxClick();
    void UpdateText();
    void InternalSetText(const QString& newText);
    void InternalUpdateDateFormat();
    [[noreturn]] void MessageIncorrectDate(TIncorrectDateMessage kind, const QString& badText, bool restoreFocus);
    [[noreturn]] void RefuseOwnText(bool restoreFocus);
    void ChooseDate(TDateTime date);

    // The look
    void CreateCompanions();
    void UpdateMargins();
    bool CheckBoxIsShown() const { return GetShowCheckbox() && !isReadOnly(); }

    // Editing
    void TypeDigit(TDateExtCell cell, QChar digit);
    int PlaceForDigit(TDateExtCell cell) const;
    void Backspace();
    void ClearSelection();
    bool HandleKeyWhileUnchecked(const QKeyEvent& key);

    // Selecting
    bool AllIsSelected() const { return !text().isEmpty() && GetSelLength() == text().size(); }
    bool CoversCell(TDateExtCell cell) const;
    void InternalSelect(int anchor, int active) { setSelection(anchor, active - anchor); }
    bool GetSelectionOrient() const { return hasSelectedText() && cursorPosition() == selectionEnd(); }
    void Navigate(int key, Qt::KeyboardModifiers shift);
    void MoveToNeighbour(bool forward, bool toEnd);
    void ExtendToEdge(bool forward);
    void ExtendLeft();
    void ExtendRight();

    CDateLayout FLayout;
    TDateParts FDate;
    TDateExtOptions FOptions;
    TDateExtCheckBox* FCheckBox = nullptr;
    TDateExtComboButton* FButton = nullptr;
    TDateExtCalendar* FCalendar = nullptr;
    TMonthCalColors FCalColors;
    QString FDateFormat;
    QString FEmptyText;
    QString FUndoText;
    int FUndoYear = 0;
    int FWheelRest = 0;
    bool FChecked = true;
    /// The next change of the text begins a new undo step.
    bool FSaveUndo = true;
    /// The next digit goes on in the current cell instead of starting it anew.
    bool FTyping = false;
    bool FChangedSinceAccept = false;
};
