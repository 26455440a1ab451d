/*
 * Runs the whole program against a test server and checks where an operator's options end up when
 * the database link is lost before they can be stored. The usual path is to write a filter text
 * into g_MemOptions, cut the link and log out or end the program, which leaves a file in
 * KeptOptions::Folder(). A later login then decides between that file and the row in user_options.
 * The outcome is read from three places: the options in memory, the stored row and the folder's
 * file list. A dialog must be announced to Program.Dialogs before the action that opens it.
 */
#include "Common/options/Options.h"
#include "app/data/KeptOptions.h"
#include "app/data/Sql.h"
#include "app/shell/session/MainSession.h"
#include "platform/runtime/ScopeExit.h"
#include "support/database/CuttingProxy.h"
#include "support/database/TestServer.h"
#include "support/shell/RunningProgram.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

class OperatorOptions : public testing::Test {
protected:
    // Asks the database itself, not the program's memory, and works while the program's own link
    // is down: tests call it between a cut and the reconnect.
    static QString Stored(const QString& login)
    {
        return SqlText("select uop_options from user_options join users on u_id=uop_u_id where u_login='" + login +
                       "'");
    }

    static QString Filter() { return g_MemOptions->ReadString("Filter", "Text", QString()); }

    // A missing folder gives an empty list, just as an empty one does, so a comparison with
    // QStringList() holds in both cases.
    static QStringList KeptFiles() { return QDir(KeptOptions::Folder()).entryList(QDir::Files); }

    /// From the next login on, the program reaches the database through that port.
    void ReachBy(int port) { Program.Data.SetPathsIniValue("FDConnection0\\DB", "Port", QString::number(port)); }

    /// Options kept while the link through a proxy before each node was down reach the database at the operator's
    /// next login through the own address of the next node, or of the one server.
    void KeepThroughEachNodeAndLogInThroughTheNext()
    {
        const CTestServer& server = CTestServer::Instance();
        const int nodes = server.GetNodeCount();
        // A failed check ends the loop, because a file or row left over from that round would blur
        // the next one.
        for (int node = 0; node < nodes && !HasFailure(); ++node) {
            SCOPED_TRACE(node);
            // The text differs by round, so what an earlier round stored cannot satisfy the checks
            // of this one.
            const QString filter = "через вузол " + QString::number(node);
            CCuttingProxy proxy(server.GetNodePort(node));
            ReachBy(proxy.GetPort());
            Program.LogIn("admin");
            g_MemOptions->WriteString("Filter", "Text", filter);
            // The proxy goes before the logout, so the logout has no link to store the options
            // through and must leave a file.
            proxy.GoAway();
            Program.LogOut();
            ASSERT_EQ(KeptFiles().size(), 1);

            // With three nodes, what was kept through node 2 is stored through (2 + 1) % 3 = node
            // 0. With one server the result is 0 again, and just the port differs: the server's
            // own instead of the proxy's.
            ReachBy(server.GetNodePort((node + 1) % nodes));
            Program.LogIn("admin");
            EXPECT_EQ(Filter(), filter);
            EXPECT_TRUE(Stored("admin").contains(filter)) << Stored("admin");
            EXPECT_EQ(KeptFiles(), QStringList());
        }
    }

    /// The operator's options are kept on this computer: its link is lost before the logout.
    void KeepHere(const QString& filter)
    {
        // Needs a session in progress. The text must be written before the cut, and the cut must
        // come before the logout, or the options would go straight to the database.
        g_MemOptions->WriteString("Filter", "Text", filter);
        Program.Data.KillConnection();
        Program.LogOut();
        // Counts the whole folder, so no copy may be left from before. A failed ASSERT returns
        // from this helper, not from the calling test.
        ASSERT_EQ(QDir(KeptOptions::Folder()).entryList(QDir::Files).size(), 1);
    }

    /// The operator logs in at another computer, which keeps nothing of this one's, and out again.
    void StoreElsewhere(const QString& filter)
    {
        const QByteArray here = qgetenv("XDG_DATA_HOME");
        const QTemporaryDir elsewhere;
        qputenv("XDG_DATA_HOME", elsewhere.path().toUtf8());
        // Declared after the temporary folder and therefore destroyed before it: the variable
        // points back to this computer's folder by the time the other one is deleted.
        const CScopeExit back([&] { qputenv("XDG_DATA_HOME", here); });
        Program.LogIn("admin");
        g_MemOptions->WriteString("Filter", "Text", filter);
        // The link is up here, so the logout stores the options in the row and leaves no copy
        // waiting.
        Program.LogOut();
    }

