/*
 * Shows one organisation with its bank accounts and stores what the operator has changed. ShowInfo
 * prepares or loads `Firm` and `BankData`, locks and fills the controls and takes a snapshot of
 * them before the card opens. On saving, the controls are read back into a record, checked and
 * written in one transaction. `Firm` and `BankData` stay as loaded, `OpenedFirm` and
 * `OpenedAccounts` serve the question about unsaved changes, and `WrittenFirmId` and
 * `WrittenAccounts` carry the result of an attempt that left the card open into the next one.
 */
#include "app/reference/firms/MorvekInfoOwnedFirmFrm.h"

#include "Common/MsgBoxExt.h"
#include "Common/localization/Localization.h"
#include "Common/options/Options.h"
#include "Controls/grid/DBGridExt.h"
#include "app/data/Caches.h"
#include "app/data/Constants.h"
#include "app/data/DBOrganisations.h"
#include "app/data/Login.h"
#include "app/data/OwnedFirmRoutines.h"
#include "app/reference/common/PersonTexts.h"
#include "app/reference/firms/MorvekSelectOwnedFirmFrm.h"
#include "app/reference/firms/OwnedFirmRules.h"
#include "platform/runtime/ScopeExit.h"
#include "platform/runtime/Text.h"
#include "platform/ui/FontStyles.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Hints.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

namespace {

QString TitleOf(int mode)
{
    switch (mode) {
    case IEM_New:
        return "Реєстрація нової організації";
    case IEM_Edit:
        return "Виправлення організації";
    case IEM_Delete:
        return "Видалення організації";
    default:
        return "Перегляд організації";
    }
}

} // namespace

TInfoOwnedFirmForm::TInfoOwnedFirmForm(QWidget* owner) : TRecordCardForm(owner)
{
    setObjectName("InfoOwnedFirmForm");
    for (const auto& [edit, member] : TextFields())
        edit->SetMaxLength(edit == CodeEdit || edit == CodeTaxEdit ? 32 : 255);
    SetHint(FirmCodeEdit, "Може використовуватися для формування номерів договорів");
    AddPersonKinds(KindCombo);
    AddTaxPayerKinds(TaxPayerCombo);
    TaxPayerCombo->SetMaxLength(1024);

    KindCombo->OnChange = [this] { KindComboChange(); };
    ParentChk->OnClick = [this] { ParentChkClick(); };
    CanceledChk->OnClick = [this] { CanceledChkClick(); };
    Arrange();
}

// Loading, reading back, locking and length limits all run over this list, so a text field added
// here takes part in each of them.
std::vector<TInfoOwnedFirmForm::TTextField> TInfoOwnedFirmForm::TextFields() const
{
    return {{ShortNameEdit, &CDBOwnedFirm::of_shortname}, {NameEdit, &CDBOwnedFirm::of_name},
            {FirmCodeEdit, &CDBOwnedFirm::of_firmcode},   {AddrEdit, &CDBOwnedFirm::of_address},
            {CodeEdit, &CDBOwnedFirm::of_edrpou},         {CodeTaxEdit, &CDBOwnedFirm::of_code_tax},
            {PhoneEdit, &CDBOwnedFirm::of_phone},         {EmailEdit, &CDBOwnedFirm::of_email}};
}

void TInfoOwnedFirmForm::Arrange()
{
    SetWidthInChars(FirmCodeEdit, 12);
    SetWidthInChars(CodeEdit, 13);
    SetWidthInChars(CodeTaxEdit, 14);
    KindCombo->SetWidthInChars(15);
    // The codes beside it keep their widths, so a narrow card would otherwise cut the kind's name short.
    KindCombo->setMinimumWidth(KindCombo->sizeHint().width());
    // The spring keeps the row together while the parent's field is hidden.
    QLayout* codeAndParent =
        Row({FirmCodeEdit, Gap(), ParentChk, ParentLabel, Grow(ParentNameEdit, 1000), ParentSelBtn, Spring()});
    QLayout* fields = Fields(
        {{"Скорочена назва ( в програмі)", ShortNameEdit},
         {"Повна назва (в документах)", NameEdit},
         {"Код організації", codeAndParent},
         {"Адреса", AddrEdit},
         {"Вид особи", Row({KindCombo, Gap(6), CodeLabel, CodeEdit, Gap(6), CodeTaxLabel, CodeTaxEdit, Spring()})},
         {"Вид платника податку", TaxPayerCombo},
         {"Телефон/факс", Row({Grow(PhoneEdit), Gap(6), "E-mail", Grow(EmailEdit)})}});
    MoveToEndOfTabOrder({GotoEditButton});
    SetContent(Column({fields, Gap(4), Grow(Accounts)}), Row({CanceledChk, GotoEditButton}));
    SetFormSize({780, 460}, QSize(640, 400).expandedTo({layout()->minimumSize().width(), 0}));
}

