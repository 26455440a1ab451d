#include "support/main/ServerProcess.h"

#include <QDeadlineTimer>
#include <csignal>
#include <netinet/in.h>
#include <sys/prctl.h>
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
    FProcess.terminate();
    FProcess.waitForFinished();
}

void CServerProcess::Start(const QString& program, const QStringList& arguments)
{
    const QString log = Folder.filePath("server.log");
    FProcess.setProcessChannelMode(QProcess::MergedChannels);
    FProcess.setStandardOutputFile(log);
    FProcess.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    FProcess.start(program, arguments);
    FProcess.waitForStarted();
    for (const QDeadlineTimer deadline(120'000); !TakesConnections(Port); FProcess.waitForFinished(20))
        if (FProcess.state() == QProcess::NotRunning || deadline.hasExpired())
            throw std::runtime_error((program + " did not start: " + ReadFileBytes(log)).toStdString());
}
