#include "platform/mysql/ServerWait.h"
#include "ServerFixture.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/ServerWaitFlag.h"
#include "support/database/CuttingProxy.h"

#include <QDir>
#include <QEventLoop>
#include <QTimer>
#include <errmsg.h>

namespace {

constexpr int TickMs = 50;
/// When the host steps in: the wait has lasted long enough to be told.
constexpr int StepInAfterTicks = 6;

/// Stands for the shell's note: runs the event loop with a timer ticking, and steps in once the wait has lasted.
class CTestHost : public IServerWaitHost {
public:
    CTestHost() : FPrevious(SetServerWaitHost(this)) {}
    ~CTestHost() override { SetServerWaitHost(FPrevious); }

    void Wait(CServerWait& wait) override
    {
        ++Waits;
        EXPECT_TRUE(IsWaitingForServer());
        QEventLoop loop;
        wait.SetOnFinished([&loop] { loop.quit(); });
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            if (++Ticks == StepInAfterTicks && StepIn)
                StepIn(wait);
        });
        ticker.start(TickMs);
        if (!wait.IsFinished())
            loop.exec();
        wait.SetOnFinished({});
    }

    std::function<void(CServerWait&)> StepIn;
    int Waits = 0;
    int Ticks = 0;

private:
    IServerWaitHost* const FPrevious;
};

class ServerWait : public CServerFixture {
protected:
    ServerWait()
    {
        Link->Params.Port = Proxy.GetPort();
        Link->Open();
    }
    ~ServerWait() override { Proxy.Speak(); }

    CCuttingProxy Proxy{Server.GetPort()};
    CTestHost Host;
};

} // namespace

TEST_F(ServerWait, AStatementOnASilentLinkLeavesTheLoopRunningAndEndsAsTheOperatorOrTheServerDecides)
{
    struct CCase {
        const char* Name;
        bool Freeze;
        bool GiveUp;
    };
    const CCase cases[] = {{"server stopped, given up", true, true},
                           {"server stopped, then going on", true, false},
                           {"link held, given up", false, true},
                           {"link held, then speaking", false, false}};
    for (const CCase& test : cases) {
        SCOPED_TRACE(test.Name);
        if (!Link->GetConnected())
            Link->Open();
        Host.Waits = Host.Ticks = 0;
        Proxy.SilenceAt("insert into t", test.Freeze);
        EUnifiedDBException secondStatement(0, "not tried");
        Host.StepIn = [&](CServerWait& wait) {
            EXPECT_TRUE(Proxy.IsSilent());
            // Whatever a timer would send on the waiting link is refused, not mixed into its answers.
            secondStatement = FailureOf([&] { Link->ExecSQL("select 1"); });
            if (test.GiveUp)
                wait.GiveUp();
            else
                Proxy.Speak();
        };
        Link->ExecSQL("create table if not exists t (a int)");
        Link->ExecSQL("delete from t");
        const EUnifiedDBException outcome = FailureOf([&] { Link->ExecSQL("insert into t values (1)"); });
        Proxy.Speak();
        EXPECT_EQ(Host.Waits, 1);
        EXPECT_GE(Host.Ticks, StepInAfterTicks);
        EXPECT_EQ(secondStatement.GetErrorCode(), CR_COMMANDS_OUT_OF_SYNC);
        EXPECT_EQ(outcome.IsConnectionLost(), test.GiveUp) << outcome.Message;
        EXPECT_EQ(Link->GetConnected(), !test.GiveUp);
        // A held insert never reached the server; a stopped server carries it out when it goes on.
        EXPECT_EQ(Judge("select count(*) from t"), test.GiveUp && !test.Freeze ? "0" : "1");
    }
}

