/*
 * Builds a filter over the action log and turns it into one SQL query. Controls report through
 * ControlChange; ParamsValid raises on an unusable filter, Conditions yields the where clause, and
 * FillQuery binds the values through InstallQuery. The organisation and operator panels take each
 * other's place, and the hidden one does not count. ShowOperatorActions and ShowDocumentActions
 * fill the same controls from code and end with Execute, so the operator sees the filter that was
 * used.
 */
#include "app/reference/operators/MorvekFramActionLog.h"

#include "Common/localization/Localization.h"
#include "Common/text/SqlLike.h"
#include "Controls/combo/ComboBoxExt.h"
#include "Controls/grid/DBGridExt.h"
#include "app/data/Caches.h"
#include "app/data/Constants.h"
#include "app/data/DBDocuments.h"
#include "app/data/DBOrganisations.h"
#include "app/reference/operators/MorvekSelectUserFrm.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

// Item indexes of SelectKindCombo, in the order in which the header lists its texts; a change of
// one needs a change of the other.
enum TSelectKind { skFirm, skOperator };
// Item indexes of DCNumberCombo, again in the order of its texts; NumberPattern places the
// wildcards by them.
enum TNumberMatch { nmStart, nmAnyPart, nmWhole };

} // namespace

TFrameActionLog::TFrameActionLog(QWidget* parent) : TFrameAdminList(parent, "FrameActionLog")
{
    AddColumns();
    Arrange();
    SelectKindCombo->OnChange = [this] { SelectKindComboChange(); };
    DCNumberChk->OnClick = [this] { DCNumberChkClick(); };
    FirmPanel->OnChange = DCNumberEdit->OnChange = ChangeHandler();
    FillActionTypes();
    SetUser(DB_NULL_INT);
    SelectKindComboChange();
    DCNumberChkClick();
}

void TFrameActionLog::AddColumns()
{
    DBGrid->SetOptionsExt(DBGrid->GetOptionsExt() + dgxDrawMemoText);
    DBGrid->AddColumn("al_time", "Час дії", 145);
    DBGrid->AddColumn("u_name", "Оператор", 200);
    DBGrid->AddColumn("of_shortname", "Організація оператора", 170);
    DBGrid->AddColumn("at_name", "Назва дії", 220);
    DBGrid->AddColumn("al_log", "Опис дії", 420);
}

void TFrameActionLog::Arrange()
{
    ActionTypeCombo->SetWidthInChars(26);
    // Its two choices are short; a narrow window takes the room from the names instead.
    SelectKindCombo->setMinimumWidth(SelectKindCombo->sizeHint().width());
    SetMinimumWidthInChars(UserEdit, TFirmFilterPanel::FirmNameChars);
    UserPanel->setLayout(Flush(Row({Grow(UserEdit), UserButton, AllUsersButton})));
    // The layout makes DCNumberPanel the parent of DCNumberCombo too, so hiding the panel hides
    // both controls.
    DCNumberPanel->setLayout(Flush(Row({DCNumberCombo, Grow(DCNumberEdit)})));
    // Without this the row would shift with each click of DCNumberChk. FirmPanel and UserPanel do
    // not keep their places, since one stands in for the other.
    KeepPlaceWhenHidden(DCNumberPanel);
    QLayout* filter =
        Column({Row({SelectKindCombo, Grow(FirmPanel), Grow(UserPanel), Gap(),
                     MakeLabel(ParamPnl, "WorkKindLabel", "Дія"), ActionTypeCombo}),
                Row({MakeLabel(ParamPnl, "BeginLabel", "Період з"), BeginDateExt, MakeLabel(ParamPnl, "EndLabel", "по"),
                     EndDateExt, Gap(), DCNumberChk, Grow(DCNumberPanel)})});
    QWidget* controls = Container(ParamPnl, "FilterPanel", filter);
    controls->setMaximumWidth(fontMetrics().horizontalAdvance('0') * 135);
    SetParamControls(Row({Grow(controls, 1000), Spring()}));
}

TDateExt* TFrameActionLog::MakeBound(const QString& name)
{
    auto* bound = new TDateExt(ParamPnl, name, {deoAllowEmptyDate, deoEmptyReturnsNull, deoShowCheckbox});
    bound->NullDate = DB_NULL_DATE;
    bound->SetChecked(false);
    bound->OnChange = ChangeHandler();
    return bound;
}

