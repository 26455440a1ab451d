/*
 * Drives login, reconnect and logout against a real test database, then checks the traces they
 * leave: session globals such as CurrentUser and OwnedFirms, and the rows of action_log. Sql and
 * SqlText work even while nobody is logged in, so they prepare and inspect tables apart from the
 * session that DBExecute and DBSelectInt use. Settings that shape the connection, such as
 * ActivityTimeout, are written before the login that reads them.
 */
#include "Common/ApplicationVersion.h"
#include "Common/options/OptionsStores.h"
#include "app/data/Caches.h"
#include "app/data/Session.h"
#include "app/data/Sql.h"
#include "platform/runtime/ScopeExit.h"
#include "support/appdata/AppData.h"

namespace {

class Login : public testing::Test {
protected:
    static CLoginRequest Shared(const QString& name, const QString& password, std::optional<QString> newPassword = {})
    {
        return {g_PathsIni.ConnectionParameters(CAppData::SharedAccountConnection), name, password, newPassword};
    }

    static CLoginRequest Own(const QString& name, const QString& password, std::optional<QString> newPassword = {})
    {
        return {g_PathsIni.ConnectionParameters(CAppData::OwnAccountConnection), name, password, newPassword};
    }

    // Another exception than ELoginRefused passes through and fails the test. Several cases use
    // "secret" as a password, so the message is searched for it. The session must be empty even if
    // the refusal came after connecting.
    static void ExpectRefusal(const CLoginRequest& request, TLoginRefusal reason)
    {
        SCOPED_TRACE((request.Name + "/" + request.Password).toStdString());
        try {
            DBLogin(request);
            ADD_FAILURE() << "let in";
        } catch (const ELoginRefused& refusal) {
            EXPECT_EQ(refusal.Reason, reason) << refusal.Message;
            EXPECT_FALSE(refusal.Message.contains("secret"));
        }
        ExpectLoggedOut();
    }

    static void ExpectLoggedOut()
    {
        EXPECT_FALSE(DBIsLoggedIn() || DBCanReconnect() || CurrentUser.IsLoaded() || DBDM->MainDatabase.GetConnected());
        EXPECT_TRUE(DBAccountName.isEmpty() && OwnedFirms.empty());
    }

    static QString Log()
    {
        // Action 1 is a login, 2 a logout and 3 a reconnect, as the expected rows below show.
        return SqlText("select al_u_id, al_of_id, al_action, al_log from action_log order by al_id");
    }

    CAppData Data{TTestData::Firm, ""};
};

using Session = Login;

} // namespace

TEST_F(Login, ThroughTheSharedAccountIsLoggedFromStartToExit)
{
    DBLogin(Shared(" Operator ", "operator"));
    DBLoadCaches();
    EXPECT_TRUE(DBIsLoggedIn());
    EXPECT_EQ(CurrentUser.u_name, "Гнатюк Ігор Васильович");
    EXPECT_TRUE(CurrentUser.HasRight(DB_U_RIGHT_EDIT) && !CurrentUser.HasRight(DB_U_RIGHT_ADMIN));
    EXPECT_TRUE(DBReadAccount(DBAccountName));

    // No logout comes between the two logins, yet the expected log has 2|2|2 before 1|1|1: a new
    // login first closes the previous operator's session.
    DBLogin(Shared("admin", "admin"));
    EXPECT_EQ(CurrentUser.u_rights, 255);
    DBLogout(TLogoutCause::Inactivity);
    ExpectLoggedOut();
    EXPECT_EQ(Log(), "2|2|1|Програма: Morvek\n2|2|2|Програма: Morvek\n"
                     "1|1|1|Програма: Morvek\n1|1|2|Автоматичне відключеня. Програма: Morvek");
}

