/*
 * Edits a copy of one bank account and hands it back only when the dialog is accepted.
 * ShowBankData fills the controls, takes a snapshot and runs the dialog; EditedAccount is the one
 * way back from the controls to a record. BtnOkClick checks that record and passes it to
 * OnValidate before it lets the dialog close.
 */
#include "app/reference/firms/MorvekInfoBankDataFrm.h"

#include "Common/controls/ControlUtils.h"
#include "Common/localization/Localization.h"
#include "Controls/buttons/ButtonPict.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Keys.h"

#include <QBoxLayout>
#include <QFormLayout>

TInfoBankDataForm::TInfoBankDataForm(QWidget* owner) : TInfoCustomForm(owner)
{
    setObjectName("InfoBankDataForm");
    setWindowTitle("Банківські дані");
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    BtnOk->setText("ОК");
    for (TEditExt* edit : {BankAccountNumberEdit, BankNameEdit, BankCodeEdit})
        edit->SetMaxLength(255);
    SetMinimumWidthInChars(BankNameEdit, 50);
    SetWidthInChars(BankCodeEdit, 12);
    SetContent(Fields({{MakeLabel(this, "BankAccountNumberLabel", "Рахунок"), BankAccountNumberEdit},
                       {MakeLabel(this, "BankNameLabel", "Банк"), BankNameEdit},
                       {MakeLabel(this, "BankCodeLabel", "МФО"), Row({BankCodeEdit, BankSelButton, Spring()})}}));
    // The window keeps to the size its layout asks for and cannot be resized by hand.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

bool TInfoBankDataForm::ShowBankData(CDBBankData& account)
{
    // The copy carries whatever has no control here, such as `bd_id`, into EditedAccount and so to
    // OnValidate and the caller.
    Account = account;
    BankAccountNumberEdit->SetText(account.bd_bank_account);
    BankNameEdit->SetText(account.bd_bank_name);
    BankCodeEdit->SetText(account.bd_bank_code);
    FocusControlSafe(BankAccountNumberEdit);
    // Taken from the controls, not from `account`: a stored " 123 " reads as "123" both now and
    // later, so the trimming alone does not count as a change.
    OpenedAccount = EditedAccount();
    if (ShowModal() != mrOk)
        return false;
    account = EditedAccount();
    return true;
}

CDBBankData TInfoBankDataForm::EditedAccount() const
{
    CDBBankData edited = Account;
    edited.bd_bank_account = Trim(BankAccountNumberEdit->GetText());
    edited.bd_bank_name = Trim(BankNameEdit->GetText());
    edited.bd_bank_code = Trim(BankCodeEdit->GetText());
    return edited;
}

void TInfoBankDataForm::BtnOkClick()
{
    const CDBBankData edited = EditedAccount();
    // An exception leaves before SetModalResult, so the dialog stays open for the missing text.
    if (edited.bd_bank_account.isEmpty())
        throw Exception(Localize("Не вказано банківський рахунок"));
    if (edited.bd_bank_name.isEmpty())
        throw Exception(Localize("Не вказано назву банку"));
    if (edited.bd_bank_code.isEmpty())
        throw Exception(Localize("Не вказано МФО банку"));
    // Without a handler the record is accepted as it is.
    if (!OnValidate || OnValidate(edited))
        SetModalResult(mrOk);
}

bool TInfoBankDataForm::HasUnsavedChanges() const
{
    return !EditedAccount().HasSameData(OpenedAccount);
}

bool TInfoBankDataForm::FormKeyDown(QKeyEvent& key)
{
    const bool inBankField = focusWidget() == BankNameEdit || focusWidget() == BankCodeEdit;
    const bool upOrDown = key.key() == Qt::Key_Up || key.key() == Qt::Key_Down;
    const Qt::KeyboardModifiers shift = ShiftStateOf(key);
    // The modifiers are compared for equality, so Ctrl or Alt must be held alone: Ctrl+Down opens
    // the bank choice, while Ctrl+Shift+Down goes to the base form.
    if (!inBankField || !upOrDown || (shift != Qt::ControlModifier && shift != Qt::AltModifier))
        return TInfoCustomForm::FormKeyDown(key);
    BankSelButton->click();
    return true;
}
