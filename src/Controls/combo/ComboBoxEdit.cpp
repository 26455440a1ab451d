/*
 * Turns changes the user makes in the field into a proposed whole text with a caret position, then
 * shows a list item or free text. Typed and deleted characters go through ProcessKey, while paste
 * and undo go through SearchWholeText. What they accept ends in ShowItem or ShowFreeText, which
 * set item and text through the combo box's ShowState. OnChange comes last, so a handler reads the
 * new state.
 */
#include "Controls/combo/ComboBoxEdit.h"

#include "platform/runtime/ScopeExit.h"
#include "platform/ui/FocusDispatcher.h"
#include "platform/ui/Guard.h"

#include <QApplication>
#include <QPainter>

TComboBoxEdit::TComboBoxEdit(TComboBoxExt* combo) : TCustomEdit(combo, {}), FCombo(combo)
{
    OnDblClick = [combo] { Notify(combo->OnDblClick); };
    // Undo and redo are the only edits that Qt makes by itself.
    ConnectGuarded(this, &QLineEdit::textEdited, this, [this] {
        // Text that ShowFreeText is putting in is skipped here, or it would start a second search.
        if (!FReplacing)
            SearchWholeText(text(), cursorPosition());
    });
}

void TComboBoxEdit::DoType(QChar character)
{
    int caret = 0;
    const QString newText = GetNewString(character, &caret);
    ProcessKey(newText, caret, false);
}

void TComboBoxEdit::DoDelete(int offset)
{
    int caret = GetSelStart();
    // With "Ky" typed and "iv" selected as its completion, Backspace first gives "Ky" with the
    // caret at 2; the step below cuts that to "K" with the caret at 1.
    QString newText = offset < 0 ? GetNewString("\b", &caret) : GetDelString(0);
    // Removing only the completed tail would bring it back at once.
    if (offset < 0 && Searches() && hasSelectedText() && selectionEnd() == text().size() && caret > 0)
        newText.truncate(--caret);
    // A key that removes nothing, such as Backspace at the start, neither beeps nor fires
    // OnChange.
    if (newText != text())
        ProcessKey(newText, caret, offset == 0);
}

void TComboBoxEdit::DoPaste(const QString& clipboardText)
{
    int caret = 0;
    const QString newText = GetNewString(PrepareClipboardText(clipboardText), &caret);
    if (FCombo->CheckString(newText))
        SearchWholeText(newText, caret);
    else
        QApplication::beep();
}

void TComboBoxEdit::DoClear()
{
    if (Has(ceoTypeOnlyFromList))
        SearchWholeText(GetNewString({}), GetSelStart());
    else
        ShowFreeText(GetNewString({}), GetSelStart());
}

void TComboBoxEdit::ProcessKey(const QString& newText, int caret, bool isDelete)
{
    if (!FCombo->CheckString(newText))
        return QApplication::beep();
    if (!Searches())
        return ShowFreeText(newText, caret);

    const bool onlyFromList = Has(ceoTypeOnlyFromList);
    const int current = FCombo->GetItemIndex();
    int found = -1;
    // After the Delete key a free text is not searched, so what is left stays as it is instead of
    // being completed again.
    if (!newText.isEmpty() && (!isDelete || onlyFromList))
        found = FCombo->FindStringPosition(newText, false);
    else if (onlyFromList && Has(ceoChooseOnlyFromList))
        found = current;

    if (found >= 0) {
        ShowItem(found, caret, caret == newText.size());
        if (found != current)
            Notify(FCombo->OnChange);
    } else if (!onlyFromList || (!Has(ceoChooseOnlyFromList) && newText.isEmpty())) {
        ShowFreeText(newText, caret);
    }
}

void TComboBoxEdit::SearchWholeText(const QString& newText, int caret)
{
    if (!Searches())
        return ShowFreeText(newText, caret);

    const int current = FCombo->GetItemIndex();
    int found = newText.isEmpty() ? -1 : FCombo->FindStringPosition(newText, false);
    int matched = static_cast<int>(newText.size());
    // Where the text has to come from the list, a failed search falls back to the current item.
    // Setting matched to 0 makes ShowItem select its whole text.
    if (found < 0 && Has(ceoTypeOnlyFromList) && (Has(ceoChooseOnlyFromList) || newText.isEmpty())) {
        found = current;
        matched = 0;
    }
    if (found < 0)
        return ShowFreeText(matched == 0 ? QString() : newText, caret);
    const bool whole = FCombo->Items.Get(found) == newText;
    ShowItem(found, whole ? caret : matched, !whole);
    if (found != current || !Has(ceoTypeOnlyFromList))
        Notify(FCombo->OnChange);
}

void TComboBoxEdit::ShowFreeText(const QString& newText, int caret)
{
    // The item is deselected with the old text still shown, because deselecting can empty the
    // field; ReplaceText then starts from what the user saw.
    FCombo->ShowState(-1, text());
    if (newText != text()) {
        const CScopedValue replacing(FReplacing, true);
        ReplaceText(newText, caret);
    }
    setCursorPosition(caret);
    Notify(FCombo->OnChange);
}

void TComboBoxEdit::ShowItem(int index, int caret, bool selectTail)
{
    FCombo->ShowState(index, FCombo->Items.Get(index));
    const int length = static_cast<int>(text().size());
    // The negative length selects backwards from the end and leaves the cursor at the caret: for
    // "Kyiv" and caret 2 it is setSelection(4, -2), so the next key replaces "iv".
    if (selectTail && caret < length)
        setSelection(length, caret - length);
    else
        setCursorPosition(caret);
}

void TComboBoxEdit::paintEvent(QPaintEvent* event)
{
    if (!Has(ceoOwnerDrawEdit) || IsEntered(FCombo))
        return TCustomEdit::paintEvent(event);
    QPainter painter(this);
    RunGuarded([&] { FCombo->DrawItem(painter, -1, rect(), {odComboBoxEdit}); });
}