TEST_F(Login, ThroughTheSharedAccountRefuses)
{
    Sql("update users set u_password=null where u_login='viewer'");
    // The pairs also fix the order of the checks. A wrong password is reported before anything
    // about the new one, and a deleted user is refused as deleted even when a new password is
    // given. The null password set above must not match an empty one.
    const std::pair<CLoginRequest, TLoginRefusal> cases[] = {
        {Shared(" ", "admin"), TLoginRefusal::NoName},
        {Shared("admin", "Admin"), TLoginRefusal::WrongPassword},
        {Shared("admin", ""), TLoginRefusal::WrongPassword},
        {Shared("nobody", ""), TLoginRefusal::WrongPassword},
        {Shared("x' or u_id=1 -- ", "admin"), TLoginRefusal::WrongPassword},
        {Shared("viewer", ""), TLoginRefusal::WrongPassword},
        {Shared("poltava", "demo"), TLoginRefusal::Deleted},
        {Shared("poltava", "demo", "secret"), TLoginRefusal::Deleted},
        {Shared("izmail", "demo"), TLoginRefusal::PasswordExpired},
        {Shared("izmail", "wrong", "secret"), TLoginRefusal::WrongPassword},
        {Shared("izmail", "demo", ""), TLoginRefusal::BadNewPassword},
        {Shared("izmail", "demo", "demo"), TLoginRefusal::BadNewPassword},
    };
    const QString users = SqlText("select * from users");
    for (const auto& [request, reason] : cases)
        ExpectRefusal(request, reason);
    EXPECT_EQ(SqlText("select * from users"), users);
    EXPECT_EQ(Log(), "");
}

TEST_F(Login, ChangesAnExpiredPassword)
{
    DBLogin(Shared("izmail", "demo", "Пароль"));
    EXPECT_EQ(SqlText("select u_password, u_password_expired from users where u_id=5"), "179FAD8C9379EF9F|0");
    ExpectRefusal(Shared("izmail", "demo"), TLoginRefusal::WrongPassword);
    DBLogin(Shared("izmail", "Пароль"));
}

TEST_F(Login, ThroughAnOwnAccountLeavesThePasswordToTheServer)
{
    for (const char* name : {"izmail", "poltava", "stranger"})
        Data.CreateServerAccount(name, "secret");
    // In the users table izmail has "demo", on the server "secret", and here only the server's
    // counts. The expired mark, which stops his shared login, does not stop the one below either.
    ExpectRefusal(Own("izmail", "demo"), TLoginRefusal::WrongPassword);
    ExpectRefusal(Own("izmail", "secret", "other"), TLoginRefusal::BadNewPassword);
    ExpectRefusal(Own("stranger", "secret"), TLoginRefusal::NotRegistered);
    ExpectRefusal(Own("poltava", "secret"), TLoginRefusal::Deleted);

    CLoginRequest request = Own("izmail", "secret");
    request.Connection.Account = "not in the pack";
    DBLogin(request);
    EXPECT_EQ(DBAccountName, "");
    EXPECT_EQ(Log(), "5|5|1|Програма: Morvek");
    // The join gives a row only if the server sees the connection under the user's own login.
    EXPECT_EQ(SqlText("select u_id from users join information_schema.processlist on user=u_login"), "5");
}

TEST_F(Login, AnAnonymousServerAccountIsNobody)
{
    // The server lets a name without an account of its own in through the account with the empty
    // name. Being listed in users must not be enough for "admin" then.
    Data.CreateServerAccount("", "");
    const CScopeExit drop([] { Sql("drop user ''@'%'"); });
    ExpectRefusal(Own("admin", ""), TLoginRefusal::NotRegistered);
}

TEST_F(Login, RefusesAWorkstationWithAnotherDate)
{
    // The server runs init_connect for each new connection of an ordinary account. Moving the
    // clock by 2*86400 seconds, two full days, makes the dates differ at any hour.
    Sql("set global init_connect='set timestamp=unix_timestamp()+2*86400'");
    const CScopeExit restore([] { Sql("set global init_connect=''"); });
    ExpectRefusal(Shared("admin", "admin"), TLoginRefusal::WrongDate);
    // The date is compared after the login was logged, so the refusal adds a logout row.
    EXPECT_EQ(SqlText("select al_action from action_log order by al_id"), "1\n2");
}

TEST_F(Login, CanBeTriedAgainAfterBadSettingsOrWithTheServerDown)
{
    CLoginRequest request = Shared("admin", "admin");
    request.Connection.Port = "3306x";
    ExpectRefusal(request, TLoginRefusal::BadSettings);
    request.Connection.Port = QString::number(FreePort());
    EXPECT_THROW(DBLogin(request), EUnifiedDBException);
    ExpectLoggedOut();

    // If the shared account's own password is wrong, the user typed nothing wrong, so the reason
    // is BadSettings and not WrongPassword.
    Data.CreateServerAccount("morvek", "changed");
    ExpectRefusal(Shared("admin", "admin"), TLoginRefusal::BadSettings);
    Data.CreateServerAccount("morvek", "shared-secret");
    DBLogin(Shared("admin", "admin"));
}