// The meaning of `extra` depends on the mode: for a new organisation it is the parent's id, and
// for an edit a value above zero locks the names, the organisation's code, the parent and the
// disbanded mark.
int TInfoOwnedFirmForm::ShowInfo(int of_id, int mode, int extra)
{
    // Results of an earlier opening must not pass into this one, where they would direct the save
    // to another organisation's rows.
    NewFirmId = WrittenFirmId = DB_NULL_INT;
    WrittenAccounts.reset();
    if (!SetEditMode(mode))
        return mrAbort;
    Restricted = mode == IEM_Edit && extra > 0;
    // The checks of rights and structure further on work from the cached organisations, so these
    // are read afresh before anything can be changed. Viewing does without it.
    if (mode != IEM_View)
        ReloadOwnedFirms();
    if (mode == IEM_New)
        PrepareNew(extra);
    else
        Load(of_id);
    setWindowTitle(Localize(TitleOf(mode)));
    // The order is fixed: LockControls needs the loaded `Firm`, and FillControls ends in
    // ShowParentControls, which reads the read-only flags set here.
    LockControls();
    FillControls();
    // Read from the controls and not copied from `Firm`, so that trimmed blanks or a dropped tax
    // code do not look like the operator's changes.
    OpenedFirm = ReadFirmFromControls();
    OpenedAccounts = Accounts->GetAccounts();
    return ShowCard(mode == IEM_Delete ? static_cast<QWidget*>(BtnOk) : NameEdit);
}

void TInfoOwnedFirmForm::PrepareNew(int parentId)
{
    Firm = {};
    BankData.clear();
    // Zero or less means that no parent was asked for.
    if (parentId <= 0)
        return;
    CheckCanAddBranch(parentId);
    Firm.of_of_id_parent = parentId;
}

void TInfoOwnedFirmForm::Load(int of_id)
{
    Firm = DBLoadOwnedFirm(of_id);
    if (!Firm.IsLoaded())
        throw Exception(Localize("Організація відсутня в базі"));
    // Viewing is open for organisations outside the operator's subtree; editing and deleting are
    // not.
    if (EditMode != IEM_View && !IsInOperatorSubtree(of_id))
        throw Exception(Localize("Ви не маєте права виправляти дані цієї організації"));
    // Deleting here means marking as disbanded. The exchange sets the mark and tests its former
    // value in one step: false becomes true and the card goes on, while true raises. The mark then
    // reaches the record to be written through `CanceledChk`.
    if (EditMode == IEM_Delete && std::exchange(Firm.of_canceled, true))
        throw Exception(Localize("Організацію вже розформовано"));
    BankData = DBLoadBankData(of_id);
}

void TInfoOwnedFirmForm::LockControls()
{
    const bool allLocked = EditMode == IEM_View || EditMode == IEM_Delete;
    // A restricted edit leaves the address, the other codes, the contacts, the kind, the taxpayer
    // text and the accounts open.
    const bool identityLocked = allLocked || Restricted;
    for (const auto& [edit, member] : TextFields())
        edit->SetReadOnly(edit == NameEdit || edit == ShortNameEdit || edit == FirmCodeEdit ? identityLocked
                                                                                            : allLocked);
    KindCombo->SetReadOnly(allLocked);
    TaxPayerCombo->SetReadOnly(allLocked);
    Accounts->SetReadOnly(allLocked);
    ParentChk->SetReadOnly(identityLocked || !AllowParentSwitch);
    CanceledChk->SetReadOnly(identityLocked);
    // An active organisation shows no box when it is viewed or under a restricted edit; a
    // disbanded one shows it in every mode.
    CanceledChk->setVisible((EditMode != IEM_View && !Restricted) || Firm.of_canceled);
}

