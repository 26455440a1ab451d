#pragma once

#include "platform/mysql/DBConnection.h"

#include <QStringList>
#include <functional>
#include <memory>

/// A private MariaDB server for tests and benchmarks. It starts on first use, once a process, in a fresh folder and on
/// a free loopback port, and goes away with the process however that ends. Every failure raises.
///
/// With `ClusterNodesVariable` set in the environment it is the first node of a Galera cluster of that many nodes on
/// 127.0.0.1, which the others join; everything written to one node reaches them all. CTest sets the variable for the
/// suites whose names end in "OnCluster".
class CTestServer {
public:
    static constexpr const char* ClusterNodesVariable = "MORVEK_TEST_CLUSTER_NODES";

    static CTestServer& Instance();

    int GetPort() const { return FNodes[0].Port; }
    QString GetSocket() const { return SocketOf(FNodes[0]); }
    /// 1 for a server of its own. Node 0 is the one that the other functions use, and it reads whatever any node has
    /// committed.
    int GetNodeCount() const { return static_cast<int>(FNodes.size()); }
    int GetNodePort(int node) const { return FNodes.at(node).Port; }
    /// Sends the server process of that node a signal: SIGSTOP holds it still, SIGCONT lets it go on, SIGKILL ends it
    /// as a crash would. Node 0 must stay alive, since the other functions use it.
    void SignalNode(int node, int signalNumber) const;

    /// Of "root", who has no password and may do everything, over TCP.
    CConnectionParams Params(const QString& database = {}) const;
    /// An open connection with Params(database).
    std::unique_ptr<TDBConnection> Connect(const QString& database = {}) const;
    /// Makes an empty utf8_unicode_ci database, in place of one of that name, and connects to it.
    std::unique_ptr<TDBConnection> CreateDatabase(const QString& name) const;

    /// Runs any number of statements through the `mariadb` client and returns what it prints: tab-separated rows
    /// without column names. Being no code of ours, it also serves as an independent judge.
    QString RunSql(const QString& statements, const QString& database = {}, int node = 0) const;
    void RunSqlFile(const QString& path, const QString& database = {}) const;
    /// What the `mariadb` client needs on its command line to reach the server, or that node of the cluster.
    QStringList ClientArguments(const QString& database = {}, int node = 0) const;

    /// Returns once every node lets the account log in: the other nodes of a cluster apply a change of accounts a
    /// moment after the first.
    void WaitUntilEveryNodeAdmits(const QString& user, const QString& password) const;

    /// Breaks the connection's link from the server's side and waits until the server has dropped it.
    void Kill(const TDBConnection& connection) const;
    /// Stops the server's process, as a server that falls silent would (SIGSTOP), or lets it go on (SIGCONT). A test
    /// that freezes it thaws it before it ends; the server is not asked anything meanwhile.
    void Freeze() const;
    void Thaw() const;

private:
    /// A server process and its folder.
    struct CNode {
        QString Folder;
        int Port = 0;
        /// Of the cluster's own traffic, and of a transfer of recent writes to a node that rejoins.
        int GroupPort = 0;
        int TransferPort = 0;
        int Keeper = 0;
        int KeeperInput = -1;
    };

    CTestServer();
    ~CTestServer();

    static QString SocketOf(const CNode& node) { return node.Folder + "/socket"; }
    static QString MakeFolder();
    void CreateSystemTables(const QString& folder) const;
    /// Runs `prepare`, if any, before each attempt.
    void Start(CNode& node, const std::function<void()>& prepare);
    bool TryStart(CNode& node);
    /// Chooses the node's ports of the cluster.
    QStringList ClusterOptions(CNode& node) const;
    void JoinCluster(CNode& node);
    static QString ReadStatus(const CNode& node, const QString& names);
    /// The keeper runs the server until its input closes, which ReleaseKeeper or the end of this process does.
    static void StartKeeper(CNode& node, const QStringList& arguments);
    static bool KeeperEnded(CNode& node);
    static void ReleaseKeeper(CNode& node);

    std::vector<CNode> FNodes;
    mutable pid_t FServerPid = 0;
};
