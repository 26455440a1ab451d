/*
 * Runs a record card as a modal dialog: SetEditMode records the mode, ShowCard fits the buttons to
 * it, and the OK button calls the derived Save and turns its answer into the modal result. The
 * order matters, since ShowCard reads EditMode.
 */
#include "app/reference/common/RecordCardFrm.h"

#include "Common/controls/ControlUtils.h"
#include "Common/localization/Localization.h"
#include "platform/runtime/Exception.h"

#include <QPushButton>

TRecordCardForm::TRecordCardForm(QWidget* owner)
    : TInfoCustomForm(owner),
      GotoEditButton(MakeButton(this, "GotoEditButton", "Редагувати", [this] { GotoEditButtonClick(); }))
{
    BtnOk->setText(Localize("Зберегти"));
}

bool TRecordCardForm::SetEditMode(int mode)
{
    EditMode = mode;
    SaveOutcomeUnknown = false;
    return mode == IEM_New || mode == IEM_Edit || mode == IEM_View || mode == IEM_Delete;
}

int TRecordCardForm::ShowCard(QWidget* firstFocus)
{
    const bool canSave = EditMode != IEM_View;
    BtnOk->setVisible(canSave);
    BtnCancel->setText(Localize(canSave ? "Відмова" : "Закрити"));
    GotoEditButton->setVisible(AllowGotoEdit && !canSave);
    GotoEditRequested = false;
    FocusControlSafe(canSave ? firstFocus : BtnCancel);
    return ShowModal();
}

void TRecordCardForm::Refuse(QWidget* control, const QString& message)
{
    FocusControlSafe(control);
    throw Exception(Localize(message));
}

void TRecordCardForm::BtnOkClick()
{
    // The field that is being edited checks its text on being left, and may keep the focus.
    BtnOk->setFocus();
    if (focusWidget() != BtnOk)
        return;
    // saStay keeps the card open, saSaved closes it with mrOk and any other answer with mrNo. An
    // exception out of Save, such as Refuse raises, skips SetModalResult too.
    if (const TSaveAnswer answer = Save(); answer != saStay)
        SetModalResult(answer == saSaved ? mrOk : mrNo);
}

void TRecordCardForm::GotoEditButtonClick()
{
    // The result is mrCancel, so this flag is what tells the request apart from a plain cancel.
    GotoEditRequested = true;
    SetModalResult(mrCancel);
}
