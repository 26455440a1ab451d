#include "Common/options/Options.h"
#include "app/data/KeptOptions.h"
#include "app/data/Sql.h"
#include "app/shell/session/MainSession.h"
#include "support/database/TestServer.h"
#include "support/shell/RunningProgram.h"

#include <QComboBox>
#include <QDir>

namespace {

class OperatorOptions : public testing::Test {
protected:
    static QString Stored(const QString& login)
    {
        return SqlText("select uop_options from user_options join users on u_id=uop_u_id where u_login='" + login +
                       "'");
    }

    static QString Filter() { return g_MemOptions->ReadString("Filter", "Text", QString()); }

    CRunningProgram Program;
};

TEST_F(OperatorOptions, ConfirmedSettingsReachTheDatabaseAtOnceOrAtTheReconnect)
{
    Program.Dialogs.Expect("ConnectionOptionsForm", [&](QDialog& form) {
        QWidget* page = Find(&form, "MailTab");
        ClickTab(page);
        Choose(Find<QComboBox>(page, "CopyCombo"), "у базі даних, для оператора");
        Retype(Find(page, "EditSMTPServer"), "smtp.office.example");
        ClickButton(form, "BtnOk");
    });
    Program.Run("ActConnectionOptions");
    EXPECT_TRUE(Stored("admin").contains("SMTPServer=smtp.office.example")) << Stored("admin");

    // Nobody has noticed yet that the link is down.
    Program.Data.KillConnection();
    Program.Dialogs.Expect("ProgramOptionsForm", [&](QDialog& form) {
        Retype(Find(&form, "DaysEdit"), "14");
        ClickButton(form, "BtnOk");
    });
    Program.Run("ActProgramOptions");
    EXPECT_FALSE(Stored("admin").contains("ColorOptions"));
    Program.Dialogs.ExpectAndClick("DBMessageForm", "BtnReconnect");
    RunGuarded(DBGetServerTime);
    EXPECT_TRUE(Program.MainForm().GetSession().IsActive());
    EXPECT_TRUE(Stored("admin").contains("ColorOptions")) << Stored("admin");
    EXPECT_TRUE(Stored("admin").contains("SMTPServer=smtp.office.example"));
}

TEST_F(OperatorOptions, AfterALostLinkTheyWaitForTheirOwnOperatorsNextLogin)
{
    // The server goes away: the operator tries to reconnect in vain, and disconnects.
    g_MemOptions->WriteString("Filter", "Text", "перед відключенням");
    Program.Data.KillConnection();
    DBDM->MainDatabase.Params.Port = FreePort();
    Program.Dialogs.ExpectAndClick("DBMessageForm", "BtnReconnect");
    Program.Dialogs.Expect("DBMessageForm", [](QDialog& form) {
        DBDM->MainDatabase.Params.Port = CTestServer::Instance().GetPort();
        ClickButton(form, "BtnDisconnect");
    });
    RunGuarded(DBGetServerTime);
    Idle();
    ASSERT_FALSE(Program.MainForm().GetSession().IsActive());
    EXPECT_FALSE(Stored("admin").contains("перед"));
    const QFileInfo folder(KeptOptions::Folder());
    EXPECT_EQ(folder.permissions() & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser |
                                       QFile::WriteUser | QFile::ExeUser),
              0);

    Program.LogIn("operator");
    EXPECT_EQ(Filter(), "");
    Program.LogIn("admin");
    EXPECT_EQ(Filter(), "перед відключенням");
    EXPECT_TRUE(Stored("admin").contains("перед відключенням"));

    // The program ends while the link is down, and another operator is the first to log in after its start.
    g_MemOptions->WriteString("Filter", "Text", "перед виходом");
    Program.Data.KillConnection();
    Program.End();
    Program.Start("operator");
    EXPECT_EQ(Filter(), "");
    Program.LogIn("admin");
    EXPECT_EQ(Filter(), "перед виходом");
    EXPECT_FALSE(Stored("operator").contains("перед"));
    EXPECT_EQ(QDir(KeptOptions::Folder()).entryList(QDir::Files), QStringList());
}

TEST_F(OperatorOptions, AnOperatorWhoseOptionsCanBeKeptNowhereIsTold)
{
    const QString folder = KeptOptions::Folder();
    QDir().mkpath(QFileInfo(folder).path());
    WriteFileBytes(folder, "a file in the folder's place");
    Program.Data.KillConnection();
    Program.Dialogs.ExpectMessage("на цьому комп'ютері ваші налаштування зберегти не вдалося");
    Program.LogOut();
    EXPECT_FALSE(Program.MainForm().GetSession().IsActive());
    QFile::remove(folder);
}

} // namespace
