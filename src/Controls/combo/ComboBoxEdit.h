/*
 * Replaces the typing, deleting, pasting and clearing steps of the base edit with ones that ask
 * the combo box first. It keeps no item state of its own: options, list and selected index are
 * read from the combo box at each step.
 */
#pragma once

#include "Controls/combo/ComboBoxExt.h"
#include "Controls/edits/CustomEdit.h"

/// The edit part of a `TComboBoxExt`: filters what the user enters and looks it up in the list.
class TComboBoxEdit : public TCustomEdit {
public:
    explicit TComboBoxEdit(TComboBoxExt* combo);

    using TCustomEdit::AssignText;

protected:
    void DoType(QChar character) override;
    void DoPaste(const QString& clipboardText) override;
    void DoDelete(int offset) override;
    void DoClear() override;
    // Clearing is offered if the text left without the selection would pass the same check as
    // typing.
    bool CanClear() const override { return FCombo->CheckString(GetNewString({})); }
    bool WantsTextHint() const override { return false; }
    void paintEvent(QPaintEvent* event) override;

private:
    bool Has(TComboBoxExtOption option) const { return FCombo->GetOptions().Contains(option); }
    bool Searches() const { return Has(ceoAutoSearch) && !FCombo->GetEditOnly(); }
    void ProcessKey(const QString& newText, int caret, bool isDelete);
    void SearchWholeText(const QString& newText, int caret);
    void ShowFreeText(const QString& newText, int caret);
    void ShowItem(int index, int caret, bool selectTail);

    TComboBoxExt* FCombo;
    // True while ShowFreeText replaces the text, which keeps the textEdited handler from
    // searching.
    bool FReplacing = false;
};
