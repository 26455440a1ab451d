#pragma once

#include "Controls/buttons/CheckBoxExt.h"
#include "Controls/combo/ComboBoxExt.h"
#include "Controls/edits/EditExt.h"
#include "app/data/Records.h"
#include "app/reference/common/IdEdits.h"
#include "app/reference/common/RecordCardFrm.h"
#include "app/reference/firms/FramBankAccounts.h"

#include <optional>

/// The card of an executor organisation with its bank accounts.
class TInfoOwnedFirmForm : public TRecordCardForm {
    Q_OBJECT

public:
    explicit TInfoOwnedFirmForm(QWidget* owner = nullptr);

    /// `extra` is the parent for `IEM_New`; for `IEM_Edit` a positive one locks the names, the parent and the
    /// disbanded mark. `IEM_Delete` disbands. Answers `mrOk` after a save, `mrNo` when the card closed with nothing
    /// to save and `mrAbort` for an unknown mode; raises when the card may not be opened.
    int ShowInfo(int of_id, int mode, int extra = 0) override;

    /// Of the organisation that `IEM_New` has saved.
    int NewFirmId = DB_NULL_INT;
    /// Set before `ShowInfo`: a branch may become a head organisation, and the other way round.
    bool AllowParentSwitch = false;

private:
    void Arrange();
    void PrepareNew(int parentId);
    void Load(int of_id);
    void FillControls();
    void LockControls();
    void ShowParentControls();

    void KindComboChange();
    void CanceledChkClick();
    void ParentChkClick();
    void ParentSelBtnClick();

    TSaveAnswer Save() override { return SaveOwnedFirm(); }
    TSaveAnswer SaveOwnedFirm();
    void CheckFields();
    void CheckStructure();
    int ChosenParentId() const;
    CDBOwnedFirm ReadFirmFromControls() const;
    bool HasUnsavedChanges() const override;

    void WriteLayout() override;
    void ReadLayout() override;
    QString GetLayoutSnapshot() const override;

    using TTextField = std::pair<TEditExt*, QString CDBOwnedFirm::*>;
    std::vector<TTextField> TextFields() const;

    bool Restricted = false;
    /// As they were loaded.
    CDBOwnedFirm Firm;
    std::vector<CDBBankData> BankData;
    /// As the controls showed them when the card opened.
    CDBOwnedFirm OpenedFirm;
    std::vector<CDBBankData> OpenedAccounts;
    /// The rows as a failed save left them. Its commit may have been carried out although the answer was lost, so
    /// the next save writes over these rows rather than insert them again.
    int WrittenFirmId = DB_NULL_INT;
    std::optional<std::vector<CDBBankData>> WrittenAccounts;

    TEditExt* const ShortNameEdit = new TEditExt(this, "ShortNameEdit");
    TEditExt* const NameEdit = new TEditExt(this, "NameEdit");
    TEditExt* const FirmCodeEdit = new TEditExt(this, "FirmCodeEdit");
    TCheckBoxExt* const ParentChk = new TCheckBoxExt(this, "ParentChk", "Є філією/підрозділом");
    QLabel* const ParentLabel = MakeLabel(this, "ParentLabel", ParentChk->GetCaption());
    TEditStatic* const ParentNameEdit = MakeIdEdit(this, "ParentNameEdit");
    QPushButton* const ParentSelBtn = MakeSideButton(this, "ParentSelBtn", "...", [this] { ParentSelBtnClick(); });
    TEditExt* const AddrEdit = new TEditExt(this, "AddrEdit");
    TComboBoxExt* const KindCombo = new TComboBoxExt(this, "KindCombo", cseDropDownList);
    QLabel* const CodeLabel = MakeLabel(this, "CodeLabel");
    TEditExt* const CodeEdit = new TEditExt(this, "CodeEdit");
    QLabel* const CodeTaxLabel = MakeLabel(this, "CodeTaxLabel", "ІПН");
    TEditExt* const CodeTaxEdit = new TEditExt(this, "CodeTaxEdit");
    TComboBoxExt* const TaxPayerCombo = new TComboBoxExt(this, "TaxPayerCombo");
    TEditExt* const PhoneEdit = new TEditExt(this, "PhoneEdit");
    TEditExt* const EmailEdit = new TEditExt(this, "EmailEdit");
    TFrameBankAccounts* const Accounts = new TFrameBankAccounts(this);
    TCheckBoxExt* const CanceledChk = new TCheckBoxExt(this, "CanceledChk", "Організацію розформовано");
};
