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
#include <fcntl.h>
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

CTestServer::CTestServer()
{
    // Not the process's own temporary folder: that may be removed first, or be too long for a socket's path.
    QTemporaryDir folder("/tmp/morvek-db-XXXXXX");
    FFolder = folder.path();
    if (!folder.isValid() || !QDir(FFolder).mkdir("data"))
        throw Exception("Cannot make a folder for the test server");
    CreateSystemTables();
    // Another process can take the port between our choosing it and the server's binding it.
    for (int attempt = 1; !TryStart(); ++attempt) {
        if (attempt == StartAttempts)
            throw Exception("The test server does not start:\n" + QString::fromUtf8(LoadFile(FFolder + "/log.err")));
    }
    folder.setAutoRemove(false);
}

CTestServer::~CTestServer()
{
    ReleaseKeeper();
    if (FKeeper > 0)
        WaitForChild(FKeeper);
}

void CTestServer::CreateSystemTables() const
{
    // Only the account tables: the installer would add help texts and a schema of views, which take seconds.
    const QByteArray script =
        "create database mysql;\nuse mysql;\n" + LoadFile("/usr/share/mysql/mysql_system_tables.sql") + R"(
insert into global_priv values ('%', 'root', json_object('access', ~0, 'plugin', 'mysql_native_password', 'authentication_string', ''));
)";
    // These tables need no InnoDB, which takes a second to shut down.
    Run(ServerProgram(),
        ServerOptions(FFolder) << "--bootstrap"
                               << "--skip-innodb"
                               << "--default-storage-engine=Aria",
        script);
}

bool CTestServer::TryStart()
{
    FPort = FreePort();
    StartKeeper(QStringList{"-c", KeeperScript, "keeper", FFolder, ServerProgram()}
                << ServerOptions(FFolder) << "--bind-address=127.0.0.1"
                << "--log-error=" + FFolder + "/log.err"
                << "--port=" + QString::number(FPort) << "--socket=" + GetSocket());
    // Through the socket, since whatever answers on the port need not be ours.
    TDBConnection probe(Params());
    probe.Params.Socket = GetSocket();
    WaitUntil("the test server", [&] {
        try {
            probe.Open();
            return true;
        } catch (const EUnifiedDBException&) {
            return KeeperEnded();
        }
    });
    if (!probe.GetConnected())
        ReleaseKeeper();
    return probe.GetConnected();
}

void CTestServer::StartKeeper(const QStringList& arguments)
{
    // Only this process holds the writing end: children that it starts lose it when they run their program.
    int ends[2];
    QFile nothing("/dev/null");
    if (pipe2(ends, O_CLOEXEC) != 0 || !nothing.open(QIODevice::WriteOnly))
        throw Exception("Cannot start the test server's keeper");
    FKeeper = StartChild("/bin/sh", arguments, ends[0], nothing.handle(), nothing.handle(), 0);
    close(ends[0]);
    FKeeperInput = ends[1];
}

bool CTestServer::KeeperEnded()
{
    if (FKeeper > 0 && waitpid(FKeeper, nullptr, WNOHANG) == FKeeper)
        FKeeper = 0;
    return FKeeper == 0;
}

void CTestServer::ReleaseKeeper()
{
    if (FKeeperInput >= 0)
        close(std::exchange(FKeeperInput, -1));
}

CConnectionParams CTestServer::Params(const QString& database) const
{
    CConnectionParams params;
    params.Port = FPort;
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

QStringList CTestServer::ClientArguments(const QString& database) const
{
    QStringList arguments = {"--no-defaults",
                             "--host=127.0.0.1",
                             "--port=" + QString::number(FPort),
                             "--user=root",
                             "--default-character-set=utf8",
                             "--max-allowed-packet=64M"};
    if (!database.isEmpty())
        arguments << "--database=" + database;
    return arguments;
}

QString CTestServer::RunSql(const QString& statements, const QString& database) const
{
    return QString::fromUtf8(Run("mariadb",
                                 ClientArguments(database) << "--batch"
                                                           << "--skip-column-names",
                                 statements.toUtf8()));
}

void CTestServer::RunSqlFile(const QString& path, const QString& database) const
{
    Run("mariadb", ClientArguments(database), LoadFile(path));
}

void CTestServer::Kill(const TDBConnection& connection) const
{
    const QString id = QString::number(connection.GetConnectionId());
    const auto killer = Connect();
    killer->ExecSQL("kill connection " + id);
    WaitUntil("the end of connection " + id,
              [&] { return killer->ExecSQL("select id from information_schema.processlist where id=" + id) == 0; });
}
