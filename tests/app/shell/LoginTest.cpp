/*
 * Runs the whole program and works its login dialog through refused, expired and cancelled logins,
 * wrong settings, a database of another version and unreadable data. Each answer is queued before
 * the step that brings its dialog or message up. A test may call Start again to have a next run
 * with the settings and accounts that the former one left. The outcome is read from the program's
 * global state, such as CurrentUser and DBDM, once the dialog has closed.
 */
#include "Common/options/Options.h"
#include "Common/pack/DataPack.h"
#include "app/shell/session/MainSession.h"
#include "imaging/PictureLoader.h"
#include "platform/ui/Action.h"
#include "support/database/TestServer.h"
#include "support/shell/RunningProgram.h"

#include <QComboBox>
#include <QPlainTextEdit>

namespace {

class LoginDialog : public testing::Test {
protected:
    /// Starts the program and works its login dialog.
    void Start(std::function<void(QDialog&)> operate)
    {
        Program.Dialogs.ExpectFirst("LoginForm", std::move(operate));
        Program.Start({});
        // The dialog comes only when events are delivered; without this, Start would return before
        // the login.
        Idle();
    }
    void StartAsAdmin()
    {
        Start([](QDialog& form) { SubmitLogin(form, "admin", "admin"); });
    }
    void ExpectLoggedOut() const
    {
        EXPECT_FALSE(DBDM->MainDatabase.GetConnected());
        EXPECT_TRUE(Program.Action("ActConnect")->isEnabled());
        EXPECT_FALSE(Program.Action("ActProgramOptions")->isEnabled());
    }

