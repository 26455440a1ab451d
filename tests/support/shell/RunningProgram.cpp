/*
 * Runs the whole program inside a test and works its main window as an operator would. Start
 * creates the program object that MainForm dereferences, so whatever touches the window needs a
 * Start first and none after End. Start and LogIn both finish in AnswerLogin, which throws when no
 * session results.
 */
#include "support/shell/RunningProgram.h"

#include "Common/options/OptionsStores.h"
#include "app/documents/DocListColors.h"
#include "app/shell/session/MainSession.h"
#include "platform/ui/Action.h"

#include <QComboBox>

CRunningProgram::CRunningProgram(TTestData data, const QString& login) : Data(data, {})
{
    // Options that an earlier test saved would otherwise shape this start.
    TOptionsIniFile("Morvek.ini").Clear();
    if (!login.isEmpty())
        Start(login);
}

CRunningProgram::~CRunningProgram() = default;

void CRunningProgram::Start(const QString& login)
{
    // Ended explicitly, because the assignment below would build the new program while the old one
    // still lived.
    FProgram.reset();
    // What a started program holds before anybody logged in.
    g_DocListColors = {};
    FProgram = std::make_unique<CProgram>();
    if (!FProgram->Start())
        throw std::runtime_error("the program did not start");
    if (!login.isEmpty())
        AnswerLogin(login);
}

void CRunningProgram::LogIn(const QString& login)
{
    LogOut();
    MainForm().PostMessage(WM_DO_LOGIN);
    AnswerLogin(login);
}

void CRunningProgram::LogOut()
{
    MainForm().GetSession().LogOut();
}

void CRunningProgram::AnswerLogin(const QString& login)
{
    // The answer has to be registered before the posted login message is delivered, since that
    // delivery opens the dialog.
    Dialogs.ExpectFirst("LoginForm", [&](QDialog& form) { SubmitLogin(form, login, DemoPassword(login)); });
    QCoreApplication::sendPostedEvents(&MainForm(), WM_DO_LOGIN);
    if (!MainForm().GetSession().IsActive())
        throw std::runtime_error("the login failed");
    Activate(&MainForm());
}

TAction* CRunningProgram::Action(const QString& name) const
{
    MainForm().UpdateCommands();
    return Find<TAction>(&MainForm(), name);
}

void CRunningProgram::Run(const QString& name)
{
    TAction* action = Action(name);
    // A failed assertion leaves only this method; the calling test goes on with the failure
    // recorded.
    ASSERT_TRUE(action->isVisible() && action->isEnabled()) << name << " cannot be chosen";
    action->trigger();
    Idle();
}

QString CRunningProgram::StatusText(TStatusPanel panel) const
{
    // Indexed by TStatusPanel, so the order must follow that enumeration.
    constexpr const char* names[] = {"SessionPanel", "FoundPanel", "CurrentValuePanel"};
    return Find<QLabel>(&MainForm(), names[panel])->text();
}

void SubmitLogin(QDialog& loginForm, const QString& name, const QString& password)
{
    Find<QComboBox>(&loginForm, "NameCombo")->setCurrentText(name);
    Find<QLineEdit>(&loginForm, "PasswordEdit")->setText(password);
    ClickButton(loginForm, "BtnOk");
}
