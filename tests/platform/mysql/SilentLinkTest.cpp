#include "ServerFixture.h"
#include "support/database/PulledCable.h"

#include <QThread>
#include <chrono>
#include <future>
#include <optional>

namespace {

using Clock = std::chrono::steady_clock;

/// How a statement ended, in seconds from `since`.
struct COutcome {
    bool Lost = false;
    QString Error;
    double Seconds = 0;
};

std::future<COutcome> RunAside(TDBConnection& link, const QString& sql, Clock::time_point since)
{
    return std::async(std::launch::async, [&link, sql, since] {
        COutcome outcome;
        try {
            link.ExecSQL(sql);
        } catch (const EUnifiedDBException& error) {
            outcome.Lost = error.IsConnectionLost();
            outcome.Error = error.Message;
        }
        outcome.Seconds = std::chrono::duration<double>(Clock::now() - since).count();
        return outcome;
    });
}

class SilentLinkOnPrivateNetwork : public CServerFixture {
protected:
    void SetUp() override { CPulledCable::ExpectPullable(); }
};

} // namespace

/// Three links wait at once, so that the test takes as long as the slowest of them.
TEST_F(SilentLinkOnPrivateNetwork, IsFoundDeadWithinHalfAMinuteWhileABusyServerIsAwaited)
{
    const auto askedWhenSilent = Server.Connect();
    const auto silentWhileWorking = Server.Connect();
    const auto working = Server.Connect();
    // Taken before the link is busy on another thread, which lets it go when it finds it dead.
    const std::int64_t silentId = silentWhileWorking->GetConnectionId();
    const Clock::time_point start = Clock::now();
    std::future<COutcome> longStatement = RunAside(*working, "select sleep(40)", start);
    std::future<COutcome> cutStatement = RunAside(*silentWhileWorking, "select sleep(100)", start);
    QThread::sleep(2);

    std::optional<CPulledCable> cables[2];
    cables[0].emplace(silentId);
    cables[1].emplace(askedWhenSilent->GetConnectionId());
    const Clock::time_point pulled = Clock::now();
    std::future<COutcome> question = RunAside(*askedWhenSilent, "select 1", pulled);
    // Time enough for the checks below to fail rather than to hang, should a link never be found dead.
    for (std::future<COutcome>* answer : {&question, &cutStatement}) {
        if (answer->wait_until(pulled + std::chrono::seconds(60)) != std::future_status::ready)
            ADD_FAILURE() << "a silent link still waits after a minute";
    }
    for (std::optional<CPulledCable>& cable : cables)
        cable.reset();

    for (const auto& [name, future] : {std::pair{"asked", &question}, std::pair{"working", &cutStatement}}) {
        const COutcome outcome = future->get();
        EXPECT_TRUE(outcome.Lost) << name << ": " << outcome.Error.toStdString();
        EXPECT_LT(outcome.Seconds, 30) << name;
    }
    EXPECT_FALSE(askedWhenSilent->GetConnected());
    EXPECT_FALSE(silentWhileWorking->GetConnected());
    const COutcome awaited = longStatement.get();
    EXPECT_EQ(awaited.Error, "");
    EXPECT_GE(awaited.Seconds, 40);

    askedWhenSilent->Open();
    EXPECT_NO_THROW(askedWhenSilent->ExecSQL("select 1"));
}