TEST_F(ServerWait, AWaitGivenUpIsToldSoByItsStatementAndByTheLinkItClosedUntilTheNextOpen)
{
    for (const bool freeze : {true, false}) {
        SCOPED_TRACE(freeze ? "server stopped" : "link held");
        Link->Open();
        Host.Ticks = 0;
        Proxy.SilenceAt("select 'waited for'", freeze);
        Host.StepIn = [](CServerWait& wait) { wait.GiveUp(); };
        const EUnifiedDBException givenUp = FailureOf([&] { Link->ExecSQL("select 'waited for'"); });
        Proxy.Speak();
        const EUnifiedDBException later = FailureOf([&] { Link->ExecSQL("select 'later'"); });
        for (const EUnifiedDBException& error : {givenUp, later}) {
            SCOPED_TRACE(error.Message.toStdString());
            EXPECT_TRUE(error.IsConnectionLost());
            EXPECT_TRUE(error.IsWaitGivenUp());
            EXPECT_EQ(error.GetServerMessage(), TranslateMessage("The wait for the database server was given up"));
        }
        EXPECT_EQ(later.GetErrorCode(), CR_SERVER_GONE_ERROR);
        // A new link forgets it: a link closed since for any other reason is told as it is.
        Link->Open();
        Link->Close();
        const EUnifiedDBException closed = FailureOf([&] { Link->ExecSQL("select 'closed'"); });
        EXPECT_TRUE(closed.IsConnectionLost());
        EXPECT_FALSE(closed.IsWaitGivenUp());
    }
}

TEST_F(ServerWait, ALoginToASilentServerCanBeGivenUpOrWaitedFor)
{
    for (const bool giveUp : {true, false}) {
        SCOPED_TRACE(giveUp ? "given up" : "waited for");
        Link->Close();
        Host.Waits = Host.Ticks = 0;
        Proxy.SilenceAt({}, true);
        Host.StepIn = [&](CServerWait& wait) { giveUp ? wait.GiveUp() : Proxy.Speak(); };
        const EUnifiedDBException outcome = FailureOf([&] { Link->Open(); });
        Proxy.Speak();
        EXPECT_EQ(Host.Waits, 1);
        EXPECT_EQ(outcome.IsConnectionLost(), giveUp) << outcome.Message;
        EXPECT_EQ(Link->GetConnected(), !giveUp);
    }
    // A link given up while it was being made leaves the connection free for the next.
    Link->Open();
    EXPECT_EQ(Link->ExecSQL("select 1"), 1);
}

TEST_F(ServerWait, ALongStatementIsWaitedForToItsEndAndAQuickOneNeverReachesTheHost)
{
    Link->ExecSQL("select 1");
    EXPECT_EQ(Host.Waits, 0);
    TDBQuery query(*Link, "select sleep(1) as slept");
    query.Open();
    EXPECT_EQ(Host.Waits, 1);
    EXPECT_EQ(query.FieldByName("slept")->GetAsInteger(), 0);
}

TEST_F(ServerWait, APauseKeepsTheLoopRunningAndCanBeGivenUp)
{
    Host.StepIn = {};
    EXPECT_TRUE(PauseForServer(TickMs * (StepInAfterTicks + 2), TServerWaitReason::OtherOperator));
    EXPECT_GE(Host.Ticks, StepInAfterTicks);
    Host.Ticks = 0;
    Host.StepIn = [](CServerWait& wait) {
        EXPECT_EQ(wait.GetReason(), TServerWaitReason::OtherOperator);
        wait.GiveUp();
    };
    EXPECT_FALSE(PauseForServer(60'000, TServerWaitReason::OtherOperator));
}

TEST_F(ServerWait, ALinkClosedWhileItsStatementWaitsEndsTheStatementAndTheTransaction)
{
    // The main thread may close the link while its thread waits in the statement: the link is broken, and only the
    // main thread lets it go and forgets the transaction.
    Link->StartTransaction(20);
    Host.StepIn = [&](CServerWait&) { Link->Close(); };
    const EUnifiedDBException outcome = FailureOf([&] { Link->ExecSQL("select sleep(30)"); });
    EXPECT_EQ(Host.Waits, 1);
    EXPECT_TRUE(outcome.IsConnectionLost()) << outcome.Message;
    EXPECT_FALSE(Link->InTransaction());
    EXPECT_FALSE(Link->GetConnected());
    Link->Open();
    EXPECT_EQ(Link->ExecSQL("select 1"), 1);
    // What would break the link is let go once the statement is over.
    const auto descriptors = [] { return QDir("/proc/self/fd").entryList(QDir::Files | QDir::System).size(); };
    const qsizetype before = descriptors();
    Host.StepIn = {};
    Link->ExecSQL("select sleep(0.5)");
    EXPECT_EQ(Host.Waits, 2);
    EXPECT_EQ(descriptors(), before);
}
