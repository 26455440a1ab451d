#include "support/database/PulledCable.h"

#include "support/database/TestServer.h"
#include "support/main/Testing.h"

#include <QStandardPaths>
#include <unistd.h>

namespace {

/// Wherever nftables is installed: a user's search path seldom has the system's folders.
QString NftProgram()
{
    QString program = QStandardPaths::findExecutable("nft");
    if (program.isEmpty())
        program = QStandardPaths::findExecutable("nft", {"/usr/local/sbin", "/usr/sbin", "/sbin"});
    if (program.isEmpty())
        throw Exception("nft is not installed: a pulled cable needs the package nftables");
    return program;
}

/// The filters that pull a cable would drop the packets of every other program on the machine's own network.
void ExpectPrivateNetwork()
{
    const QStringList lines = QString::fromUtf8(ReadFileBytes("/proc/self/net/dev")).split(u'\n', Qt::SkipEmptyParts);
    // Two lines of headings, then a link a line.
    for (const QString& line : lines.mid(2)) {
        if (const QString link = line.section(':', 0, 0).trimmed(); link != "lo")
            throw Exception("A cable is pulled only in a network of the suite's own, and this one has the link " +
                            link +
                            ": end the suite's name in OnPrivateNetwork, or run it under scripts/with-private-network");
    }
}

/// Why nft did not do as asked, or an empty text when it did.
QString NftFailure(const QStringList& arguments, const QByteArray& script = {})
{
    const CProgramResult result = RunProgram(NftProgram(), arguments, script);
    if (result.ExitCode == 0)
        return {};
    const QString errors = QString::fromUtf8(result.Errors).trimmed();
    if (result.ExitCode < 0)
        return "nft did not start, crashed or hung" + (errors.isEmpty() ? QString() : ": " + errors);
    return QString("nft %1 ended with exit code %2: %3")
        .arg(arguments.join(' '))
        .arg(result.ExitCode)
        .arg(errors.isEmpty() ? "it told no reason" : errors);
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

void CPulledCable::ExpectPullable()
{
    ExpectPrivateNetwork();
    if (const QString failure = NftFailure({"list", "tables"}); !failure.isEmpty())
        throw Exception("No cable can be pulled: " + failure);
}

CPulledCable::CPulledCable(std::int64_t connectionId)
{
    ExpectPrivateNetwork();
    static int cables = 0;
    FTable = QString("morvek_cable_%1_%2").arg(getpid()).arg(++cables);
    const QString server = QString::number(CTestServer::Instance().GetPort());
    const QString client = QString::number(ClientPort(connectionId));
    // On loopback every packet passes the output hook once, whichever way it goes.
    const QString failure = NftFailure({"-f", "-"}, QString("table inet %1 {\n"
                                                            "  chain output {\n"
                                                            "    type filter hook output priority 0; policy accept;\n"
                                                            "    tcp sport %2 tcp dport %3 drop\n"
                                                            "    tcp sport %3 tcp dport %2 drop\n"
                                                            "  }\n"
                                                            "}\n")
                                                        .arg(FTable, server, client)
                                                        .toUtf8());
    if (!failure.isEmpty())
        throw Exception("The cable cannot be pulled: " + failure);
}

CPulledCable::~CPulledCable()
{
    QString failure;
    try {
        failure = NftFailure({"delete", "table", "inet", FTable});
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    if (!failure.isEmpty())
        ADD_FAILURE() << "The cable of " << FTable.toStdString() << " stays pulled: " << failure.toStdString();
}
