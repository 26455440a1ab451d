#pragma once

#include "platform/mysql/DBConnection.h"

#include <QStringList>
#include <memory>

/// A private MariaDB server for tests and benchmarks. It starts on first use, once a process, in a fresh folder and on
/// a free loopback port, and goes away with the process however that ends. Every failure raises.
class CTestServer {
public:
    static CTestServer& Instance();

    int GetPort() const { return FPort; }
    QString GetSocket() const { return FFolder + "/socket"; }

    /// Of "root", who has no password and may do everything, over TCP.
    CConnectionParams Params(const QString& database = {}) const;
    /// An open connection with Params(database).
    std::unique_ptr<TDBConnection> Connect(const QString& database = {}) const;
    /// Makes an empty utf8_unicode_ci database, in place of one of that name, and connects to it.
    std::unique_ptr<TDBConnection> CreateDatabase(const QString& name) const;

    /// Runs any number of statements through the `mariadb` client and returns what it prints: tab-separated rows
    /// without column names. Being no code of ours, it also serves as an independent judge.
    QString RunSql(const QString& statements, const QString& database = {}) const;
    void RunSqlFile(const QString& path, const QString& database = {}) const;
    /// What the `mariadb` client needs on its command line to reach the server.
    QStringList ClientArguments(const QString& database = {}) const;

    /// Breaks the connection's link from the server's side and waits until the server has dropped it.
    void Kill(const TDBConnection& connection) const;

private:
    CTestServer();
    ~CTestServer();

    void CreateSystemTables() const;
    bool TryStart();
    /// The keeper runs the server until its input closes, which ReleaseKeeper or the end of this process does.
    void StartKeeper(const QStringList& arguments);
    bool KeeperEnded();
    void ReleaseKeeper();

    QString FFolder;
    int FPort = 0;
    int FKeeper = 0;
    int FKeeperInput = -1;
};
