/*
 * Shows the executor of a document, its bank account and its signer, and writes the operator's
 * choices into the card's dbDocument. Fill sets everything up and ends by running the handlers'
 * own logic, so the buttons and edits start in the state that a click would give. The bank edits
 * write to the document only while they are editable, so methods first change the document, then
 * show it, and unlock the edits last. The list of accounts is kept for the firm in FAccountsOwner
 * and is loaded again when another firm is shown.
 */
#include "app/documents/card/general/ExecutorControls.h"

#include "Common/MsgBoxExt.h"
#include "CommonForms/QuestionFrm.h"
#include "app/data/DBOrganisations.h"
#include "app/data/Login.h"
#include "app/data/OwnedFirmRoutines.h"
#include "app/documents/card/CardDocument.h"
#include "app/documents/model/CurrentValues.h"
#include "app/reference/firms/MorvekInfoOwnedFirmFrm.h"
#include "app/reference/firms/MorvekSelectOwnedFirmFrm.h"
#include "app/reference/signers/MorvekInfoOrderFrm.h"
#include "platform/runtime/Text.h"
#include "platform/ui/Hints.h"

#include <QBoxLayout>
#include <QLabel>

namespace {

// With an authorization the result reads "post name, на підставі authorization"; without one it
// ends after the name.
QString SignerText(const CDBOrder& signer)
{
    return signer.ord_person_post + " " + signer.ord_person_name +
           (signer.ord_authorization.isEmpty() ? QString() : ", на підставі " + signer.ord_authorization);
}

// The form exists only while ShowInfo runs. A class used here needs a constructor from the parent
// window, SetPlacementSaving and ShowInfo.
template <class Card>
void ViewRecord(QWidget* owner, int id)
{
    Card card(owner->window());
    card.SetPlacementSaving(true);
    card.ShowInfo(id, IEM_View);
}

} // namespace

CExecutorControls::CExecutorControls(QWidget* parent, CCardDocument& card) : FParent(parent), FCard(card)
{
    SetHint(OFSelectBtn, "Вибрати виконавця");
    SetHint(OFBankAccountSelectBtn, "Вибрати рахунок виконавця");
    SetHint(OrderSelBtn, "Вибрати особу, що підписує договір");
    SetWidthInChars(OFBankCodeEdit, 8);
    SetTabStop(OFirmEdit, false);
    for (const CBankField& field : BankFields()) {
        field.Edit->SetMaxLength(255);
        // The entry is captured by value because the array from BankFields is gone after the loop,
        // while the handler stays.
        field.Edit->OnChange = [this, field] {
            // Setting text from code can raise OnChange too. Without this test, showing
            // dbDocumentCurrent in Fill could copy its account into dbDocument.
            if (!field.Edit->GetReadOnly())
                FCard.dbDocument.*field.InDocument = Trim(field.Edit->GetText());
        };
    }
}

// Ties each edit to its place in the document and in a bank account. The loops for showing,
// clearing, copying and comparing go through this table, so a further field is added here,
// together with the array size.
std::array<CExecutorControls::CBankField, 3> CExecutorControls::BankFields() const
{
    return {{{OFBankAccountNumberEdit, &CDBDocument::dc_of_bank_account, &CDBBankData::bd_bank_account},
             {OFBankNameEdit, &CDBDocument::dc_of_bank_name, &CDBBankData::bd_bank_name},
             {OFBankCodeEdit, &CDBDocument::dc_of_bank_code, &CDBBankData::bd_bank_code}}};
}

QLayout* CExecutorControls::MakeFirmRow()
{
    return Row({Grow(OFirmEdit), OFSelectBtn, OFViewBtn, OFirmReplaceChk});
}

QLayout* CExecutorControls::MakeAccountRow()
{
    return Row({Grow(OFBankAccountNumberEdit), OFBankAccountSelectBtn, "Банк", Grow(OFBankNameEdit), "МФО",
                OFBankCodeEdit, OFBankSelButton});
}