    CRunningProgram Program{TTestData::Firm, {}};
};

TEST_F(LoginDialog, ARefusalLeavesItOpenForAnotherTry)
{
    Start([&](QDialog& form) {
        Program.Dialogs.ExpectMessage("Невірне ім'я користувача або пароль");
        // The tab leads from the name to the password, and the line end submits both. After the
        // refusal one word and a line end are enough.
        Type(&form, "operator\tsecret-word\n");
        EXPECT_EQ(Find<QLineEdit>(&form, "PasswordEdit")->text(), "");
        Type(&form, "operator\n");
    });
    EXPECT_EQ(CurrentUser.u_login, "operator");
    EXPECT_TRUE(Program.StatusText(spSession).startsWith(CurrentUser.u_name));
    // A single row: the refused try leaves no entry, and the accepted one is logged for user 2.
    EXPECT_EQ(SqlText("select al_action, al_u_id from action_log"), "1|2");
}

TEST_F(LoginDialog, TheNextRunOffersTheLastConnectionAndName)
{
    Program.Data.CreateServerAccount("odesa", "server-word");
    Start([](QDialog& form) {
        Choose(Find<QComboBox>(&form, "ConnectionCombo"), "Власний запис");
        EXPECT_TRUE(Find(&form, "ChangePasswordChk")->isHidden());
        SubmitLogin(form, "odesa", "server-word");
    });
    // These options are kept for the next run, so the password must not be among them.
    EXPECT_FALSE(g_IniOptions->SaveToText().contains("server-word"));
    // Only the password is typed, so the login succeeds only if the connection and the name were
    // offered again.
    Start([](QDialog& form) { Type(&form, "server-word\n"); });
    EXPECT_EQ(CurrentUser.u_login, "odesa");
    EXPECT_EQ(DBAccountName, "");
}

TEST_F(LoginDialog, AnExpiredPasswordIsChangedInPlace)
{
    Start([&](QDialog& form) {
        Program.Dialogs.ExpectMessage("Термін дії пароля");
        SubmitLogin(form, "izmail", "demo");
        Program.Dialogs.ExpectMessage("не збігаються");
        // The two words differ in one letter, "и" against "ы", so they are refused as not
        // matching. Typing one word again then completes the change.
        Type(&form, "новий\tновый\n");
        Type(&form, "новий\n");
    });
    EXPECT_EQ(CurrentUser.u_login, "izmail");
    // A login in a new run shows that the new password was really stored.
    Start([](QDialog& form) { SubmitLogin(form, "izmail", "новий"); });
    EXPECT_TRUE(DBIsLoggedIn());
}

TEST_F(LoginDialog, WrongSettingsAndADeadServerAreExplainedAndCanBeRetried)
{
    // Rewrites the paths file while the dialog is open, so each OK has to read the port afresh.
    const auto setPort = [&](const QString& port) { Program.Data.SetPathsIniValue("FDConnection0\\DB", "Port", port); };
    Start([&](QDialog& form) {
        setPort("");
        Program.Dialogs.ExpectMessage("Відсутня необхідна початкова інформація");
        SubmitLogin(form, "admin", "admin");

        // A port on which nothing listens: the settings are complete now, and it is the connection
        // that fails.
        setPort(QString::number(FreePort()));
        Program.Dialogs.Expect("DBMessageForm", [](QDialog& error) {
            EXPECT_TRUE(Find<QLabel>(&error, "MessageLabel")->text().contains("Не вдалося підключитися"));
            EXPECT_FALSE(Find<QPlainTextEdit>(&error, "DetailsMemo")->toPlainText().contains("shared-secret"));
            ClickButton(error, "BtnClose");
        });
        // Only OK is clicked, here and below: the name and password entered before must outlast
        // the failures.
        ClickButton(form, "BtnOk");

        setPort(QString::number(CTestServer::Instance().GetPort()));
        ClickButton(form, "BtnOk");
    });
    EXPECT_TRUE(Program.MainForm().GetSession().IsActive());
}

TEST_F(LoginDialog, CancellingLeavesTheWindowReadyForALaterLogin)
{
    Start([](QDialog& form) { Press(&form, Qt::Key_Escape); });
    ExpectLoggedOut();
    // A further Escape, now in the main window, must not keep the later login from working.
    Press(&Program.MainForm(), Qt::Key_Escape);
    Program.Dialogs.Expect("LoginForm", [](QDialog& form) { SubmitLogin(form, "admin", "admin"); });
    ClickButton(Program.MainForm(), "ConnectBtn");
    EXPECT_TRUE(DBIsLoggedIn());
}

TEST_F(LoginDialog, ADatabaseOfAnotherVersionNeedsPermission)
{
    // The message has to show the number 990000000 as 99.0.0.
    Sql("insert into sys_defines (sdf_name, sdf_type, sdf_int) values ('DB_VERSION', 1, 990000000)");
    Program.Dialogs.ExpectMessage("99.0.0");
    StartAsAdmin();
    ExpectLoggedOut();

    // With the permission the message still comes, but the session goes on.
    Program.Data.SetPathsIniValue("Administrative", "AllowWrongDBVersion", "1");
    Program.Dialogs.ExpectMessage("99.0.0");
    StartAsAdmin();
    EXPECT_TRUE(Program.MainForm().GetSession().IsActive());
}

TEST_F(LoginDialog, UnreadableReferenceDataDisconnects)
{
    // The login itself gets through; it is the loading of the banks after it that fails, and the
    // program must not stay connected with only part of its data.
    Sql("alter table banks rename column bnk_name to bnk_other");
    Program.Dialogs.ExpectMessage("Помилка завантаження класифікаторів:");
    StartAsAdmin();
    ExpectLoggedOut();
}

} // namespace

// A suite of its own, so that the logo is not yet decoded when the program starts.
TEST(LoginLogo, IsThePacksPictureDecodedWhileTheProgramStarts)
{
    CRunningProgram program{TTestData::Firm, {}};
    program.Dialogs.ExpectFirst("LoginForm", [](QDialog& form) {
        const QImage logo = kuvLoadPicture(ReadPackEntry(DataPackFileName(), "AppLogoA.png"));
        // Two null images would compare equal, so the check below needs a decoded one.
        ASSERT_FALSE(logo.isNull());
        // The expected picture goes through QIcon at the same size, so both sides are scaled alike
        // before they are compared.
        EXPECT_EQ(Find<QLabel>(&form, "LogoImage")->pixmap().toImage(),
                  QIcon(QPixmap::fromImage(logo)).pixmap(QSize(56, 56)).toImage());
        Press(&form, Qt::Key_Escape);
    });
    program.Start({});
    Idle();
}