// A dialog that is shown modally is left alone, because SelectUser is still running on it; a
// deleted one is made anew by KeptBy when it is next needed.
void TFrameActionLog::Initialize(TAfterExecuteEvent afterExecute)
{
    FillActionTypes();
    // The dialog has the rows and the settings of whoever was logged in before.
    if (auto* dialog = findChild<TSelectUserForm*>(); dialog && !dialog->IsShownModally())
        delete dialog;
    TFrameAdminList::Initialize(std::move(afterExecute));
}

void TFrameActionLog::FillActionTypes()
{
    // Read before Clear, which loses the selection. SelectActionType falls back to the first item,
    // all actions, when the id is gone.
    const int selected = ActionTypeCombo->GetItemId();
    ActionTypeCombo->Items.Clear();
    ActionTypeCombo->Items.AddObject(Localize("Усі"), DB_NULL_INT);
    for (const CDBActionType& type : ActionTypes)
        ActionTypeCombo->Items.AddObject(type.at_name, type.at_id);
    SelectActionType(selected);
}

void TFrameActionLog::SelectActionType(int at_id)
{
    ActionTypeCombo->SetItemIndex(std::max(0, ActionTypeCombo->Items.IndexOfObject(at_id)));
}

void TFrameActionLog::SelectKindComboChange()
{
    FirmPanel->setVisible(SelectKindCombo->GetItemIndex() == skFirm);
    UserPanel->setVisible(SelectKindCombo->GetItemIndex() == skOperator);
    ControlChange(SelectKindCombo);
}

void TFrameActionLog::DCNumberChkClick()
{
    DCNumberPanel->setVisible(DCNumberChk->GetChecked());
    ControlChange(DCNumberChk);
}

void TFrameActionLog::UserButtonClick()
{
    // A cancelled dialog returns the null id and leaves the filter as it was; AllUsersButton is
    // there to clear it.
    if (const int chosen = TSelectUserForm::KeptBy(this).SelectUser(DB_NULL_INT); !IS_DB_NULL(chosen))
        SetUser(chosen, DBLoadUser(chosen).u_name);
}

void TFrameActionLog::SetUser(int u_id, const QString& name)
{
    // The id goes with the edit: ParamsValid, Conditions and FillQuery read it from UserEdit->Tag.
    // The name is ignored for a null id.
    ShowId(UserEdit, u_id, IS_DB_NULL(u_id) ? Localize("Усі") : name);
    ControlChange(UserEdit);
}

// Leaves the document number filter alone, so both callers set DCNumberChk afterwards and only
// then execute.
void TFrameActionLog::FilterByOperator(int u_id, const QString& name, int actionType, TDateTime begin, TDateTime end)
{
    SelectKindCombo->SetItemIndex(skOperator);
    SelectKindComboChange();
    SetUser(u_id, name);
    SelectActionType(actionType);
    BeginDateExt->SetDate(begin);
    EndDateExt->SetDate(end);
}

void TFrameActionLog::ShowOperatorActions(int u_id, int actionType, TDateTime begin, TDateTime end)
{
    const CDBUser user = DBLoadUser(u_id);
    if (!user.IsLoaded())
        return;
    FilterByOperator(u_id, user.u_name, actionType, begin, end);
    DCNumberChk->SetChecked(false);
    Execute();
}

void TFrameActionLog::ShowDocumentActions(int dc_id)
{
    CDBDocument document = DBLoadDocument(dc_id);
    // Conditions looks up numbers among contracts only, so an agreement is replaced by its main
    // document. A failed load of either ends at the check below with the filter untouched.
    if (document.dc_kind == DB_DC_KIND_ADDITION)
        document = DBLoadDocument(document.dc_dc_id_main);
    if (!document.IsLoaded())
        return;
    FilterByOperator(DB_NULL_INT, {}, DB_NULL_INT, DB_NULL_DATE, DB_NULL_DATE);
    DCNumberChk->SetChecked(true);
    // Number 12 must not bring in 125 as well. Contracts that share the number are all matched.
    DCNumberCombo->SetItemIndex(nmWhole);
    DCNumberEdit->SetText(document.dc_number);
    Execute();
}