QLayout* CExecutorControls::MakeSignerRow()
{
    return Row({Grow(OrderEdit), OrderSelBtn, OrderViewBtn});
}

void CExecutorControls::Fill()
{
    const bool replaceable = FCard.AgreementTermsEditable;
    ShowExecutor(FCard.dbDocumentCurrent);
    ShowOriginal(ExecutorOriginalLabel, !SameExecutor(FCard.dbDocument, FCard.dbDocumentCurrent),
                 "Виконавець згідно оригінального договору: " + ExecutorText(FCard.dbDocument));
    OFViewBtn->setVisible(!replaceable);
    OFirmReplaceChk->setVisible(replaceable);
    // The tick is not stored but derived: an executor that differs from the main document's counts
    // as replaced.
    OFirmReplaceChk->SetChecked(replaceable && !SameExecutor(FCard.dbDocument, FCard.dbMainDocument));
    OFirmReplaceChk->OnClick = [this] { OFirmReplaceChkClick(); };
    // Run once by hand, after the tick is set, because it decides which buttons are visible and
    // whether the account can be edited.
    OFirmReplaceChkClick();
    OrderSelBtn->setVisible(FCard.TermsEditable());
    ShowSigner();
}

void CExecutorControls::ShowExecutor(const CDBDocument& document)
{
    OFirmEdit->SetText(GetOwnedFirm(document.dc_of_id).of_shortname);
    ShowAccount(document);
    if (FAccountsOwner != document.dc_of_id)
        dbBankAccounts = DBLoadBankData(document.dc_of_id);
    // Set after loading, so if the load throws, the old owner remains and the next call tries
    // again.
    FAccountsOwner = document.dc_of_id;
}

/// Leaves the edits read-only, in which state they write nothing back.
void CExecutorControls::ShowAccount(const CDBDocument& document)
{
    SetAccountEditable(false);
    for (const CBankField& field : BankFields())
        field.Edit->SetText(document.*field.InDocument);
}

void CExecutorControls::SetAccountEditable(bool editable)
{
    for (const CBankField& field : BankFields())
        field.Edit->SetReadOnly(!editable);
    OFBankSelButton->setVisible(editable);
}

// All three fields must match the same account, so the right number with another bank code is not
// listed. Three blank edits never count as listed, which leaves them open for typing in
// OFirmReplaceChkClick.
bool CExecutorControls::IsListedBankAccount() const
{
    const auto isShown = [this](const CDBBankData& account) {
        return std::ranges::all_of(BankFields(), [&](const CBankField& field) {
            return Trim(field.Edit->GetText()) == account.*field.InAccount;
        });
    };
    return !isShown({}) && std::ranges::any_of(dbBankAccounts, isShown);
}

void CExecutorControls::OFirmReplaceChkClick()
{
    const bool replacing = FCard.AgreementTermsEditable && OFirmReplaceChk->GetChecked();
    // Without the tick an agreement takes the executor of the main document, so a replacement
    // chosen earlier is overwritten here, account included.
    if (FCard.AgreementTermsEditable && !replacing) {
        CopyExecutor(FCard.dbDocument, FCard.dbMainDocument);
        ShowExecutor(FCard.dbDocument);
    }
    const bool choosesAccount = FCard.MainTermsEditable || replacing;
    OFSelectBtn->setVisible(replacing);
    OFBankAccountSelectBtn->setVisible(choosesAccount);
    // Comes after ShowExecutor, which locks the edits. A listed account stays locked and is
    // changed through the selection; one typed by hand can still be corrected.
    SetAccountEditable(choosesAccount && !IsListedBankAccount());
}

