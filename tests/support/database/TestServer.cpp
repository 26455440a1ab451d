#include "support/database/TestServer.h"

#include "platform/runtime/FileStream.h"
#include "support/main/ChildProcess.h"
#include "support/main/Testing.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int PatienceMs = 120'000;
constexpr int PollMs = 10;
constexpr int StartAttempts = 5;

/// Runs the server until its own input closes, which happens however the test process ends, and then removes the
/// folder. When the server ends by itself, so does the script.
constexpr char KeeperScript[] = R"(
folder=$1; shift
trap '' INT TERM HUP
exec 3<&0
"$@" </dev/null & server=$!
(read -r _ <&3; : >"$folder/released"; kill -9 $server) & watcher=$!
wait $server
if [ -e "$folder/released" ]; then rm -rf "$folder"; else kill -9 $watcher; fi
)";

QString ServerProgram()
{
    const QString onPath = QStandardPaths::findExecutable("mariadbd");
    return onPath.isEmpty() ? "/usr/sbin/mariadbd" : onPath;
}

/// Small, and careless about crashes: the data dies with the process anyway.
QStringList ServerOptions(const QString& folder)
{
    QStringList options = {"--no-defaults",
                           "--datadir=" + folder + "/data",
                           "--tmpdir=" + folder,
                           "--character-set-server=utf8",
                           "--collation-server=utf8_unicode_ci",
                           "--max-allowed-packet=64M",
                           "--key-buffer-size=1M",
                           "--aria-pagecache-buffer-size=8M",
                           "--innodb-buffer-pool-size=128M",
                           "--innodb-log-file-size=32M",
                           "--innodb-log-buffer-size=2M",
                           "--innodb-data-file-path=ibdata1:3M:autoextend",
                           "--innodb-autoextend-increment=4",
                           "--innodb-flush-log-at-trx-commit=0",
                           "--innodb-flush-method=nosync",
                           "--innodb-doublewrite=0",
                           "--innodb-stats-persistent=0",
                           "--innodb-use-native-aio=0",
                           "--debug-no-sync",
                           "--skip-name-resolve"};
    if (geteuid() == 0)
        options << "--user=root";
    return options;
}

QByteArray Run(const QString& program, const QStringList& arguments, const QByteArray& input)
{
    const CProgramResult result = RunProgram(program, arguments, input);
    if (result.ExitCode != 0)
        throw Exception(program + " failed: " + QString::fromUtf8(result.Errors));
    return result.Output;
}

template <class Condition>
void WaitUntil(const QString& what, Condition holds)
{
    for (const QDeadlineTimer deadline(PatienceMs); !holds(); QThread::msleep(PollMs)) {
        if (deadline.hasExpired())
            throw Exception("Timed out waiting for " + what);
    }
}

} // namespace

CTestServer& CTestServer::Instance()
{
    static CTestServer server;
    return server;
}

CTestServer::CTestServer() : FNodes(std::max(qEnvironmentVariableIntValue(ClusterNodesVariable), 1))
{
    for (CNode& node : FNodes)
        node.Folder = MakeFolder();
    CreateSystemTables(FNodes[0].Folder);
    // The joining nodes start from the same data as the first, so that they need no copy of it over the network.
    for (size_t index = 1; index < FNodes.size(); ++index)
        Run("cp", {"-a", FNodes[0].Folder + "/data/.", FNodes[index].Folder + "/data"}, {});
    Start(FNodes[0], {});
    for (size_t index = 1; index < FNodes.size(); ++index)
        JoinCluster(FNodes[index]);
}

CTestServer::~CTestServer()
{
    for (CNode& node : FNodes)
        ReleaseKeeper(node);
    for (const CNode& node : FNodes) {
        if (node.Keeper > 0)
            WaitForChild(node.Keeper);
        // The keeper removes the folder of a server that it ended, and leaves that of one that ended by itself.
        QDir(node.Folder).removeRecursively();
    }
}

QString CTestServer::MakeFolder()
{
    // Not the process's own temporary folder: that may be removed first, or be too long for a socket's path.
    QTemporaryDir folder("/tmp/morvek-db-XXXXXX");
    if (!folder.isValid() || !QDir(folder.path()).mkdir("data"))
        throw Exception("Cannot make a folder for the test server");
    folder.setAutoRemove(false);
    return folder.path();
}

