#include "support/database/TestServer.h"
#include "support/main/Testing.h"

#include <QProcess>
#include <QTemporaryFile>
#include <mutex>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#if defined(__SANITIZE_THREAD__)

namespace {

/// Both threads count, under the lock or without it.
int CountOnTwoThreads(std::mutex* lock)
{
    int count = 0;
    const auto count1000 = [&] {
        for (int i = 0; i < 1000; ++i) {
            const auto guard = lock ? std::unique_lock(*lock) : std::unique_lock<std::mutex>();
            ++count;
        }
    };
    std::thread other(count1000);
    count1000();
    other.join();
    return count;
}

/// What the thread sanitizer says of a race, made in a copy of this process.
QByteArray ReportOfARace()
{
    QTemporaryFile errors;
    EXPECT_TRUE(errors.open());
    const int child = fork();
    if (child == 0) {
        dup2(errors.handle(), STDERR_FILENO);
        CountOnTwoThreads(nullptr);
        _exit(0);
    }
    waitpid(child, nullptr, 0);
    return ReadFileBytes(errors.fileName());
}

} // namespace

// The suite stands alone, so that the server and a program start before its process has made any thread: a child of
// QProcess then left the sanitizer blind to the locks of this thread, and to races.
TEST(TestServerStart, LeavesTheThreadSanitizerSeeing)
{
    CTestServer::Instance();
    QProcess program;
    program.start("true", {});
    EXPECT_TRUE(program.waitForFinished());
    EXPECT_TRUE(ReportOfARace().contains("WARNING: ThreadSanitizer: data race"));
    std::mutex lock;
    EXPECT_EQ(CountOnTwoThreads(&lock), 2000) << "and no race may be reported";
}

#endif