    CRunningProgram Program;
};

// Adds nothing to the fixture, but gives the test that needs three nodes a suite name of its own,
// by which a run can select or leave it out.
class OperatorOptionsOnCluster : public OperatorOptions {};

TEST_F(OperatorOptions, ConfirmedSettingsReachTheDatabaseAtOnceOrAtTheReconnect)
{
    Program.Dialogs.Expect("ConnectionOptionsForm", [&](QDialog& form) {
        QWidget* page = Find(&form, "MailTab");
        ClickTab(page);
        // This choice sends the mail settings to the operator's row, where the check after the
        // dialog looks for them without any logout in between.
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
    // Confirming the dialog over a dead link changes the options in memory but not the row.
    EXPECT_FALSE(Stored("admin").contains("ColorOptions"));
    // The next database call finds the link dead and opens the form. Reconnecting from it must
    // store what was confirmed meanwhile.
    Program.Dialogs.ExpectAndClick("DBMessageForm", "BtnReconnect");
    RunGuarded(DBGetServerTime);
    EXPECT_TRUE(Program.MainForm().GetSession().IsActive());
    EXPECT_TRUE(Stored("admin").contains("ColorOptions")) << Stored("admin");
    // The second store must not lose the settings stored before the cut.
    EXPECT_TRUE(Stored("admin").contains("SMTPServer=smtp.office.example"));
}

TEST_F(OperatorOptions, AfterALostLinkTheyWaitForTheirOwnOperatorsNextLogin)
{
    // The server goes away: the operator tries to reconnect in vain, and disconnects.
    g_MemOptions->WriteString("Filter", "Text", "перед відключенням");
    Program.Data.KillConnection();
    // Nothing listens on a free port, so the first attempt to reconnect fails and the form opens a
    // second time.
    DBDM->MainDatabase.Params.Port = FreePort();
    Program.Dialogs.ExpectAndClick("DBMessageForm", "BtnReconnect");
    Program.Dialogs.Expect("DBMessageForm", [](QDialog& form) {
        // The right port returns while the second form is open, so that the logins further down
        // can reach the server again.
        DBDM->MainDatabase.Params.Port = CTestServer::Instance().GetPort();
        ClickButton(form, "BtnDisconnect");
    });
    RunGuarded(DBGetServerTime);
    Idle();
    ASSERT_FALSE(Program.MainForm().GetSession().IsActive());
    EXPECT_FALSE(Stored("admin").contains("перед"));
    const QFileInfo folder(KeptOptions::Folder());
    // Qt reports the owner's rights under both the Owner and the User flags, so both sets are
    // masked out. Mode 0700 leaves 0, while 0750 would leave the group's read and execute bits and
    // fail.
    EXPECT_EQ(folder.permissions() & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser |
                                       QFile::WriteUser | QFile::ExeUser),
              0);

    // Another operator's login must neither load the waiting copy nor use it up: admin still finds
    // it at the login after this one.
    Program.LogIn("operator");
    EXPECT_EQ(Filter(), "");
    Program.LogIn("admin");
    EXPECT_EQ(Filter(), "перед відключенням");
    EXPECT_TRUE(Stored("admin").contains("перед відключенням"));

    // The program ends while the link is down, and another operator is the first to log in after its start.
    g_MemOptions->WriteString("Filter", "Text", "перед виходом");
    Program.Data.KillConnection();
    // Ending the program is a second way to a kept copy, without an explicit logout.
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
    // The copy that lost is deleted too, so it cannot come up again at a later login.
    EXPECT_EQ(QDir(KeptOptions::Folder()).entryList(QDir::Files), QStringList());

    // What was made last counts, not what reached the database last.
    StoreElsewhere("деінде, раніше");
    // KeepHere cuts the link of a running session, so admin has to be logged in first.
    Program.LogIn("admin");
    KeepHere("тут, пізніше");
    Program.LogIn("admin");
    EXPECT_EQ(Filter(), "тут, пізніше");
    EXPECT_TRUE(Stored("admin").contains("тут, пізніше"));
}

TEST_F(OperatorOptions, RowsAndKeptCopiesWithoutATimeAreOlderThanAnyWithOne)
{
    // Matches the section header together with its time line, so that removing the match leaves a
    // copy with no trace of a time.
    const QRegularExpression stamp(R"(\[OptionsStamp\]\r\nServerTime=[^\r]*\r\n)");
    struct CCase {
        bool RowHasTime, KeptCopyHasTime;
        const char* Wins;
    };
    // When neither side has a time, the kept copy wins. The fourth combination, a time on both
    // sides, is what the test above covers.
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
        // Written while nobody is logged in, so the next login has to weigh the kept file against
        // exactly this row.
        Sql("update user_options join users on u_id=uop_u_id set uop_options='" + row + "' where u_login='admin'");
        Program.LogIn("admin");
        EXPECT_EQ(Filter(), test.Wins) << test.RowHasTime << test.KeptCopyHasTime;
        // The time serves the comparison alone and must not stay among the options in memory.
        EXPECT_FALSE(g_MemOptions->SectionExists("OptionsStamp", ""));
    }
}

