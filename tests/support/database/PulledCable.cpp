#include "support/database/PulledCable.h"

#include "support/database/TestServer.h"
#include "support/main/Testing.h"

#include <unistd.h>

namespace {

void RunNft(const QByteArray& script)
{
    const CProgramResult result = RunProgram("nft", {"-f", "-"}, script);
    if (result.ExitCode != 0)
        throw Exception("nft failed: " + QString::fromUtf8(result.Errors));
}

/// The port at the connection's own end, as the server sees it.
int ClientPort(std::int64_t connectionId)
{
    const QString host =
        CTestServer::Instance()
            .RunSql("select host from information_schema.processlist where id=" + QString::number(connectionId))
            .trimmed();
    bool valid = false;
    const int port = host.section(':', -1).toInt(&valid);
    if (!host.contains(':') || !valid)
        throw Exception("Connection " + QString::number(connectionId) + " is no link over TCP: " + host);
    return port;
}

} // namespace

CPulledCable::CPulledCable(std::int64_t connectionId)
{
    static int cables = 0;
    FTable = QString("morvek_cable_%1_%2").arg(getpid()).arg(++cables);
    const QString server = QString::number(CTestServer::Instance().GetPort());
    const QString client = QString::number(ClientPort(connectionId));
    // On loopback every packet passes the output hook once, whichever way it goes.
    RunNft(QString("table inet %1 {\n"
                   "  chain output {\n"
                   "    type filter hook output priority 0; policy accept;\n"
                   "    tcp sport %2 tcp dport %3 drop\n"
                   "    tcp sport %3 tcp dport %2 drop\n"
                   "  }\n"
                   "}\n")
               .arg(FTable, server, client)
               .toUtf8());
}

CPulledCable::~CPulledCable()
{
    if (RunProgram("nft", {"delete", "table", "inet", FTable}).ExitCode != 0)
        ADD_FAILURE() << "The cable of " << FTable.toStdString() << " stays pulled";
}
