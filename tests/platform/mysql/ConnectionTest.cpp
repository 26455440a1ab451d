/*
 * Exercises one database link against a running server: refused logins, transactions, broken
 * links, server errors, idle limits and lock conflicts. Judge asks through a separate client, so
 * it sees committed rows alone and can check what the link claims. FailureOf turns a raised
 * EUnifiedDBException into a value, with code 0 when nothing was raised, so that a test can ask
 * what kind of failure it was. A case that breaks the link calls Open before it expects the link
 * to work again.
 */
#include "ServerFixture.h"

#include "platform/runtime/Stream.h"

#include <QThread>

namespace {

class DBConnection : public CServerFixture {
protected:
    // The fixture hands over an empty database, so ids in t start at 1 in each test, and some
    // expectations rely on that.
    DBConnection() { Link->ExecSQL("create table t (id int auto_increment primary key, n int, data longblob)"); }
};

TEST_F(DBConnection, TellsARefusedAccountFromAnAbsentServer)
{
    Judge("create user clerk identified by 'пароль'; grant select on probe.* to clerk");
    TDBConnection connection(Server.Params("probe"));
    connection.Params.Server = "localhost";
    connection.Params.UserName = "clerk";
    connection.Params.Password = "secret";
    const auto refusal = FailureOf([&] { connection.Open(); });
    EXPECT_TRUE(refusal.IsAccessDenied() && !refusal.IsConnectionLost()) << refusal.Message;
    EXPECT_FALSE(refusal.Message.contains("secret"));
    EXPECT_FALSE(connection.GetConnected());

    connection.Params.Password = "пароль";
    connection.Open();
    EXPECT_TRUE(connection.Ping());

    // The connection is still open here, so Open has to make a new link with the changed port;
    // keeping the old one would raise nothing.
    connection.Params.Port = FreePort();
    EXPECT_TRUE(FailureOf([&] { connection.Open(); }).IsConnectionLost());
}

TEST_F(DBConnection, CommitsAndRollsBack)
{
    Link->StartTransaction();
    // A second start has to be refused on the client, because the server would quietly commit the
    // first transaction on receiving it.
    EXPECT_THROW(Link->StartTransaction(), EDatabaseError);
    EXPECT_EQ(Link->ExecSQL("insert into t (n) values (1), (2)"), 2);
    EXPECT_EQ(Judge("select count(*) from t"), "0");
    Link->Commit();

    Link->StartTransaction();
    Link->ExecSQL("insert into t (n) values (3)");
    // The committed rows took ids 1 and 2, so this one gets 3 even though it is rolled back next.
    EXPECT_EQ(Link->GetLastInsertId(), 3);
    Link->Rollback();
    EXPECT_FALSE(Link->InTransaction());
    EXPECT_EQ(Link->ExecSQL("update t set n=n"), 2) << "rows matched, changed or not";
}

TEST_F(DBConnection, ALinkLostInATransactionWritesNothingAndStaysLost)
{
    // Opened before the link breaks, to show below that rows already fetched stay readable without
    // it.
    TDBQuery shown(*Link, "select 'ще тут' a");
    shown.Open();
    Link->StartTransaction();
    Link->ExecSQL("insert into t (n) values (1)");
    Server.Kill(*Link);

    // The first attempt discovers the loss. The second must fail as well: a silent reconnect would
    // write the row outside the transaction that the caller believes is open.
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_TRUE(FailureOf([&] { Link->ExecSQL("insert into t (n) values (2)"); }).IsConnectionLost());
    EXPECT_TRUE(FailureOf([&] { Link->Commit(); }).IsConnectionLost());
    EXPECT_FALSE(Link->GetConnected());
    // Neither the loss nor the failed commit ends the transaction on the client's side, so the
    // caller can't go on as if none had been started.
    EXPECT_TRUE(Link->InTransaction());
    EXPECT_EQ(shown.FieldByName("a")->GetAsString(), "ще тут");

    Link->Open();
    EXPECT_THROW(Link->Commit(), EDatabaseError) << "a reconnect must not turn the loss into a success";
    EXPECT_EQ(Judge("select count(*) from t"), "0");
}

TEST_F(DBConnection, RollbackAndPingAreQuietOnADeadLink)
{
    Link->StartTransaction();
    Server.Kill(*Link);
    // The server undoes an open transaction when its link goes, so the rollback has nothing left
    // to do and no reason to raise.
    Link->Rollback();
    EXPECT_FALSE(Link->InTransaction());

    Link->Open();
    Server.Kill(*Link);
    EXPECT_FALSE(Link->Ping());

    Link->Open();
    // With about a megabyte to send, the loss may show while the statement is still being written,
    // not just when its answer is read.
    TMemoryStream data(QByteArray(1'000'000, 'x'));
    TDBQuery insert(*Link, "insert into t (data) values (:data)");
    insert.ParamByName("data")->SetAsStream(data);
    Server.Kill(*Link);
    EXPECT_TRUE(FailureOf([&] { insert.ExecSQL(); }).IsConnectionLost());
}

TEST_F(DBConnection, ReportsTheServersNumberAndStaysUsable)
{
    // The delimiter line speaks to the command-line client and lets the procedure bodies contain
    // semicolons. The row inserted here gets id 1, which the duplicate insert below runs into.
    Judge("insert into t (n) values (1);\ndelimiter //\n"
          "create procedure two_results() begin select 1 a; select 2 b; end//\n"
          "create procedure fails_late() begin select 1 a; select * from missing; end//");
    // The failures arise at different stages. "call fails_late()" delivers a good result first, so
    // Open must read past it to find the error; "do 1" succeeds on the server but has no rows to
    // open.
    const std::pair<const char*, int> cases[] = {{"select * from missing", 1146},
                                                 {"select 1; delete from t", 1064},
                                                 {"insert into t (id) values (1)", 1062},
                                                 {"select (select 1 union select 2) from t", 1242},
                                                 {"call fails_late()", 1146},
                                                 {"do 1", 2053}};
    for (const auto& [sql, code] : cases) {
        TDBQuery query(*Link, sql);
        const auto failure = FailureOf([&] { query.Open(); });
        EXPECT_EQ(failure.GetErrorCode(), code) << sql;
        EXPECT_EQ(failure.GetSQL(), sql);
        EXPECT_FALSE(failure.IsConnectionLost() || query.GetActive()) << sql;
    }
    TDBQuery call(*Link, "call two_results()");
    call.Open();
    EXPECT_EQ(call.FieldByName("a")->GetAsInteger(), 1);
    // The second result of the call must have been read off the link, or this statement could not
    // run. The count of 1 also shows that the "delete from t" among the cases never ran.
    EXPECT_EQ(Link->ExecSQL("delete from t"), 1);
}

TEST_F(DBConnection, KnowsWhichServerItSpeaksToAndReadsItsNumbersSo)
{
    EXPECT_EQ(Link->GetServerKind(), TServerKind::MariaDB);
    // The number that a MySQL server gives a link it drops means here a trigger that is not there.
    const auto missing = FailureOf(
        [&] { Link->ExecSQL("create trigger second before insert on t for each row follows first set new.n=1"); });
    EXPECT_EQ(missing.GetErrorCode(), 4031);
    EXPECT_EQ(missing.GetServerKind(), TServerKind::MariaDB);
    EXPECT_FALSE(missing.IsConnectionLost());
    EXPECT_TRUE(Link->GetConnected());
    EXPECT_EQ(Link->ExecSQL("insert into t (n) values (1)"), 1);

    const std::pair<TServerKind, bool> meanings[] = {
        {TServerKind::MySQL, true}, {TServerKind::MariaDB, false}, {TServerKind::Unknown, false}};
    for (const auto& [server, lost] : meanings)
        EXPECT_EQ(EUnifiedDBException(4031, "", "", server).IsConnectionLost(), lost) << int(server);
}

TEST_F(DBConnection, TellsATransactionThatTheServerEndedForStandingIdle)
{
    // The server's limit and the limit told to StartTransaction are set apart so that they can
    // disagree. Open comes first because the previous round may have left the link broken.
    const auto standIdle = [&](int serverSeconds, int toldSeconds, int idleMs) {
        Link->Open();
        Link->ExecSQL(QString("set session idle_transaction_timeout=%1").arg(serverSeconds));
        Link->StartTransaction(toldSeconds);
        Link->ExecSQL("insert into t (n) values (1)");
        QThread::msleep(idleMs);
    };
    // The loss is met once by an ordinary statement and once by the commit itself; 2.5 seconds of
    // idling is well past the limit of 1.
    for (const bool commit : {false, true}) {
        standIdle(1, 1, 2'500);
        const auto ended = FailureOf([&] { commit ? Link->Commit() : void(Link->ExecSQL("select 1")); });
        EXPECT_TRUE(ended.IsConnectionLost() && ended.IsIdleTransactionEnded()) << ended.GetErrorCode();
    }
    // The server gave the transaction up all the same, but the link was not told that it would.
    standIdle(1, 0, 2'500);
    EXPECT_FALSE(FailureOf([&] { Link->Commit(); }).IsIdleTransactionEnded());
    // Broken before the limit: a lost link of another kind.
    standIdle(60, 60, 0);
    Server.Kill(*Link);
    const auto killed = FailureOf([&] { Link->Commit(); });
    EXPECT_TRUE(killed.IsConnectionLost() && !killed.IsIdleTransactionEnded()) << killed.GetErrorCode();
    EXPECT_EQ(Judge("select count(*) from t"), "0");
}

TEST_F(DBConnection, RecognisesALockConflict)
{
    Link->ExecSQL("insert into t (n) values (1)");
    Link->StartTransaction();
    Link->ExecSQL("update t set n=2");
    const auto other = Server.Connect("probe");
    // The row is locked by the uncommitted update on the first link; a timeout of 0 makes the
    // second update fail at once instead of waiting.
    other->ExecSQL("set innodb_lock_wait_timeout=0");
    EXPECT_TRUE(FailureOf([&] { other->ExecSQL("update t set n=3"); }).IsLockConflict());
}

} // namespace