void CExecutorControls::OFSelectBtnClick()
{
    CDBDocument& document = FCard.dbDocument;
    const int root = CurrentUser.HasRight(DB_U_RIGHT_ALL_FIRMS_DOC) ? DB_NULL_INT : CurrentUser.u_of_id;
    const int chosen = SelectOwnedFirmForm->SelectOwnedFirm(root, document.dc_of_id);
    // Cancelling or choosing the same firm leaves the account as it is. For another firm it is
    // cleared, because it belonged to the previous one.
    if (IS_DB_NULL(chosen) || chosen == document.dc_of_id)
        return;
    document.dc_of_id = chosen;
    for (const CBankField& field : BankFields())
        document.*field.InDocument = "";
    ShowExecutor(document);
    // Must follow ShowExecutor, which ends with the edits locked.
    SetAccountEditable(true);
}

void CExecutorControls::OFBankAccountSelectBtnClick()
{
    QStringList choices;
    for (const CDBBankData& account : dbBankAccounts) {
        choices << "Рахунок: " + FormatBankAccountText(account.bd_bank_account, account.bd_bank_name) +
                       ", МФО:" + account.bd_bank_code;
    }
    choices << "<<Інший рахунок>>";
    const int chosen = TQuestionForm::ShowQuestion("Виберіть банківський рахунок для виконавця", "Рахунок", choices);
    if (chosen < 0)
        return;
    // The entry for another account comes after the listed ones, so its index equals their count:
    // with two accounts, 0 and 1 copy an account and 2 unlocks the edits with their present
    // contents. A negative answer means cancelled.
    if (chosen == std::ssize(dbBankAccounts))
        return SetAccountEditable(true);
    for (const CBankField& field : BankFields())
        FCard.dbDocument.*field.InDocument = dbBankAccounts[chosen].*field.InAccount;
    ShowAccount(FCard.dbDocument);
}

void CExecutorControls::OFViewBtnClick()
{
    ViewRecord<TInfoOwnedFirmForm>(FParent, FCard.dbDocumentCurrent.dc_of_id);
}

void CExecutorControls::ShowSigner()
{
    const int ord_id = OrderEdit->Tag = FCard.dbDocument.dc_ord_id;
    // Without a signer there is no record for OrderViewBtnClick to open.
    OrderViewBtn->setVisible(!IS_DB_NULL(ord_id));
    if (!IS_DB_NULL(ord_id))
        OrderEdit->SetText(SignerText(DBLoadOrder(ord_id)));
}

int CExecutorControls::ChooseSigner() const
{
    const CDBDocument& document = FCard.dbDocument;
    // An undated document looks for signers valid today.
    const TDateTime date = IS_DB_NULL(document.dc_date) ? Date() : document.dc_date;
    const std::vector<CDBOrder> signers = DBLoadUserOrders(CurrentUser.u_id, document.dc_of_id, date, true);
    if (signers.empty()) {
        throw Exception("Для поточного оператора відсутні зв'язані з ним особи, що підписують документи, (на дату "
                        "договору),  - створення нових документів заборонено");
    }
    // A single signer is returned without a question; the message appears only if it is already
    // the document's signer.
    if (signers.size() == 1) {
        if (signers[0].ord_id == document.dc_ord_id)
            MsgBoxExt("Єдину доступну особу вже вибрано", MB_ICONINFORMATION);
        return signers[0].ord_id;
    }
    QStringList choices;
    int current = -1;
    for (const CDBOrder& signer : signers) {
        if (signer.ord_id == document.dc_ord_id)
            current = static_cast<int>(choices.size());
        choices << SignerText(signer);
    }
    const int chosen = TQuestionForm::ShowQuestion("Особа, що підписує документ", "Вкажіть особу", choices, current);
    // Null stands for a cancelled question, on which OrderSelBtnClick keeps the present signer.
    return chosen < 0 ? DB_NULL_INT : signers[chosen].ord_id;
}

void CExecutorControls::OrderSelBtnClick()
{
    if (const int ord_id = ChooseSigner(); !IS_DB_NULL(ord_id)) {
        FCard.dbDocument.dc_ord_id = ord_id;
        ShowSigner();
    }
}

void CExecutorControls::OrderViewBtnClick()
{
    ViewRecord<TInfoOrderForm>(FParent, FCard.dbDocument.dc_ord_id);
}