void TInfoOwnedFirmForm::FillControls()
{
    for (const auto& [edit, member] : TextFields())
        edit->SetText(Firm.*member);
    KindCombo->SetItemId(Firm.of_kind);
    // Called directly, so that the caption and the tax code's visibility fit the kind even if
    // setting the item raises no OnChange.
    KindComboChange();
    TaxPayerCombo->SetText(Firm.of_tax_payer);
    CanceledChk->SetChecked(Firm.of_canceled);
    Accounts->SetAccounts(BankData);

    ShowOwnedFirm(ParentNameEdit, Firm.of_of_id_parent);
    // The box is set without its click handler, which could open the choice of a parent;
    // ShowParentControls is called by hand instead.
    const CScopedValue quiet(ParentChk->OnClick, nullptr);
    ParentChk->SetChecked(!IS_DB_NULL(Firm.of_of_id_parent));
    ShowParentControls();
}

void TInfoOwnedFirmForm::ShowParentControls()
{
    const bool isBranch = ParentChk->GetChecked();
    // A read-only box gives way to a plain label, which appears only for a branch. The button is
    // offered only in an unrestricted edit, so a new branch keeps the parent it was opened with
    // unless the box leads to the choice.
    ParentChk->setVisible(!ParentChk->GetReadOnly());
    ParentLabel->setVisible(isBranch && ParentChk->GetReadOnly());
    ParentNameEdit->setVisible(isBranch);
    ParentSelBtn->setVisible(isBranch && EditMode == IEM_Edit && !Restricted);
}

void TInfoOwnedFirmForm::KindComboChange()
{
    const int kind = KindCombo->GetItemId();
    CodeLabel->setText(PersonCodeCaption(kind));
    // The text of the hidden field is kept, so switching the kind away and back loses nothing;
    // ReadFirmFromControls leaves it out of the record meanwhile.
    CodeTaxLabel->setVisible(kind == DB_PERSON_KIND_LEGAL);
    CodeTaxEdit->setVisible(kind == DB_PERSON_KIND_LEGAL);
}

void TInfoOwnedFirmForm::CanceledChkClick()
{
    SetFontStyles(CanceledChk, CanceledChk->GetChecked() ? TFontStyles{fsBold} : TFontStyles{});
}

void TInfoOwnedFirmForm::ParentChkClick()
{
    // Ticking the box with no parent known asks for one at once, and if none results the box is
    // unticked again. Unticking leaves the Tag in place, so a second tick brings the former parent
    // back without asking.
    if (ParentChk->GetChecked() && IS_DB_NULL(ParentNameEdit->Tag)) {
        ParentSelBtnClick();
        ParentChk->SetChecked(!IS_DB_NULL(ParentNameEdit->Tag));
    }
    ShowParentControls();
}

void TInfoOwnedFirmForm::ParentSelBtnClick()
{
    const int chosen = SelectOwnedFirmForm->SelectOwnedFirm(CurrentUser.u_of_id, ParentNameEdit->Tag);
    if (IS_DB_NULL(chosen) || chosen == ParentNameEdit->Tag)
        return;
    // Only the organisation itself is refused at this point; other faults in the structure are
    // looked for on saving.
    if (chosen == Firm.of_id)
        MsgBoxExt(Localize("Організація не може бути своєю філією"), MB_ICONERROR);
    else
        ShowOwnedFirm(ParentNameEdit, chosen);
}

int TInfoOwnedFirmForm::ChosenParentId() const
{
    // The Tag may still hold a parent after the box was unticked, so the box decides.
    return ParentChk->GetChecked() ? ParentNameEdit->Tag : DB_NULL_INT;
}

CDBOwnedFirm TInfoOwnedFirmForm::ReadFirmFromControls() const
{
    // Starting from the loaded record keeps its id and whatever else has no control on the card.
    CDBOwnedFirm firm = Firm;
    for (const auto& [edit, member] : TextFields())
        firm.*member = Trim(edit->GetText());
    firm.of_kind = KindCombo->GetItemId();
    if (firm.of_kind != DB_PERSON_KIND_LEGAL)
        firm.of_code_tax = "";
    firm.of_tax_payer = Trim(TaxPayerCombo->GetText());
    firm.of_of_id_parent = ChosenParentId();
    firm.of_canceled = CanceledChk->GetChecked();
    return firm;
}

bool TInfoOwnedFirmForm::HasUnsavedChanges() const
{
    // Once the outcome of a commit is unknown, a comparison with the opened state no longer tells
    // what is stored, so the card reports no changes.
    if ((EditMode != IEM_New && EditMode != IEM_Edit) || SaveOutcomeUnknown)
        return false;
    return !ReadFirmFromControls().HasSameData(OpenedFirm) ||
           !BankDataListsEqual(Accounts->GetAccounts(), OpenedAccounts);
}