TEST_F(Session, ReconnectingKeepsTheOperatorAndSetsTheVariablesAgain)
{
    Data.SetPathsIniValue("Connection", "ActivityTimeout", "600");
    Data.LogIn("operator");
    Data.KillConnection();
    EXPECT_THROW(DBGetServerTime(), EUnifiedDBException);
    DBReportConnectionLost();
    EXPECT_TRUE(!DBIsLoggedIn() && CurrentUser.IsLoaded() && DBCanReconnect() && !OwnedFirms.empty());

    {
        // A failed attempt must leave the next one possible. The guard puts the real port back
        // when the block ends.
        const CScopedValue serverDown(DBDM->MainDatabase.Params.Port, FreePort());
        EXPECT_THROW(DBReconnect(), EUnifiedDBException);
    }
    Sql("update users set u_rights=0 where u_id=2");
    DBReconnect();
    EXPECT_TRUE(DBIsLoggedIn());
    EXPECT_EQ(CurrentUser.u_rights, 0);
    // Session variables vanish with the old connection and have to be set again. 600 minutes are
    // 36000 seconds, and the expected wait is twice that.
    EXPECT_EQ(DBSelectInt("select @@wait_timeout"), 72000);
    EXPECT_EQ(DBSelectInt("select @@group_concat_max_len"), 2048);
    EXPECT_EQ(Log(), "2|2|1|Програма: Morvek\n2|2|3|Програма: Morvek");

    Sql("update users set u_deleted=true where u_id=2");
    EXPECT_THROW(DBReconnect(), ELoginRefused);
    ExpectLoggedOut();
}

TEST_F(Session, LogoutIsQuietOnADeadLinkAndKeepsNoHalfDoneWork)
{
    Data.LogIn("admin");
    Data.KillConnection();
    DBLogout();
    ExpectLoggedOut();

    Data.LogIn("admin");
    DBDM->TransStart();
    DBExecute("delete from banks");
    DBLogout();
    EXPECT_EQ(SqlInt("select count(*) from banks"), 8);
    // Two logins but one logout: on the dead link no row could be written. The second logout's row
    // stays although the open transaction was undone.
    EXPECT_EQ(SqlText("select al_action from action_log order by al_id"), "1\n1\n2");
}

TEST_F(Session, TheServersLongerWaitIsNotLowered)
{
    for (const char* minutes : {"1", "-1"}) {
        // One minute asks for less than the server grants and -1 is no usable time, so the
        // server's own value stays.
        Data.SetPathsIniValue("Connection", "ActivityTimeout", minutes);
        Data.LogIn("admin");
        EXPECT_EQ(DBSelectInt("select @@wait_timeout"), SqlInt("select @@global.wait_timeout")) << minutes;
    }
}

TEST_F(Session, AnotherDatabaseVersionNeedsPermission)
{
    Data.LogIn("admin");
    EXPECT_EQ(DBCheckVersion().Mismatch, "");
    Sql(QString("insert into sys_defines (sdf_name, sdf_type, sdf_int) values ('DB_VERSION', 1, %1)")
            .arg(g_ApplicationVersion.GetVersionNumber()));
    EXPECT_EQ(DBCheckVersion().Mismatch, "");

    // The number packs three parts: 92*10000000 + 3*10000 + 15 = 920030015, shown as 92.3.15.
    Sql("update sys_defines set sdf_int=920030015 where sdf_name='DB_VERSION'");
    EXPECT_TRUE(DBCheckVersion().Mismatch.contains("(92.3.15)"));
    EXPECT_FALSE(DBCheckVersion().MayWork);
    Data.SetPathsIniValue("Administrative", "AllowWrongDBVersion", "1");
    EXPECT_TRUE(DBCheckVersion().MayWork && !DBCheckVersion().Mismatch.isEmpty());
}

TEST_F(Session, EachOperatorHasOptionsOfTheirOwn)
{
    TOptionsMemory options;
    Data.LogIn("admin");
    for (const char* value : {"старе", "Об'єкт \\ 1"}) {
        options.WriteString("List", "Filter", "Text", value);
        DBSaveOperatorOptions(options);
    }
    Data.LogIn("operator");
    // The object still holds admin's filter, so loading has to drop what this operator has not
    // saved.
    DBLoadOperatorOptions(options);
    EXPECT_EQ(options.ReadString("List", "Filter", "Text", "none"), "none");
    Data.LogIn("admin");
    DBLoadOperatorOptions(options);
    EXPECT_EQ(options.ReadString("List", "Filter", "Text", "none"), "Об'єкт \\ 1");
}
