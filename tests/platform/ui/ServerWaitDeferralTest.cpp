/*
 * Checks that timers and posted calls hold back while a CWaitingForServer exists and run once it
 * is gone.
 */
#include "platform/runtime/ServerWaitFlag.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Timer.h"
#include "support/main/Testing.h"

#include <QTest>
#include <optional>

TEST(ServerWaitDeferral, TimersAndQueuedCallsBeginNothingWhileTheServerIsWaitedFor)
{
    QObject owner;
    int ticks = 0, singleTicks = 0, queued = 0;
    TTimer repeating(&owner, "Repeating", 20, [&] { ++ticks; });
    TTimer single(&owner, "Single", 20, [&] { ++singleTicks; });
    single.setSingleShot(true);
    {
        // Held in an optional so that reset can end the wait midway.
        std::optional<CWaitingForServer> waiting(std::in_place);
        repeating.start();
        single.start();
        PostGuarded(&owner, [&] { ++queued; });
        // Fifteen periods of 20 ms pass here without a tick; the single shot and the queued call
        // must survive the wait.
        QTest::qWait(300);
        EXPECT_EQ(ticks, 0);
        EXPECT_EQ(singleTicks, 0);
        EXPECT_EQ(queued, 0);
        waiting.reset();
        // What waited comes once, in its turn; a repeating timer goes on ticking.
        QTest::qWait(300);
    }
    EXPECT_GT(ticks, 3);
    EXPECT_EQ(singleTicks, 1);
    EXPECT_EQ(queued, 1);
}
