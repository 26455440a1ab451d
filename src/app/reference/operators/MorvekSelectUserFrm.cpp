/*
 * Runs the account list as a modal choice of one operator. A double click on a row or the select
 * action stores u_id in FChosenId and closes with mrOk, and SelectUser returns it. A dialog
 * obtained from KeptBy outlives a choice, so its frame keeps the filter and rows.
 */
#include "app/reference/operators/MorvekSelectUserFrm.h"

#include "Common/MsgBoxExt.h"
#include "Common/controls/ControlUtils.h"
#include "Common/localization/Localization.h"
#include "Common/options/Options.h"
#include "Controls/grid/DBGridExt.h"
#include "app/reference/common/GridRoutines.h"
#include "app/reference/operators/MorvekFramUsers.h"
#include "platform/ui/Action.h"

TSelectUserForm::TSelectUserForm(QWidget* owner) : TChoiceForm(owner), Frame(new TFrameUsers(this))
{
    setObjectName("SelectUserForm");
    setWindowTitle("Вибір оператора");
    SetFrame(Frame);
    SetFormSize({940, 460});
    Frame->DBGrid->OnMouseDown = [this](const CGridMouse& mouse) {
        if (IsDoubleClickOnRow(*Frame->DBGrid, mouse))
            ActSelect->Execute();
    };
    // Initialize resets the search, so the saved settings are loaded after it.
    Frame->Initialize();
    RestoreState();
}

TSelectUserForm& TSelectUserForm::KeptBy(QWidget* host)
{
    // Direct children only, so that a dialog kept by a nested widget is not taken for the host's
    // own.
    auto* dialog = host->findChild<TSelectUserForm*>({}, Qt::FindDirectChildrenOnly);
    if (!dialog) {
        dialog = new TSelectUserForm(host);
        dialog->SetPlacementSaving(true);
    }
    return *dialog;
}

int TSelectUserForm::SelectUser(int of_id)
{
    Frame->SetFirm(of_id);
    FocusControlSafe(Frame->GetFirstFocusControl());
    return ShowModal() == mrOk ? FChosenId : DB_NULL_INT;
}

bool TSelectUserForm::CanSelect() const
{
    return Frame->HasRows();
}

void TSelectUserForm::ActExecuteExecute()
{
    Frame->Execute();
}

void TSelectUserForm::ActSelectExecute()
{
    const QString question = "Параметри запиту було змінено. Ви напевне бажаєте вибрати поточний запис?";
    // The rows still belong to the old filter; No is the default button.
    if (Frame->ParamsChanged && MsgBoxExt(Localize(question), MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) != IDYES)
        return;
    FChosenId = Frame->GetDataSet()->FieldByName("u_id")->GetAsInteger();
    SetModalResult(mrOk);
}

void TSelectUserForm::SaveState()
{
    // A dialog that was never shown has no window handle, and its settings are not written.
    if (!g_MemOptions || !windowHandle())
        return;
    Frame->SaveSettings(GetOptionsSection());
    TChoiceForm::SaveState();
}

void TSelectUserForm::RestoreState()
{
    if (g_MemOptions)
        Frame->LoadSettings(GetOptionsSection());
    TChoiceForm::RestoreState();
}