void TInfoOwnedFirmForm::CheckFields()
{
    if (IS_DB_NULL(KindCombo->GetItemId()))
        Refuse(KindCombo, "Не введено вид особи");
    // The text is trimmed first, so a name made of blanks counts as missing.
    if (Trim(NameEdit->GetText()).isEmpty())
        Refuse(NameEdit, "Не введено повну назву організації");
    if (Trim(ShortNameEdit->GetText()).isEmpty())
        Refuse(ShortNameEdit, "Не введено скорочену назву організації");
}

void TInfoOwnedFirmForm::CheckStructure()
{
    const TStructureFault fault = FindStructureFault(Firm.of_id, ChosenParentId());
    if (fault == TStructureFault::None)
        return;
    // A second head is cured by ticking the parent box, other faults by choosing another parent.
    // If that control is hidden the name field takes its place, and for branches on a third level
    // no control is named at all.
    QWidget* remedy = fault == TStructureFault::SecondHead ? static_cast<QWidget*>(ParentChk) : ParentSelBtn;
    if (remedy->isHidden())
        remedy = NameEdit;
    Refuse(fault == TStructureFault::BranchesOnThirdLevel ? nullptr : remedy, StructureFaultText(fault));
}

TSaveAnswer TInfoOwnedFirmForm::SaveOwnedFirm()
{
    // Comes before the checks, as they and the save are of no use once the session has ended.
    if (!CheckStillConnected())
        return saNothing;
    CheckFields();
    CheckStructure();
    CDBOwnedFirm firm = ReadFirmFromControls();
    const std::vector<CDBBankData> accounts = Accounts->GetAccounts();
    // Deleting is exempt because Load has already set the mark in `Firm`: the comparison would
    // find no difference and the deletion would be skipped. For the other modes an unchanged
    // record opens no transaction.
    if (EditMode != IEM_Delete && firm.HasSameData(Firm) && BankDataListsEqual(accounts, BankData))
        return saNothing;

    // If an earlier attempt left the card open with id 57 in the record, this one passes 57 on
    // again, so that the rows that attempt may have stored are the ones written over.
    if (!IS_DB_NULL(WrittenFirmId))
        firm.of_id = WrittenFirmId;
    // The rows of the last attempt take precedence over the loaded ones, since they may be what
    // the database now holds.
    std::vector<CDBBankData> rows = WrittenAccounts.value_or(BankData);
    // A transaction refused for a clash is run again from the start.
    const CDBOwnedFirm firmToWrite = firm;
    const std::vector<CDBBankData> rowsToWriteOver = rows;
    const TSaveAnswer answer = WriteInTransaction(
        "Саме зараз хтось змінює цю організацію або зв'язані із нею дані.\nЗачекайте й повторіть спробу.",
        [&] {
            // WriteOwnedFirm works on the outer variables, and they are read again after the
            // transaction. Whatever a refused run has left in them, such as an id, must be gone
            // before the next run.
            firm = firmToWrite;
            rows = rowsToWriteOver;
            WriteOwnedFirm(firm, accounts, rows);
        },
        &SaveOutcomeUnknown);
    if (answer == saStay) {
        // Kept for the next press of the button; `BankData` itself is not touched and remains the
        // loaded state.
        WrittenFirmId = firm.of_id;
        WrittenAccounts = rows;
    }
    if (answer != saSaved)
        return answer;
    if (EditMode == IEM_New)
        NewFirmId = firm.of_id;
    // The save stands whatever happens here: a card left open would insert its new accounts again.
    RunGuarded(ReloadOwnedFirms);
    return saSaved;
}

void TInfoOwnedFirmForm::WriteLayout()
{
    // The section has to be the same as in ReadLayout, or the stored columns are not found again.
    g_MemOptions->WriteComponentState(GetOptionsSection(), Accounts->BDDBGrid);
}

void TInfoOwnedFirmForm::ReadLayout()
{
    g_MemOptions->ReadComponentState(GetOptionsSection(), Accounts->BDDBGrid);
}

QString TInfoOwnedFirmForm::GetLayoutSnapshot() const
{
    // Covers the same grid as WriteLayout, so the snapshot speaks for what would be stored.
    return Accounts->BDDBGrid->GetIniStrings();
}
