#pragma once

#include "CustomForms/CustomSearchFrm.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
struct CLoginRequest;

/// Asks who wants to work with which database, and logs that operator in. A refusal leaves it open for another try;
/// the result `mrOk` means that the operator is logged in.
class TLoginForm : public TCustomSearchForm {
    Q_OBJECT

public:
    explicit TLoginForm(QWidget* owner);

private:
    void ArrangeComponents();
    QWidget* MakeBanner();
    void FillConnections();
    void RecallLastLogin();
    void RememberLogin();
    int ChosenConnection() const;
    bool UsesSharedAccount() const;
    void UpdatePasswordChange();

    void BtnOkClick();
    CLoginRequest ReadRequest();
    bool TryLogin(const CLoginRequest& request);

    QComboBox* const ConnectionCombo;
    QComboBox* const NameCombo;
    QLineEdit* const PasswordEdit;
    QCheckBox* const ChangePasswordChk;
    QLineEdit* const NewPasswordEdit;
    QLineEdit* const ConfirmPasswordEdit;
    QPushButton* const BtnOk;
    QPushButton* const BtnCancel;
    QFormLayout* FFields = nullptr;
};
