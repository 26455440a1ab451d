/*
 * Start launches the server with its output going to a log in its folder, then tries the port
 * until it answers, the server exits or two minutes pass. FProcess is above zero only while there
 * is a child to stop.
 */
#include "support/main/ServerProcess.h"

#include "support/main/ChildProcess.h"

#include <QDeadlineTimer>
#include <QFile>
#include <csignal>
#include <netinet/in.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

bool TakesConnections(int port)
{
    const sockaddr_in address{AF_INET, htons(static_cast<uint16_t>(port)), {htonl(INADDR_LOOPBACK)}, {}};
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    const bool connected = connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(probe);
    return connected;
}

} // namespace

CServerProcess::~CServerProcess()
{
    // The wait ends before the members are destroyed, so the server is gone when its folder is
    // deleted.
    if (FProcess > 0 && kill(FProcess, SIGTERM) == 0)
        WaitForChild(FProcess);
}

void CServerProcess::Start(const QString& program, const QStringList& arguments)
{
    QFile nothing("/dev/null"), log(Folder.filePath("server.log"));
    EXPECT_TRUE(nothing.open(QIODevice::ReadOnly) && log.open(QIODevice::Append));
    FProcess = StartChild(program, arguments, nothing.handle(), log.handle(), log.handle(), 0);
    for (const QDeadlineTimer deadline(120'000); !TakesConnections(Port); usleep(20'000)) {
        // This also reaps the child. Its id may then be reused, so it is cleared to keep the
        // destructor from signalling a stranger.
        if (waitpid(FProcess, nullptr, WNOHANG) == FProcess)
            FProcess = 0;
        if (FProcess == 0 || deadline.hasExpired())
            throw std::runtime_error((program + " did not start: " + ReadFileBytes(log.fileName())).toStdString());
    }
}
