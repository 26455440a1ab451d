/*
 * Lets the operator pick an organisation and turns that choice into a condition for a list's
 * query. The panel holds no id of its own: the Tag of `ExecutorEdit` is the choice, and the
 * dialog, the stored settings and the checks meet there. A caller loads the settings, calls
 * CheckChosen before a query and then puts Condition into its text.
 */
#include "app/reference/firms/FirmFilterPanel.h"

#include "Common/localization/Localization.h"
#include "Common/options/Options.h"
#include "Controls/buttons/CheckBoxExt.h"
#include "CustomForms/FormLayout.h"
#include "app/data/Login.h"
#include "app/data/OwnedFirmRoutines.h"
#include "app/reference/common/IdEdits.h"
#include "app/reference/firms/MorvekSelectOwnedFirmFrm.h"
#include "platform/runtime/Exception.h"

#include <QBoxLayout>
#include <QPushButton>

TFirmFilterPanel::TFirmFilterPanel(QWidget* parent)
    : QWidget(parent), ExecutorEdit(MakeIdEdit(this, "ExecutorEdit")),
      ExecutorBtn(MakeSideButton(this, "ExecutorBtn", "...", [this] { ExecutorBtnClick(); })),
      ExecutorBranchChk(new TCheckBoxExt(this, "ExecutorBranchChk", "Разом з філіями"))
{
    setObjectName("FirmPanel");
    ExecutorBranchChk->OnClick = [this] { Notify(OnChange); };
    // A narrow window must leave room for a short name.
    SetMinimumWidthInChars(ExecutorEdit, FirmNameChars);
    setLayout(Flush(Row({Grow(ExecutorEdit), ExecutorBtn, ExecutorBranchChk})));
}

int TFirmFilterPanel::GetFirmId() const
{
    return ExecutorEdit->Tag;
}

void TFirmFilterPanel::ExecutorBtnClick()
{
    const int chosen =
        SelectOwnedFirmForm->SelectOwnedFirm(OwnSubtreeOnly ? CurrentUser.u_of_id : DB_NULL_INT, GetFirmId());
    // A null answer leaves the former choice standing, and OnChange stays silent.
    if (IS_DB_NULL(chosen))
        return;
    ShowOwnedFirm(ExecutorEdit, chosen);
    Notify(OnChange);
}

void TFirmFilterPanel::CheckChosen(const QString& missingMessage) const
{
    if (IS_DB_NULL(GetFirmId()))
        throw Exception(Localize("Не вибрано організацію"));
    if (!GetOwnedFirm(GetFirmId()).IsLoaded())
        throw Exception(Localize(missingMessage));
}

QString TFirmFilterPanel::Condition(const QString& column) const
{
    // The trailing space lets the caller append more text: for the column `x` the result is `x
    // in(...) `.
    return column + " in(" + OwnedFirmFilterSql(ExecutorBranchChk->GetChecked()) + ") ";
}

void TFirmFilterPanel::SaveSettings(const QString& section)
{
    WriteIdEdit(section, ExecutorEdit);
    g_MemOptions->WriteComponentState(section, ExecutorBranchChk);
}

void TFirmFilterPanel::LoadSettings(const QString& section)
{
    // The default goes in first and the stored id is read over it, so the order matters; the box
    // below is reset for the same reason.
    ShowOwnedFirm(ExecutorEdit, DefaultOwnedFirmId());
    ReadIdEdit(section, ExecutorEdit);
    ExecutorBranchChk->SetChecked(false);
    g_MemOptions->ReadComponentState(section, ExecutorBranchChk);
}
