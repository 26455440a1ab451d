#pragma once

#include "app/reference/common/PickListFrm.h"

class TButtonPict;

/// The choice of a bank from the directory.
class TSelectBankForm : public TPickListForm {
    Q_OBJECT

public:
    explicit TSelectBankForm(QWidget* owner = nullptr);

    /// Starts filtered by the two texts, and replaces them only when it answers true.
    bool SelectBank(QString& name, QString& code);

private:
    QStringList FilterConditions() const override;

    TEditExt* const BankNameEdit = MakeFilterEdit("BankNameEdit");
    TEditExt* const BankCodeEdit = MakeFilterEdit("BankCodeEdit", 32);
};

/// The small button that fills a form's two bank fields from the picker.
TButtonPict* MakeBankSelButton(QWidget* parent, const QString& name, TEditExt* nameEdit, TEditExt* codeEdit);
