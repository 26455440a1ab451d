#include "support/appdata/AppData.h"
#include "support/database/PulledCable.h"
#include "support/database/TestServer.h"
#include "support/drafts/Drafts.h"

#include <QThread>
#include <chrono>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

/// How a workstation's save ended, as its exit code.
enum TSaveEnd { seStored = 1, seLinkLost, seRefused };

/// Saves a new contract in a process of its own, as another workstation would, on a link of its own whose id it
/// first writes to `linkId` when that is given.
pid_t StartSave(int linkId = -1)
{
    const CConnectionParams params = DBDM->MainDatabase.Params;
    if (const pid_t child = fork())
        return child;
    // A child leaves by _exit: its destructors would close the parent's connections and stop its server.
    try {
        TDBDM own;
        own.MainDatabase.Params = params;
        own.MainDatabase.Open();
        const std::int64_t id = own.MainDatabase.GetConnectionId();
        if (linkId >= 0 && write(linkId, &id, sizeof id) != sizeof id)
            _exit(0);
        Store(NewContract());
        _exit(seStored);
    } catch (const EUnifiedDBException& error) {
        _exit(error.IsConnectionLost() ? seLinkLost : seRefused);
    } catch (const std::exception&) {
        _exit(seRefused);
    }
}

/// The exit code, in seconds from `since`; 0 for a child that is still at work after `patience` and has been ended.
std::pair<int, double> AwaitSave(pid_t child, Clock::time_point since, std::chrono::seconds patience)
{
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (Clock::now() > since + patience) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return {0, 0};
        }
        QThread::msleep(50);
    }
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 0, std::chrono::duration<double>(Clock::now() - since).count()};
}

std::int64_t ReadLinkId(int pipeEnd)
{
    std::int64_t id = 0;
    EXPECT_EQ(read(pipeEnd, &id, sizeof id), sizeof id);
    return id;
}

/// The save's statements are quick, and only the held counter keeps one waiting.
bool IsWaiting(std::int64_t linkId)
{
    return SqlInt("select count(*) from information_schema.processlist where command='Query' and time_ms>500 and id=" +
                  QString::number(linkId)) > 0;
}

} // namespace

TEST(SilentLinkOnPrivateNetwork, PulledDuringASaveHoldsAPeersSaveOnlyBrieflyAndIsFoundDead)
{
    CPulledCable::ExpectPullable();
    CAppData data;
    // The counter, which the save reaches under the document lock, is held here for a moment, so that the cable is
    // pulled while that save is inside its transaction.
    const auto holder = CTestServer::Instance().Connect(TestDatabaseName);
    holder->StartTransaction();
    holder->ExecSQL("select * from document_number_generators for update");

    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const pid_t pulled = StartSave(ends[1]);
    const std::int64_t pulledLink = ReadLinkId(ends[0]);
    close(ends[0]);
    close(ends[1]);
    for (const Clock::time_point deadline = Clock::now() + std::chrono::seconds(30); !IsWaiting(pulledLink);) {
        ASSERT_LT(Clock::now(), deadline) << "the save never waited for the counter";
        QThread::msleep(20);
    }
    std::optional<CPulledCable> cable(std::in_place, pulledLink);
    const Clock::time_point pulledAt = Clock::now();
    // The save goes on at the server, which answers into the void, and then waits for the next statement.
    holder->Rollback();

    const pid_t peer = StartSave();
    const auto [peerEnd, peerSeconds] = AwaitSave(peer, pulledAt, std::chrono::seconds(70));
    const auto [pulledEnd, pulledSeconds] = AwaitSave(pulled, pulledAt, std::chrono::seconds(60));
    cable.reset();

    EXPECT_EQ(peerEnd, seStored);
    EXPECT_LT(peerSeconds, 30);
    EXPECT_EQ(pulledEnd, seLinkLost);
    EXPECT_LT(pulledSeconds, 30);
    EXPECT_EQ(SqlText("select count(*), count(distinct dc_number) from documents"), "1|1");
    EXPECT_EQ(SqlInt("select count(*) from action_log where al_action=4"), 1);
}