void CTestServer::CreateSystemTables(const QString& folder) const
{
    // Only the account tables: the installer would add help texts and a schema of views, which take seconds.
    const QByteArray script =
        "create database mysql;\nuse mysql;\n" + LoadFile("/usr/share/mysql/mysql_system_tables.sql") + R"(
insert into global_priv values ('%', 'root', json_object('access', ~0, 'plugin', 'mysql_native_password', 'authentication_string', ''));
)";
    // These tables need no InnoDB, which takes a second to shut down.
    Run(ServerProgram(),
        ServerOptions(folder) << "--bootstrap"
                              << "--skip-innodb"
                              << "--default-storage-engine=Aria",
        script);
}

void CTestServer::Start(CNode& node, const std::function<void()>& prepare)
{
    // Another process can take a port between our choosing it and the server's binding it.
    for (int attempt = 1;; ++attempt) {
        if (prepare)
            prepare();
        if (TryStart(node))
            return;
        if (attempt == StartAttempts)
            throw Exception("The test server does not start:\n" +
                            QString::fromUtf8(LoadFile(node.Folder + "/log.err")));
    }
}

bool CTestServer::TryStart(CNode& node)
{
    node.Port = FreePort();
    QStringList options = ServerOptions(node.Folder);
    if (FNodes.size() > 1)
        options << ClusterOptions(node);
    StartKeeper(node, QStringList{"-c", KeeperScript, "keeper", node.Folder, ServerProgram()}
                          << options << "--bind-address=127.0.0.1"
                          << "--log-error=" + node.Folder + "/log.err"
                          << "--pid-file=" + node.Folder + "/pid"
                          << "--port=" + QString::number(node.Port) << "--socket=" + SocketOf(node));
    // Through the socket, since whatever answers on the port need not be ours.
    TDBConnection probe(Params());
    probe.Params.Port = node.Port;
    probe.Params.Socket = SocketOf(node);
    WaitUntil("the test server", [&] {
        try {
            probe.Open();
            return true;
        } catch (const EUnifiedDBException&) {
            return KeeperEnded(node);
        }
    });
    if (!probe.GetConnected())
        ReleaseKeeper(node);
    return probe.GetConnected();
}

QStringList CTestServer::ClusterOptions(CNode& node) const
{
    node.GroupPort = FreePort();
    node.TransferPort = FreePort();
    const bool first = &node == &FNodes[0];
    const QString address = "127.0.0.1:" + QString::number(node.GroupPort);
    QStringList options = {
        "--wsrep-on=ON",
        "--wsrep-provider=/usr/lib/galera/libgalera_smm.so",
        "--wsrep-cluster-name=morvek-test",
        // The first node starts the cluster, and the others join it there.
        "--wsrep-cluster-address=gcomm://" + (first ? QString() : "127.0.0.1:" + QString::number(FNodes[0].GroupPort)),
        "--wsrep-node-address=" + address,
        QString("--wsrep-provider-options=gmcast.listen_addr=tcp://%1;ist.recv_addr=127.0.0.1:%2;gcache.size=16M")
            .arg(address)
            .arg(node.TransferPort),
        "--binlog-format=ROW",
        "--innodb-autoinc-lock-mode=2",
    };
    // So that a test's own checks see what the workstations on other nodes have committed.
    if (first)
        options << "--wsrep-sync-wait=1";
    return options;
}

void CTestServer::JoinCluster(CNode& node)
{
    Start(node, [&] {
        // Galera's saved state: at the cluster's present position, which these data match, nothing is to be
        // transferred.
        const QStringList state =
            ReadStatus(FNodes[0], "'wsrep_local_state_uuid', 'wsrep_last_committed'").split(u'\n', Qt::SkipEmptyParts);
        if (state.size() != 2)
            throw Exception("The first node tells no cluster state");
        WriteFileBytes(node.Folder + "/data/grastate.dat",
                       QString("# GALERA saved state\nversion: 2.1\nuuid:    %1\nseqno:   %2\nsafe_to_bootstrap: 0\n")
                           .arg(state[0], state[1])
                           .toUtf8());
    });
    WaitUntil("a node to join the cluster",
              [&] { return ReadStatus(node, "'wsrep_local_state_comment'").trimmed() == "Synced"; });
}

/// The values of those status variables, a line each, in the reverse order of their names.
QString CTestServer::ReadStatus(const CNode& node, const QString& names)
{
    const QString query = "select variable_value from information_schema.global_status where variable_name in (" +
                          names + ") order by variable_name desc";
    return QString::fromUtf8(
        Run("mariadb", {"--no-defaults", "--socket=" + SocketOf(node), "--user=root", "--batch", "--skip-column-names"},
            query.toUtf8()));
}

