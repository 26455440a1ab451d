#pragma once

#include "Controls/edits/EditExt.h"
#include "CustomForms/InfoCustomFrm.h"
#include "app/data/Records.h"
#include "app/reference/parties/AWSelectBankFrm.h"

/// The dialog in which one bank account of an organisation is entered or corrected.
class TInfoBankDataForm : public TInfoCustomForm {
    Q_OBJECT

public:
    explicit TInfoBankDataForm(QWidget* owner = nullptr);

    /// Changes the record's three texts, and only when it answers true.
    bool ShowBankData(CDBBankData& account);

    /// False keeps the dialog open; the handler tells the operator why.
    std::function<bool(const CDBBankData& edited)> OnValidate;

private:
    CDBBankData EditedAccount() const;
    void BtnOkClick() override;
    bool HasUnsavedChanges() const override;
    bool FormKeyDown(QKeyEvent& key) override;

    CDBBankData Account;
    /// As the controls showed it when the dialog opened.
    CDBBankData OpenedAccount;

    TEditExt* const BankAccountNumberEdit = new TEditExt(this, "BankAccountNumberEdit");
    TEditExt* const BankNameEdit = new TEditExt(this, "BankNameEdit");
    TEditExt* const BankCodeEdit = new TEditExt(this, "BankCodeEdit");
    TButtonPict* const BankSelButton = MakeBankSelButton(this, "BankSelButton", BankNameEdit, BankCodeEdit);
};
