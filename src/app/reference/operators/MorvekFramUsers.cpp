/*
 * Searches operator accounts by a pattern, an organisation and a state. Controls report their
 * changes, ParamsValid checks the filter, and FillQuery adds the organisation and state conditions
 * just when they are in use. SetFirm can lock the organisation filter; the lock is kept in the
 * read-only state of SelByFirmChk, which LoadSettings tests. TSelectUserForm uses the frame this
 * way and takes u_id from the current row.
 */
#include "app/reference/operators/MorvekFramUsers.h"

#include "Controls/buttons/CheckBoxExt.h"
#include "Controls/combo/ComboBoxExt.h"
#include "Controls/grid/DBGridExt.h"
#include "Frames/search/FramChooseSearchString.h"
#include "app/data/Constants.h"
#include "app/reference/common/IdEdits.h"
#include "app/reference/firms/FirmFilterPanel.h"
#include "platform/ui/FontStyles.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

namespace {

// Item indexes of UserStateCombo, in the order of its texts.
enum TUserState { usAll, usValid, usDeleted };

constexpr int MaxPatternLength = 255;

} // namespace

TFrameUsers::TFrameUsers(QWidget* parent)
    : TFrameAdminList(parent, "FrameUsers"),
      FrameChooseSearchString(new TFrameChooseSearchString(ParamPnl, "FrameChooseSearchString")),
      SelByFirmChk(new TCheckBoxExt(ParamPnl, "SelByFirmChk", "Відбирати за організацією")),
      FirmPanel(new TFirmFilterPanel(ParamPnl)),
      UserStateCombo(MakeFilterList("UserStateCombo", {"Усі", "Дійсні", "Видалені"}))
{
    AddColumns();
    FrameChooseSearchString->CorrectLatinLetters = false;
    FrameChooseSearchString->OnChange = [this](QObject* sender) { ControlChange(sender); };
    SelByFirmChk->OnClick = [this] { SelByFirmChkClick(); };
    FirmPanel->OnChange = ChangeHandler();
    // The form does not shift when the box shows or hides the panel.
    KeepPlaceWhenHidden(FirmPanel);
    FirmPanel->hide();

    QLabel* nameCaption = MakeLabel(ParamPnl, "NameCapPanel", "Ім'я/опис");
    SetFontStyles(nameCaption, {fsBold});
    SetParamControls(
        Fields({{nameCaption, FrameChooseSearchString},
                {SelByFirmChk, FirmPanel},
                {MakeLabel(ParamPnl, "UserStateLabel", "Відбирати за станом"), Row({UserStateCombo, Spring()})}}));
}

void TFrameUsers::AddColumns()
{
    DBGrid->AddColumn("u_name", "Повне ім'я оператора", 190);
    DBGrid->AddColumn("of_shortname", "Організація", 150);
    DBGrid->AddColumn("u_email", "E-mail", 175);
    DBGrid->AddColumn("u_comment", "Опис", 150);
    DBGrid->AddColumn("u_admin", "Адіміністратор", 100)->SetDrawMethod(cdmCheckMark);
    DBGrid->AddColumn("u_deleted", "Видалений", 80)->SetDrawMethod(cdmCheckMark);
}

void TFrameUsers::Initialize(TAfterExecuteEvent afterExecute)
{
    FrameChooseSearchString->Reset();
    // Logins, addresses and foreign names are written in Latin letters on purpose.
    FrameChooseSearchString->CorrectLatinLetters = false;
    // Comes last, because it clears ParamsChanged, which a reset of the search may have set.
    TFrameAdminList::Initialize(std::move(afterExecute));
}

void TFrameUsers::SetFirm(int of_id)
{
    // A null id only unlocks the controls; the organisation chosen before stays in the filter.
    const bool fixed = !IS_DB_NULL(of_id);
    SelByFirmChk->SetReadOnly(fixed);
    FirmPanel->ExecutorBranchChk->SetReadOnly(fixed);
    FirmPanel->ExecutorBtn->setEnabled(!fixed);
    if (!fixed)
        return;
    // Rows found without this organisation's filter are dropped; if it was already in force they
    // stay for the next choice.
    if (!SelByFirmChk->GetChecked() || FirmPanel->GetFirmId() != of_id)
        CloseQuery();
    SelByFirmChk->SetChecked(true);
    ShowOwnedFirm(FirmPanel->ExecutorEdit, of_id);
    FirmPanel->ExecutorBranchChk->SetChecked(false);
}

void TFrameUsers::SelByFirmChkClick()
{
    FirmPanel->setVisible(SelByFirmChk->GetChecked());
    ControlChange(SelByFirmChk);
}

bool TFrameUsers::ParamsValid()
{
    // The length is that of the finished pattern, the same text that FillQuery binds, and not of
    // what was typed.
    Require(FrameChooseSearchString->GetParams().GetLikePattern().size() <= MaxPatternLength,
            "Рядок пошуку не повинен бути довший за 250 символів.");
    if (SelByFirmChk->GetChecked())
        FirmPanel->CheckChosen("Вибрани організація відсутня в базі");
    Require(UserStateCombo->GetItemIndex() >= 0, "Не вибрано стан оператора");
    return true;
}

void TFrameUsers::FillQuery(TDBQuery*)
{
    const CSearchStringParams search = FrameChooseSearchString->GetParams();
    // The bitwise and gives a nonzero number for an administrator, which the check mark column
    // shows. utf8_bin makes the comparison tell upper from lower case; otherwise no collation is
    // forced.
    QString sql = QString("select u_id, u_name, of_shortname, u_email, u_comment, (u_rights& %1) u_admin, u_deleted "
                          "from users join owned_firms on of_id=u_of_id "
                          "where (u_name %2like :u_name escape '@' or u_comment %2like :u_name escape '@') ")
                      .arg(DB_U_RIGHT_ADMIN)
                      .arg(search.case_sensitive ? "collate utf8_bin " : "");
    if (SelByFirmChk->GetChecked())
        sql += "and " + FirmPanel->Condition("u_of_id");
    if (UserStateCombo->GetItemIndex() != usAll)
        sql += "and u_deleted=:u_deleted";
    // For usValid u_deleted is 0, for usDeleted 1. For usAll the text has no such parameter and
    // InstallQuery skips the value.
    InstallQuery(sql + " order by u_name, of_shortname, u_id",
                 {{"u_name", search.GetLikePattern()},
                  {"of_id", FirmPanel->GetFirmId()},
                  {"u_deleted", int(UserStateCombo->GetItemIndex() == usDeleted)}});
}

void TFrameUsers::SaveSettings(const QString& prefix)
{
    WriteStates(prefix, {DBGrid, SelByFirmChk, UserStateCombo});
    FrameChooseSearchString->SaveSettings(SettingsSection(prefix));
    FirmPanel->SaveSettings(SettingsSection(prefix));
}

void TFrameUsers::LoadSettings(const QString& prefix)
{
    ReadStates(prefix, {DBGrid});
    FrameChooseSearchString->LoadSettings(SettingsSection(prefix));
    // The stored organisation must not replace the one that SetFirm has fixed.
    if (SelByFirmChk->GetReadOnly())
        return;
    FirmPanel->LoadSettings(SettingsSection(prefix));
    ReadStates(prefix, {SelByFirmChk, UserStateCombo});
    // ReadStates may change the box, so the panel's visibility is set to match.
    SelByFirmChkClick();
}

QWidget* TFrameUsers::GetFirstFocusControl()
{
    return FrameChooseSearchString->EditStr;
}