void CTestServer::StartKeeper(CNode& node, const QStringList& arguments)
{
    // Only this process holds the writing end: children that it starts lose it when they run their program.
    int ends[2];
    QFile nothing("/dev/null");
    if (pipe2(ends, O_CLOEXEC) != 0 || !nothing.open(QIODevice::WriteOnly))
        throw Exception("Cannot start the test server's keeper");
    node.Keeper = StartChild("/bin/sh", arguments, ends[0], nothing.handle(), nothing.handle(), 0);
    close(ends[0]);
    node.KeeperInput = ends[1];
}

bool CTestServer::KeeperEnded(CNode& node)
{
    if (node.Keeper > 0 && waitpid(node.Keeper, nullptr, WNOHANG) == node.Keeper)
        node.Keeper = 0;
    return node.Keeper == 0;
}

void CTestServer::ReleaseKeeper(CNode& node)
{
    if (node.KeeperInput >= 0)
        close(std::exchange(node.KeeperInput, -1));
}

CConnectionParams CTestServer::Params(const QString& database) const
{
    CConnectionParams params;
    params.Port = GetPort();
    params.Database = database;
    params.UserName = "root";
    params.ConnectTimeoutSeconds = PatienceMs / 1000;
    return params;
}

std::unique_ptr<TDBConnection> CTestServer::Connect(const QString& database) const
{
    auto connection = std::make_unique<TDBConnection>(Params(database));
    connection->Open();
    return connection;
}

std::unique_ptr<TDBConnection> CTestServer::CreateDatabase(const QString& name) const
{
    const auto connection = Connect();
    connection->ExecSQL("drop database if exists `" + name + "`");
    connection->ExecSQL("create database `" + name + "` character set utf8 collate utf8_unicode_ci");
    return Connect(name);
}

QStringList CTestServer::ClientArguments(const QString& database, int node) const
{
    QStringList arguments = {"--no-defaults",
                             "--host=127.0.0.1",
                             "--port=" + QString::number(GetNodePort(node)),
                             "--user=root",
                             "--default-character-set=utf8",
                             "--max-allowed-packet=64M"};
    if (!database.isEmpty())
        arguments << "--database=" + database;
    return arguments;
}

QString CTestServer::RunSql(const QString& statements, const QString& database, int node) const
{
    return QString::fromUtf8(Run("mariadb",
                                 ClientArguments(database, node) << "--batch"
                                                                 << "--skip-column-names",
                                 statements.toUtf8()));
}

void CTestServer::RunSqlFile(const QString& path, const QString& database) const
{
    Run("mariadb", ClientArguments(database), LoadFile(path));
}

void CTestServer::WaitUntilEveryNodeAdmits(const QString& user, const QString& password) const
{
    for (int node = 1; node < GetNodeCount(); ++node) {
        CConnectionParams params = Params();
        params.Port = GetNodePort(node);
        params.UserName = user;
        params.Password = password;
        WaitUntil("node " + QString::number(node) + " to admit " + user, [&] {
            try {
                TDBConnection(params).Open();
                return true;
            } catch (const EUnifiedDBException&) {
                return false;
            }
        });
    }
}

void CTestServer::SignalNode(int node, int signalNumber) const
{
    const QByteArray pid = LoadFile(FNodes.at(node).Folder + "/pid").trimmed();
    if (pid.isEmpty() || kill(pid.toInt(), signalNumber) != 0)
        throw Exception("Cannot signal node " + QString::number(node));
}

void CTestServer::Kill(const TDBConnection& connection) const
{
    const QString id = QString::number(connection.GetConnectionId());
    const auto killer = Connect();
    killer->ExecSQL("kill connection " + id);
    WaitUntil("the end of connection " + id,
              [&] { return killer->ExecSQL("select id from information_schema.processlist where id=" + id) == 0; });
}

void CTestServer::Freeze() const
{
    if (!FServerPid) {
        QFile pidFile(RunSql("select @@pid_file").trimmed());
        if (!pidFile.open(QIODevice::ReadOnly))
            throw std::runtime_error("the server tells no process id");
        FServerPid = pidFile.readAll().trimmed().toInt();
    }
    if (kill(FServerPid, SIGSTOP) != 0)
        throw std::runtime_error("the server cannot be stopped");
    // The signal takes effect a moment later, and a command sent meanwhile would still be answered.
    const QString status = QString("/proc/%1/stat").arg(FServerPid);
    for (const QDeadlineTimer deadline(PatienceMs); !deadline.hasExpired(); QThread::msleep(1)) {
        QFile file(status);
        if (file.open(QIODevice::ReadOnly) && file.readAll().split(')').value(1).trimmed().startsWith('T'))
            return;
    }
    throw std::runtime_error("the server does not stop");
}

void CTestServer::Thaw() const
{
    if (FServerPid)
        kill(FServerPid, SIGCONT);
}
