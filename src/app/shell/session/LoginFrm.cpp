/*
 * Asks for a connection, a name and a password and tries to log in until it succeeds or the
 * operator gives up. The constructor fills the fields from paths.ini and from the last logins; OK
 * then turns the fields into a request, hands it to DBLogin and remembers the name only if that
 * worked. A refusal moves the focus to the field that has to be corrected. RestrictTo, called
 * before the dialog is shown, fixes the connection and name, and GetIdentity then returns those
 * instead of what the fields hold.
 */
#include "app/shell/session/LoginFrm.h"

#include "Common/MsgBoxExt.h"
#include "Common/PathsIni.h"
#include "Common/localization/Localization.h"
#include "Common/options/Options.h"
#include "CommonForms/DBMessageFrm.h"
#include "app/data/Login.h"
#include "app/shell/Appearance.h"
#include "platform/mysql/UnifiedDBException.h"
#include "platform/runtime/StringList.h"
#include "platform/runtime/Text.h"
#include "platform/ui/BusyCursor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QPushButton>

namespace {

const QString Section = "Login";
const QString ConnectionKey = "LastConnection";
const QString NamesKey = "LastNames";
// The name that has just logged in counts as one of these.
constexpr int RememberedNames = 10;

QLineEdit* MakePasswordEdit(QWidget* parent, const QString& name)
{
    auto* edit = Make<QLineEdit>(parent, name);
    edit->setEchoMode(QLineEdit::Password);
    return edit;
}

void Retype(QLineEdit* edit)
{
    edit->clear();
    edit->setFocus();
}

} // namespace

TLoginForm::TLoginForm(QWidget* owner)
    : TCustomSearchForm(owner), ConnectionCombo(Make<QComboBox>(this, "ConnectionCombo")),
      NameCombo(Make<QComboBox>(this, "NameCombo")), PasswordEdit(MakePasswordEdit(this, "PasswordEdit")),
      ChangePasswordChk(Make<QCheckBox>(this, "ChangePasswordChk", Localize("&Змінити пароль"))),
      NewPasswordEdit(MakePasswordEdit(this, "NewPasswordEdit")),
      ConfirmPasswordEdit(MakePasswordEdit(this, "ConfirmPasswordEdit")),
      BtnOk(MakeButton(this, "BtnOk", Localize("Увійти"), [this] { BtnOkClick(); })),
      BtnCancel(MakeResultButton("BtnCancel", Localize("Cancel"), mrCancel))
{
    setObjectName("LoginForm");
    setWindowTitle(Localize("Підключення до бази даних"));
    NameCombo->setEditable(true);
    NameCombo->setInsertPolicy(QComboBox::NoInsert);
    // Completing "iva" to another operator's "ivanov" would log in the wrong name.
    NameCombo->setCompleter(nullptr);
    SetMinimumWidthInChars(NameCombo, 34);
    BtnOk->setDefault(true);
    ArrangeComponents();
    // The connections have to be in the list before RecallLastLogin can look for the last one
    // among them.
    FillConnections();
    RecallLastLogin();
    UpdatePasswordChange();
    // Connected only now, so filling the lists does not trigger an update for each step; the
    // direct call above sets the first state instead.
    connect(ConnectionCombo, &QComboBox::currentIndexChanged, this, &TLoginForm::UpdatePasswordChange);
    connect(ChangePasswordChk, &QCheckBox::toggled, this, &TLoginForm::UpdatePasswordChange);
}