bool TFrameActionLog::ParamsValid()
{
    Require(SelectKindCombo->GetItemIndex() >= 0, "Не вибрано вид запиту: організація чи оператор");
    if (SelectKindCombo->GetItemIndex() == skFirm)
        FirmPanel->CheckChosen("Вибрана організація відсутня в базі");
    else
        Require(IS_DB_NULL(UserEdit->Tag) || DBLoadUser(UserEdit->Tag).IsLoaded(),
                "Вибраний оператор відсутній в базі");
    Require(ActionTypeCombo->GetItemIndex() >= 0, "Не вибрано вид дії оператора");
    Require(!BeginDateExt->GetChecked() || !EndDateExt->GetChecked() ||
                BeginDateExt->GetDate() <= EndDateExt->GetDate(),
            "Період дат: початкова дата перевищує кінцеву");
    Require(!DCNumberChk->GetChecked() || DCNumberCombo->GetItemIndex() >= 0, "Не вибрано режим пошуку номера");
    return true;
}

// The parameter names here must match those in FillQuery. For all operators "1=1" keeps the where
// clause from being empty.
QStringList TFrameActionLog::Conditions() const
{
    QStringList conditions;
    if (SelectKindCombo->GetItemIndex() == skFirm)
        conditions << FirmPanel->Condition("al_of_id");
    else
        conditions << (IS_DB_NULL(UserEdit->Tag) ? "1=1" : "al_u_id=:u_id");
    if (!IS_DB_NULL(ActionTypeCombo->GetItemId()))
        conditions << "al_action=" + QString::number(ActionTypeCombo->GetItemId());
    if (BeginDateExt->GetChecked())
        conditions << "al_time>=:dt1";
    if (EndDateExt->GetChecked())
        conditions << "al_time<:dt2";
    if (DCNumberChk->GetChecked()) {
        conditions << QString("al_dc_id in(select dc_id from documents where dc_kind=%1 "
                              "and dc_number like :dc_number escape '@')")
                          .arg(DB_DC_KIND_DOGOVOR);
    }
    return conditions;
}

QString TFrameActionLog::NumberPattern() const
{
    // For the text 12, nmStart gives 12%, nmAnyPart gives %12% and nmWhole gives 12. Wildcards
    // typed by the operator are escaped and match themselves.
    const int match = DCNumberCombo->GetItemIndex();
    return (match == nmAnyPart ? "%" : "") + EscapeSqlLikePattern(DCNumberEdit->GetText()) +
           (match == nmWhole ? "" : "%");
}

void TFrameActionLog::FillQuery(TDBQuery*)
{
    // The upper bound is exclusive: an end of 5 March becomes al_time before 6 March, which takes
    // in the whole last day. An unchecked end stays null, with no day added.
    const TDateTime dayAfterEnd = EndDateExt->GetChecked() ? EndDateExt->GetDate() + 1 : DB_NULL_DATE;
    // The inner joins drop an entry whose action type, user or organisation is missing.
    InstallQuery("select al_id, al_time, al_action, at_name, u_name, of_shortname, al_log from action_log "
                 "join action_types on at_id=al_action join users on u_id=al_u_id join owned_firms on of_id=al_of_id "
                 "where " +
                     Conditions().join(" and ") + " order by al_time, al_id, at_name",
                 {{"of_id", FirmPanel->GetFirmId()},
                  {"u_id", UserEdit->Tag},
                  {"dt1", BeginDateExt->GetDate()},
                  {"dt2", dayAfterEnd},
                  {"dc_number", NumberPattern()}});
}

void TFrameActionLog::SaveSettings(const QString& prefix)
{
    WriteStates(prefix, {DBGrid, ActionTypeCombo, BeginDateExt, EndDateExt, SelectKindCombo, DCNumberChk});
    FirmPanel->SaveSettings(SettingsSection(prefix));
    WriteIdEdit(SettingsSection(prefix), UserEdit);
    // An unused number is not written, so the one stored earlier stays.
    if (DCNumberChk->GetChecked())
        WriteStates(prefix, {DCNumberCombo, DCNumberEdit});
}

void TFrameActionLog::LoadSettings(const QString& prefix)
{
    ReadStates(prefix, {DBGrid, ActionTypeCombo, BeginDateExt, EndDateExt, SelectKindCombo, DCNumberChk, DCNumberCombo,
                        DCNumberEdit});
    FirmPanel->LoadSettings(SettingsSection(prefix));
    ReadIdEdit(SettingsSection(prefix), UserEdit);
    SelectKindComboChange();
    DCNumberChkClick();
}

QWidget* TFrameActionLog::GetFirstFocusControl()
{
    // isHidden also works before the frame is shown, when isVisible is still false.
    if (!FirmPanel->isHidden())
        return FirmPanel->ExecutorEdit;
    return UserPanel->isHidden() ? static_cast<QWidget*>(SelectKindCombo) : UserEdit;
}
