#pragma once

#include "Controls/combo/ComboBoxExt.h"
#include "app/reference/common/PickListFrm.h"
#include "app/reference/parties/CustomerRoutines.h"

/// The choice of a party from an organisation's earlier contracts.
class TSelectCustomerForm : public TPickListForm {
    Q_OBJECT

public:
    explicit TSelectCustomerForm(QWidget* owner = nullptr);

    /// Starts filtered by `name`; true when the operator has chosen.
    bool SelectCustomer(int of_id, const QString& name);
    /// Copies the choice into the record, which keeps its id, document, side and position.
    void GetSelectedCustomer(CDBCustomer& customer) const;

    /// Fills the list; false when there is nothing to offer.
    bool LoadCustomers(int of_id);

private:
    void AddColumns();
    void AddRemoveAction();
    QStringList FilterConditions() const override;
    CDBCustomer TypedCustomer() const;
    void ActRemoveExecute();

    std::vector<CCustomerGroup> Customers;

    TComboBoxExt* const CustKindCombo = new TComboBoxExt(this, "CustKindCombo", cseDropDownList);
    TEditExt* const CustNameEdit = MakeFilterEdit("CustNameEdit");
    TEditExt* const CustAddrEdit = MakeFilterEdit("CustAddrEdit", 255);
    TEditExt* const CustCodeEdit = MakeFilterEdit("CustCodeEdit", 32);
    TEditExt* const CustPaspEdit = MakeFilterEdit("CustPaspEdit", 255);
};