TEST_F(OperatorOptions, KeptThroughOneAddressTheyReachTheDatabaseThroughAnother)
{
    KeepThroughEachNodeAndLogInThroughTheNext();
}

TEST_F(OperatorOptionsOnCluster, KeptThroughOneNodeTheyReachTheDatabaseThroughAnother)
{
    ASSERT_EQ(CTestServer::Instance().GetNodeCount(), 3);
    KeepThroughEachNodeAndLogInThroughTheNext();
}

TEST_F(OperatorOptions, KeptOnesNeverReachAnotherDatabaseByTheSameAddress)
{
    KeepHere("для цієї бази");
    // The address now reaches another database of that name, as when the server behind it has been replaced.
    const QString own = SqlText("select sdf_string from sys_defines where sdf_name='DATABASE_IDENTITY'");
    ASSERT_FALSE(own.isEmpty());
    // Port and database name stay the same. The changed identity is all that tells the two
    // databases apart.
    Sql("update sys_defines set sdf_string='інша база' where sdf_name='DATABASE_IDENTITY'");
    Program.LogIn("admin");
    EXPECT_EQ(Filter(), "");
    EXPECT_FALSE(Stored("admin").contains("для цієї бази"));
    // What that database's operator keeps waits for that database alone.
    Program.Data.KillConnection();
    Program.End();
    // One file for the first database, still unclaimed, and one for the database with the changed
    // identity.
    ASSERT_EQ(KeptFiles().size(), 2);

    Sql("update sys_defines set sdf_string='" + own + "' where sdf_name='DATABASE_IDENTITY'");
    Program.Start("admin");
    EXPECT_EQ(Filter(), "для цієї бази");
    EXPECT_TRUE(Stored("admin").contains("для цієї бази"));
    // The login takes the file of the restored identity. The other database's file stays.
    EXPECT_EQ(KeptFiles().size(), 1);
}

TEST_F(OperatorOptions, ThoseKeptByTheAddressAsBeforeReachTheDatabaseWhereTheyWereKept)
{
    KeepHere("за адресою");
    // Builds the address form of the owner, host:port/database#user id. Its SHA-256 in hex, 64
    // digits, is the file's name.
    const QString owner = QString("127.0.0.1:%1/%2#%3")
                              .arg(CTestServer::Instance().GetPort())
                              .arg(TestDatabaseName)
                              .arg(SqlInt("select u_id from users where u_login='admin'"));
    const QString oldFile = KeptOptions::Folder() + '/' +
                            QCryptographicHash::hash(owner.toUtf8(), QCryptographicHash::Sha256).toHex() + ".ini";
    const QString kept = KeptOptions::Folder() + '/' + KeptFiles().value(0);
    // QFile::rename fails when the target exists, so a file that already bears this name is left
    // as it is.
    if (kept != oldFile) {
        ASSERT_TRUE(QFile::rename(kept, oldFile));
    }
    Program.LogIn("admin");
    EXPECT_EQ(Filter(), "за адресою");
    EXPECT_TRUE(Stored("admin").contains("за адресою"));
    EXPECT_EQ(KeptFiles(), QStringList());
}

TEST_F(OperatorOptions, AnOperatorWhoseOptionsCanBeKeptNowhereIsTold)
{
    const QString folder = KeptOptions::Folder();
    QDir().mkpath(QFileInfo(folder).path());
    // A plain file in the folder's place means the folder cannot be created, so the options can go
    // neither to the database nor to this computer.
    WriteFileBytes(folder, "a file in the folder's place");
    Program.Data.KillConnection();
    Program.Dialogs.ExpectMessage("на цьому комп'ютері ваші налаштування зберегти не вдалося");
    Program.LogOut();
    // Failing to keep the options must not hold up the logout.
    EXPECT_FALSE(Program.MainForm().GetSession().IsActive());
    QFile::remove(folder);
}

} // namespace
