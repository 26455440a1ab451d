/*
 * Builds the widgets for the organisation, its account and its signer under one parent and returns
 * them as three row layouts for the page to place. The page asks for the rows while it arranges
 * itself and calls Fill later, when it loads the card. The controls are public because the page
 * also uses them directly, as focus targets and to find the picker button. Clicks come back
 * through lambdas into the private handlers.
 */
#pragma once

#include "Controls/buttons/ButtonPict.h"
#include "Controls/buttons/CheckBoxExt.h"
#include "Controls/edits/EditExt.h"
#include "app/data/Records.h"
#include "app/documents/card/CardParts.h"
#include "app/reference/common/IdEdits.h"
#include "app/reference/parties/AWSelectBankFrm.h"

struct CCardDocument;

/// The executor's side of a document: the organisation, its bank account and the person who signs for it.
class CExecutorControls {
    // Must stay declared above the controls: members are initialised in declaration order, and
    // each control below is created with this pointer.
    QWidget* const FParent;
    CCardDocument& FCard;

public:
    CExecutorControls(QWidget* parent, CCardDocument& card);

    QLayout* MakeFirmRow();
    QLayout* MakeAccountRow();
    QLayout* MakeSignerRow();
    void Fill();

    TEditExt* const OFirmEdit = MakeReadOnlyEdit(FParent, "OFirmEdit");
    // The lambda keeps the this pointer, so the object must stay at one address for as long as the
    // button can be clicked.
    QPushButton* const OFSelectBtn = MakeSideButton(FParent, "OFSelectBtn", "...", [this] { OFSelectBtnClick(); });
    TButtonPict* const OFViewBtn =
        MakeViewButton(FParent, "OFViewBtn", "Переглянути дані виконавця", [this] { OFViewBtnClick(); });
    TCheckBoxExt* const OFirmReplaceChk = new TCheckBoxExt(FParent, "OFirmReplaceChk", "Змінити виконавця");
    TEditExt* const OFBankAccountNumberEdit = new TEditExt(FParent, "OFBankAccountNumberEdit");
    QPushButton* const OFBankAccountSelectBtn =
        MakeSideButton(FParent, "OFBankAccountSelectBtn", "...", [this] { OFBankAccountSelectBtnClick(); });
    TEditExt* const OFBankNameEdit = new TEditExt(FParent, "OFBankNameEdit");
    TEditExt* const OFBankCodeEdit = new TEditExt(FParent, "OFBankCodeEdit");
    // Takes the two bank edits by pointer, so it has to be declared after them.
    TButtonPict* const OFBankSelButton = MakeBankSelButton(FParent, "OFBankSelButton", OFBankNameEdit, OFBankCodeEdit);
    QLabel* const ExecutorOriginalLabel = MakeOriginalLabel(FParent, "ExecutorOriginalLabel");
    TEditExt* const OrderEdit = MakeReadOnlyEdit(FParent, "OrderEdit");
    QPushButton* const OrderSelBtn = MakeSideButton(FParent, "OrderSelBtn", "...", [this] { OrderSelBtnClick(); });
    TButtonPict* const OrderViewBtn = MakeViewButton(
        FParent, "OrderViewBtn", "Переглянути дані особи, що підписує договір", [this] { OrderViewBtnClick(); });

private:
    // Ties an edit to the QString members that hold its value in a document and in an account
    // record, so that the fields can be handled in one loop.
    struct CBankField {
        TEditExt* Edit;
        QString CDBDocument::*InDocument;
        QString CDBBankData::*InAccount;
    };
    std::array<CBankField, 3> BankFields() const;

    void ShowExecutor(const CDBDocument& document);
    void ShowAccount(const CDBDocument& document);
    void SetAccountEditable(bool editable);
    bool IsListedBankAccount() const;
    void OFirmReplaceChkClick();
    void OFSelectBtnClick();
    void OFBankAccountSelectBtnClick();
    void OFViewBtnClick();

    void ShowSigner();
    /// `DB_NULL_INT` when the choice was cancelled.
    int ChooseSigner() const;
    void OrderSelBtnClick();
    void OrderViewBtnClick();

    /// Of the organisation shown.
    std::vector<CDBBankData> dbBankAccounts;
    int FAccountsOwner = DB_NULL_INT;
};