void TLoginForm::ArrangeComponents()
{
    FFields = Fields({{Localize("&База даних"), ConnectionCombo},
                      {Localize("&Ім'я"), NameCombo},
                      {Localize("&Пароль"), PasswordEdit},
                      {"", ChangePasswordChk},
                      {Localize("&Новий пароль"), NewPasswordEdit},
                      {Localize("&Ще раз"), ConfirmPasswordEdit}});
    QLayout* body = Column({FFields, Gap(), Row({Spring(), BtnOk, BtnCancel})});
    body->setContentsMargins(20, 18, 20, 14);
    setLayout(Flush(Column({MakeBanner(), Rule(this), body}), 0));
    // The dialog keeps to its layout's size, so it grows and shrinks as the rows for a new
    // password appear and disappear.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

QWidget* TLoginForm::MakeBanner()
{
    constexpr QSize logoSize(56, 56);
    QLabel* logo = MakeLabel(this, "LogoImage");
    logo->setPixmap(QIcon(LargeLogo()).pixmap(logoSize));
    QWidget* banner =
        Container(this, "BannerPanel",
                  Row({logo, Gap(8),
                       Column({Spring(), MakeHeading(this, "TitleLabel", ProgramTitle()),
                               MakeRemark(this, "PromptLabel", Localize("Введіть своє ім'я та пароль")), Spring()}),
                       Spring()}));
    banner->layout()->setContentsMargins(20, 14, 20, 14);
    banner->setBackgroundRole(QPalette::Base);
    banner->setAutoFillBackground(true);
    return banner;
}

void TLoginForm::FillConnections()
{
    // The definition's index is stored as the item's data, because it need not equal the position
    // in the list. GetIdentity reads it back from there.
    for (const auto& [index, caption] : g_PathsIni.ConnectionDefinitions())
        ConnectionCombo->addItem(caption, index);
    // Without definitions the row is hidden, and GetIdentity gives -1 as the connection.
    FFields->setRowVisible(ConnectionCombo, ConnectionCombo->count() > 0);
}

void TLoginForm::RecallLastLogin()
{
    // A caption that is no longer in the list is found at -1, which max turns into 0, the first
    // connection.
    ConnectionCombo->setCurrentIndex(
        std::max(0, ConnectionCombo->findText(g_IniOptions->ReadString(Section, ConnectionKey, QString()))));
    TStringList names;
    g_IniOptions->ReadStrings(Section, {}, names, NamesKey);
    // The first name added to the empty list becomes the current text, so the last operator only
    // has to type a password.
    NameCombo->addItems(names.Lines());
    if (names.IsEmpty())
        NameCombo->setFocus();
    else
        PasswordEdit->setFocus();
}

void TLoginForm::RememberLogin()
{
    // Puts the current name first and then adds the old ones without repeating any. With "anna",
    // "ivan", "petro" in the list, a login as "ivan" stores "ivan", "anna", "petro". At ten names
    // the loop ends, and the one used longest ago drops out.
    TStringList names{Trim(NameCombo->currentText())};
    for (int index = 0; index < NameCombo->count() && names.GetCount() < RememberedNames; ++index) {
        if (names.IndexOf(NameCombo->itemText(index)) < 0)
            names.Add(NameCombo->itemText(index));
    }
    try {
        g_IniOptions->WriteString(Section, ConnectionKey, ConnectionCombo->currentText());
        g_IniOptions->WriteStrings(Section, {}, names, NamesKey);
    } catch (const Exception&) {
        // A read-only options file costs the operator only this convenience.
    }
}

// Has to be called before the dialog is shown. The restriction is also kept in FRestriction, so
// the identity stays the same even if its connection is not found in the list.
void TLoginForm::RestrictTo(const CLoginIdentity& identity)
{
    FRestriction = identity;
    ConnectionCombo->setCurrentIndex(ConnectionCombo->findData(identity.Connection));
    ConnectionCombo->setEnabled(false);
    NameCombo->setCurrentText(identity.Name);
    NameCombo->setEnabled(false);
    findChild<QLabel*>("PromptLabel")
        ->setText(
            Localize("Введіть пароль, щоб продовжити роботу.\nЩоб увійти під іншим ім'ям, закрийте відкриті вікна."));
    PasswordEdit->setFocus();
}

CLoginIdentity TLoginForm::GetIdentity() const
{
    // A restriction takes precedence over the fields. Otherwise the name is trimmed, so spaces
    // typed around it do not count.
    return FRestriction.value_or(
        CLoginIdentity{ConnectionCombo->currentIndex() < 0 ? -1 : ConnectionCombo->currentData().toInt(),
                       Trim(NameCombo->currentText())});
}

// Tells whether the chosen connection has an account of its own in paths.ini, as the password can
// be changed here only then. It runs on every change of connection, so a faulty definition must
// not raise an error yet.
bool TLoginForm::UsesSharedAccount() const
{
    try {
        return DBReadAccount(g_PathsIni.ConnectionParameters(GetIdentity().Connection).Account);
    } catch (const Exception&) {
        // The attempt to log in tells what is wrong with the definition.
        return false;
    }
}

void TLoginForm::UpdatePasswordChange()
{
    // A server account's password is the server's business.
    const bool possible = UsesSharedAccount();
    // Unticking the box emits toggled, which calls this method again once the signals are
    // connected. The nested call finds the box already off, so it goes no deeper. Without this
    // step the new password's fields would stay visible for a connection that cannot use them.
    if (!possible)
        ChangePasswordChk->setChecked(false);
    FFields->setRowVisible(ChangePasswordChk, possible);
    FFields->setRowVisible(NewPasswordEdit, ChangePasswordChk->isChecked());
    FFields->setRowVisible(ConfirmPasswordEdit, ChangePasswordChk->isChecked());
}

// A refused login leaves the dialog open. The name is stored only after a success, so mistyped
// names do not get into the list.
void TLoginForm::BtnOkClick()
{
    if (!TryLogin(ReadRequest()))
        return;
    RememberLogin();
    SetModalResult(mrOk);
}

// Leaves NewPassword unset unless the box is ticked. Two new passwords that differ raise an
// exception here, before anything is sent to the server.
CLoginRequest TLoginForm::ReadRequest()
{
    CLoginRequest request{g_PathsIni.ConnectionParameters(GetIdentity().Connection), GetIdentity().Name,
                          PasswordEdit->text()};
    if (!ChangePasswordChk->isChecked())
        return request;
    if (NewPasswordEdit->text() != ConfirmPasswordEdit->text()) {
        // Done before the throw, so the focus is already in the right field when the message has
        // been closed.
        Retype(ConfirmPasswordEdit);
        throw CMessException(Localize("Новий пароль і його повторення не збігаються."));
    }
    request.NewPassword = NewPasswordEdit->text();
    return request;
}

bool TLoginForm::TryLogin(const CLoginRequest& request)
{
    try {
        // Declared inside the try block, so the busy cursor is gone before a handler shows its
        // message.
        const CBusyCursor busy;
        DBLogin(request);
        return true;
    } catch (const ELoginRefused& refusal) {
        MsgBoxExt(refusal.Message, MB_ICONERROR);
        // Both reasons call for a new password. Ticking the box shows the two fields through
        // UpdatePasswordChange, and only then can the first of them take the focus.
        if (refusal.Reason == TLoginRefusal::PasswordExpired || refusal.Reason == TLoginRefusal::BadNewPassword) {
            ChangePasswordChk->setChecked(true);
            ConfirmPasswordEdit->clear();
            Retype(NewPasswordEdit);
        } else if (refusal.Reason == TLoginRefusal::WrongPassword) {
            Retype(PasswordEdit);
        } else {
            // For the remaining reasons the password is kept and the focus goes to the name.
            NameCombo->setFocus();
        }
    } catch (const EUnifiedDBException& error) {
        const QString unreachable = Localize("Не вдалося підключитися до сервера бази даних. Перевірте мережу та "
                                             "параметри підключення у файлі paths.ini і спробуйте ще раз.");
        // The advice about the network is given only for a lost connection; other database errors
        // are shown without it.
        TDBMessageForm::ShowDBError(error.IsConnectionLost() ? unreachable : QString(), {}, error);
    }
    return false;
}
