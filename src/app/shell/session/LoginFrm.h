#pragma once

#include "CustomForms/CustomSearchFrm.h"

#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
struct CLoginRequest;

/// Who logged in, and with which connection definition of paths.ini.
struct CLoginIdentity {
    int Connection = -1;
    QString Name;
};

/// Asks who wants to work with which database, and logs that operator in. A refusal leaves it open for another try;
/// the result `mrOk` means that the operator is logged in.
class TLoginForm : public TCustomSearchForm {
    Q_OBJECT

public:
    explicit TLoginForm(QWidget* owner);

    /// Leaves only the password to be typed.
    void RestrictTo(const CLoginIdentity& identity);
    CLoginIdentity GetIdentity() const;

private:
    void ArrangeComponents();
    QWidget* MakeBanner();
    void FillConnections();
    void RecallLastLogin();
    void RememberLogin();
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
    std::optional<CLoginIdentity> FRestriction;
};
