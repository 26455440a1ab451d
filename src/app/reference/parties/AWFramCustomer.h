#pragma once

#include "Controls/buttons/ButtonPict.h"
#include "Controls/combo/ComboBoxExt.h"
#include "Controls/date/DateExt.h"
#include "Controls/edits/EditExt.h"
#include "app/data/Records.h"
#include "app/reference/common/IdEdits.h"
#include "app/reference/common/PersonTexts.h"
#include "app/reference/parties/AWSelectBankFrm.h"

/// Edits one party of a document. The owner assigns `Customer` and calls ShowCustomer; what is typed goes into the
/// record at once, and StoreCustomer writes all of it.
class TAWFrameCustomer : public QWidget {
    Q_OBJECT
    Q_CLASSINFO("Kind", "Frame")

public:
    explicit TAWFrameCustomer(QWidget* parent = nullptr, const QString& name = {});

    void ShowCustomer();
    /// Hidden fields are stored too.
    void StoreCustomer();
    void SetReadOnly(bool readOnly);
    /// No field in sight holds anything; the kind does not count.
    bool IsEmpty() const;
    void SetNameCaption(const QString& caption);
    QWidget* GetFirstControl() const { return CustNameEdit; }
    /// Shows the fields, captions and hints of that kind of person.
    void ApplyPersonKind(int kind);

    /// Not owned; may be null.
    CDBCustomer* Customer = nullptr;

    QWidget* const CustPanel = Make<QWidget>(this, "CustPanel");
    TComboBoxExt* const CustKindCombo = new TComboBoxExt(CustPanel, "CustKindCombo", cseDropDownList);
    TEditExt* const CustNameEdit = new TEditExt(CustPanel, "CustNameEdit");
    QPushButton* const CustSelectBtn =
        MakeSideButton(CustPanel, "CustSelectBtn", "...", [this] { CustSelectBtnClick(); });
    TEditExt* const CustAddrEdit = new TEditExt(CustPanel, "CustAddrEdit");
    TEditExt* const CustCodeEdit = new TEditExt(CustPanel, "CustCodeEdit");
    TEditExt* const CustCodeTaxEdit = new TEditExt(CustPanel, "CustCodeTaxEdit");
    TEditExt* const CustPaspNumberEdit = new TEditExt(CustPanel, "CustPaspNumberEdit");
    TComboBoxExt* const CustTaxPayerCombo = new TComboBoxExt(CustPanel, "CustTaxPayerCombo");
    TEditExt* const CustPersonFullEdit = new TEditExt(CustPanel, "CustPersonFullEdit");
    TEditExt* const CustPersonNameEdit = new TEditExt(CustPanel, "CustPersonNameEdit");
    TEditExt* const CustPersonPostEdit = new TEditExt(CustPanel, "CustPersonPostEdit");
    TComboBoxExt* const CustAuthorizationCombo = new TComboBoxExt(CustPanel, "CustAuthorizationCombo");
    TEditExt* const CustBankAccountNumberEdit = new TEditExt(CustPanel, "CustBankAccountNumberEdit");
    TEditExt* const CustBankNameEdit = new TEditExt(CustPanel, "CustBankNameEdit");
    TEditExt* const CustBankCodeEdit = new TEditExt(CustPanel, "CustBankCodeEdit");
    TButtonPict* const CustBankSelButton =
        MakeBankSelButton(CustPanel, "CustBankSelButton", CustBankNameEdit, CustBankCodeEdit);
    TEditExt* const CustPhoneEdit = new TEditExt(CustPanel, "CustPhoneEdit");
    TEditExt* const CustContactEdit = new TEditExt(CustPanel, "CustContactEdit");
    TEditExt* const CustEmailEdit = new TEditExt(CustPanel, "CustEmailEdit");
    TEditExt* const CustMailAddressEdit = new TEditExt(CustPanel, "CustMailAddressEdit");
    TEditExt* const CustPaspAuthorityEdit = new TEditExt(CustPanel, "CustPaspAuthorityEdit");
    TDateExt* const CustPaspDatePicker =
        new TDateExt(CustPanel, "CustPaspDatePicker", {deoAllowEmptyDate, deoEmptyReturnsNull});
    /// Hidden; an owner that lets parties be removed shows it and sets its `OnClick`.
    TButtonPict* const DelCustomerButton = new TButtonPict(CustPanel, "DelCustomerButton", "X");

private:
    /// Calls `visit` with every edit and free-text combo box, and the member of the record that it shows.
    template <class Visitor>
    void ForEachTextField(Visitor visit) const;

    void Arrange();
    void ConnectFields();
    void UpdateSignerHints();
    void CustKindComboChange();
    void CustSelectBtnClick();

    QLabel* const CustNameLabel = MakeLabel(CustPanel, "CustNameLabel", "Замовник");
    QLabel* const CustCodeLabel = MakeLabel(CustPanel, "CustCodeLabel");
    QLabel* const CustCodeTaxLabel = MakeLabel(CustPanel, "CustCodeTaxLabel", "ІПН");
    QLabel* const CustPaspNumberLabel = MakeLabel(CustPanel, "CustPaspNumberLabel", "Паспорт");
    QLabel* const CustPaspAuthorityLabel = MakeLabel(CustPanel, "CustPaspAuthorityLabel", "Ким виданий");
    QLabel* const CustPaspDateLabel = MakeLabel(CustPanel, "CustPaspDateLabel", "Дата");
    QLabel* const CustPersonFullLabel = MakeLabel(CustPanel, "CustPersonFullLabel");
    QLabel* const CustPersonNameLabel = MakeLabel(CustPanel, "CustPersonNameLabel", "ПІБ");
    QLabel* const CustPersonPostLabel = MakeLabel(CustPanel, "CustPersonPostLabel", "Посада");
    QLabel* const CustAuthorizationLabel = MakeLabel(CustPanel, "CustAuthorizationLabel", "Діє на підставі");
    const CSignerLabels FSignerLabels{CustPersonFullLabel, CustPersonNameLabel, CustPersonPostLabel,
                                      CustAuthorizationLabel};
};
