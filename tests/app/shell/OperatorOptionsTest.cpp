#include "Common/options/Options.h"
#include "app/data/KeptOptions.h"
#include "app/data/Sql.h"
#include "app/shell/session/MainSession.h"
#include "platform/runtime/ScopeExit.h"
#include "support/database/TestServer.h"
#include "support/shell/RunningProgram.h"

#include <QComboBox>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

class OperatorOptions : public testing::Test {
protected:
    static QString Stored(const QString& login)
    {
        return SqlText("select uop_options from user_options join users on u_id=uop_u_id where u_login='" + login +
                       "'");
    }

    static QString Filter() { return g_MemOptions->ReadString("Filter", "Text", QString()); }

    /// The operator's options are kept on this computer: its link is lost before the logout.
    void KeepHere(const QString& filter)
    {
        g_MemOptions->WriteString("Filter", "Text", filter);
        Program.Data.KillConnection();
        Program.LogOut();
        ASSERT_EQ(QDir(KeptOptions::Folder()).entryList(QDir::Files).size(), 1);
    }

    /// The operator logs in at another computer, which keeps nothing of this one's, and out again.
    void StoreElsewhere(const QString& filter)
    {
        const QByteArray here = qgetenv("XDG_DATA_HOME");
        const QTemporaryDir elsewhere;
        qputenv("XDG_DATA_HOME", elsewhere.path().toUtf8());
        const CScopeExit back([&] { qputenv("XDG_DATA_HOME", here); });
        Program.LogIn("admin");
        g_MemOptions->WriteString("Filter", "Text", filter);
        Program.LogOut();
    }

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

TEST_F(OperatorOptions, AKeptCopyGivesWayToOptionsStoredLaterFromAnotherWorkstation)
{
    KeepHere("тут, до входу деінде");
    StoreElsewhere("деінде");
    Program.LogIn("admin");
    EXPECT_EQ(Filter(), "деінде");
    EXPECT_EQ(QDir(KeptOptions::Folder()).entryList(QDir::Files), QStringList());

    // What was made last counts, not what reached the database last.
    StoreElsewhere("деінде, раніше");
    Program.LogIn("admin");
    KeepHere("тут, пізніше");
    Program.LogIn("admin");
    EXPECT_EQ(Filter(), "тут, пізніше");
    EXPECT_TRUE(Stored("admin").contains("тут, пізніше"));
}

TEST_F(OperatorOptions, RowsAndKeptCopiesWithoutATimeAreOlderThanAnyWithOne)
{
    const QRegularExpression stamp(R"(\[OptionsStamp\]\r\nServerTime=[^\r]*\r\n)");
    struct CCase {
        bool RowHasTime, KeptCopyHasTime;
        const char* Wins;
    };
    const CCase cases[] = {{true, false, "у базі"}, {false, true, "тут"}, {false, false, "тут"}};
    for (const CCase& test : cases) {
        Program.LogIn("admin");
        KeepHere("тут");
        if (!test.KeptCopyHasTime) {
            const QString file = QDir(KeptOptions::Folder()).entryInfoList(QDir::Files).value(0).filePath();
            const QString text = QString::fromUtf8(ReadFileBytes(file));
            ASSERT_TRUE(text.contains(stamp)) << text;
            WriteFileBytes(file, QString(text).remove(stamp).toUtf8());
        }
        // Even a time long past is later than none.
        const QString row = QString("[Filter]\r\nText=у базі\r\n") +
                            (test.RowHasTime ? "[OptionsStamp]\r\nServerTime=2000-01-01T00:00:00.000Z\r\n" : "");
        Sql("update user_options join users on u_id=uop_u_id set uop_options='" + row + "' where u_login='admin'");
        Program.LogIn("admin");
        EXPECT_EQ(Filter(), test.Wins) << test.RowHasTime << test.KeptCopyHasTime;
        EXPECT_FALSE(g_MemOptions->SectionExists("OptionsStamp", ""));
    }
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
