#pragma once

#include "Controls/buttons/CheckBoxExt.h"
#include "Controls/combo/ComboBoxExt.h"
#include "Controls/date/DateExt.h"
#include "Controls/edits/EditExt.h"
#include "Controls/edits/MemoExt.h"
#include "app/data/Records.h"
#include "app/reference/common/IdEdits.h"
#include "app/reference/common/RecordCardFrm.h"

/// The card of a person who signs an organisation's contracts, and of the operator linked to that person.
class TInfoOrderForm : public TRecordCardForm {
    Q_OBJECT

public:
    explicit TInfoOrderForm(QWidget* owner = nullptr);

    /// `IEM_New` with an id starts from a copy of that signer; `IEM_Delete` is `DeleteOrder` and shows no card.
    /// Answers `mrOk` after a save, `mrNo` when the card closed with nothing to save and `mrAbort` for an unknown
    /// mode; raises when the card may not be opened.
    int ShowInfo(int ord_id, int mode, int extra = 0) override;
    /// `mrOk` when deleted, `mrCancel` when the operator declined, `mrAbort` when the server refused. Raises for a
    /// signer that is in use.
    static int DeleteOrder(int ord_id);

    /// Of the signer that `IEM_New` has saved.
    int NewOrderId = DB_NULL_INT;

private:
    void Arrange();
    void PrepareNew(int originalId);
    void Load(int ord_id);
    void FillControls();
    void LockControls();
    void ShowFirm(int of_id);
    void ShowUser(const CDBUser& user);

    void OFSelectBtnClick();
    void UserSelBtnClick();

    TSaveAnswer Save() override { return SaveOrder(); }
    TSaveAnswer SaveOrder();
    void CheckFields();
    void CheckPerson();
    CDBOrder ReadOrderFromControls() const;
    bool LinkChanged() const;
    bool HasUnsavedChanges() const override;

    /// As they were loaded. Several linked operators appear as one with the id -1.
    CDBOrder Order;
    CDBUser LinkedUser;
    /// As the controls showed them when the card opened.
    CDBOrder OpenedOrder;
    int OpenedUserId = DB_NULL_INT;
    /// The id that a failed save gave to the new signer. Its commit may have been carried out although the answer
    /// was lost, so the next save writes over that row rather than insert another.
    int WrittenOrderId = DB_NULL_INT;

    TDateExt* const DatePicker = new TDateExt(this, "DatePicker", {deoAllowEmptyDate, deoEmptyReturnsNull});
    TDateExt* const DateFinishPicker = new TDateExt(this, "DateFinishPicker", DatePicker->GetOptions());
    TCheckBoxExt* const CancelChk = new TCheckBoxExt(this, "CancelChk", "Скасовано");
    TEditStatic* const UserEdit = MakeIdEdit(this, "UserEdit");
    QPushButton* const UserSelBtn = MakeSideButton(this, "UserSelBtn", "...", [this] { UserSelBtnClick(); });
    QPushButton* const UserDelBtn = MakeSideButton(this, "UserDelBtn", "X", [this] { ShowUser({}); });
    TEditStatic* const OFirmEdit = MakeIdEdit(this, "OFirmEdit");
    QPushButton* const OFSelectBtn = MakeSideButton(this, "OFSelectBtn", "...", [this] { OFSelectBtnClick(); });
    QLabel* const ExecPersonFullLabel = MakeLabel(this, "ExecPersonFullLabel", "В особі");
    TEditExt* const ExecPersonFullEdit = new TEditExt(this, "ExecPersonFullEdit");
    QLabel* const ExecPersonNameLabel = MakeLabel(this, "ExecPersonNameLabel", "ПІБ");
    TEditExt* const ExecPersonNameEdit = new TEditExt(this, "ExecPersonNameEdit");
    QLabel* const ExecPersonPostLabel = MakeLabel(this, "ExecPersonPostLabel", "Посада");
    TEditExt* const ExecPersonPostEdit = new TEditExt(this, "ExecPersonPostEdit");
    QLabel* const ExecAuthorizationLabel = MakeLabel(this, "ExecAuthorizationLabel", "Що діє на підставі");
    TComboBoxExt* const ExecAuthorizationCombo = new TComboBoxExt(this, "ExecAuthorizationCombo");
    TEditExt* const ExecMaxPriceEdit = new TEditExt(this, "ExecMaxPriceEdit");
    TMemoExt* const TextMemo = new TMemoExt(this, "TextMemo");
};
