#pragma once

#include "platform/mysql/UnifiedDBException.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CRowStore;
class CStatementThread;
class IServerWaitHost;
class TFieldDefs;
class TStream;
struct st_mysql;
struct st_mysql_res;

struct CConnectionParams {
    QString Server = "127.0.0.1";
    int Port = 3306;
    QString Socket; ///< when not empty, used in place of Server and Port
    QString Database;
    QString UserName;
    QString Password;
    int ConnectTimeoutSeconds = 10;
    /// A link over TCP that carries nothing back for this long, while the server is asked or answers, counts as lost:
    /// the statement fails then as on a broken link. A server busy with a long statement still answers the system's
    /// probes, so waiting for it is not cut; so does a server that is alive but silent, which only the operator gives
    /// up, under the wait host. 0 leaves the system's own times, which are hours.
    int SilentLinkSeconds = 25;
};

/// One link to the server, speaking utf8, with one statement a call. It never reconnects or repeats a statement by
/// itself. Every failure is an EUnifiedDBException.
///
/// With a wait host installed (ServerWait.h), a connection of the main thread talks to the server from a thread of its
/// own, and a statement that lasts is waited for under the host, which keeps the windows painted and lets the operator
/// give it up: it then fails as on a broken link. While it waits, the connection refuses any other statement, as a
/// connection busy with one.
class TDBConnection {
public:
    TDBConnection();
    explicit TDBConnection(CConnectionParams params);
    ~TDBConnection();
    TDBConnection(const TDBConnection&) = delete;
    TDBConnection& operator=(const TDBConnection&) = delete;

    /// Read by the next Open().
    CConnectionParams Params;

    /// Makes a new link; an old one is closed first.
    void Open();
    /// Never raises. An open transaction is lost; open queries keep their rows. While a statement waits, its link is
    /// broken instead, and the statement fails as on a broken link.
    void Close();
    /// Open() succeeded and no statement has found the link broken since.
    bool GetConnected() const { return FHandle != nullptr; }
    /// Asks the server whether the link is alive; never raises.
    bool Ping();
    /// The server's number for this link, as in its process list; 0 when not connected.
    std::int64_t GetConnectionId() const;
    /// Which server the last Open() reached; Unknown before the first. Its errors carry it.
    TServerKind GetServerKind() const { return FServerKind; }
    /// The connector's own link, for code that speaks to the connector directly on this link and its session; null
    /// when not connected.
    st_mysql* GetLink() const { return FHandle; }

    /// Raises when a transaction is open already. `idleLimitSeconds`, when not 0, is how long the server has been told
    /// to let the transaction stand idle before it ends the link: a statement that then finds the link closed raises an
    /// error that says so (IsIdleTransactionEnded).
    void StartTransaction(int idleLimitSeconds = 0);
    /// Raises when there is no transaction, as after a reconnect. After a failure the transaction counts as open.
    void Commit();
    /// Quiet without a transaction and on a dead link; the transaction is over in every case.
    void Rollback();
    /// Stays true on a broken link until Rollback(), Close() or Open().
    bool InTransaction() const { return FInTransaction; }

    /// Runs a statement as it stands, without parameters, and returns the number of rows it matched.
    std::int64_t ExecSQL(const QString& sql);
    /// The id that the last statement gave to an auto-increment column.
    std::int64_t GetLastInsertId() const { return FLastInsertId; }

private:
    friend class TDBQuery;

    /// `statement` goes to the server; `sql` is what an error may show of it.
    std::int64_t Execute(const QByteArray& statement, const QString& sql);
    std::int64_t ExecuteWithStreams(const QByteArray& statement, const std::vector<TStream*>& streams,
                                    const QString& sql);
    std::unique_ptr<CRowStore> Select(const QByteArray& statement, const QString& sql, TFieldDefs& definitions);
    QByteArray Quote(const QByteArray& bytes);

    /// Runs connector calls that may wait for the server; see the class. `interruptible`: breaking the link ends them
    /// at once; otherwise what they touch must be their own.
    void Talk(const std::function<void()>& work, bool interruptible = true);
    void TalkOnThread(const std::function<void()>& work, bool interruptible, IServerWaitHost& host);
    void RefuseWhileBusy(const QString& sql) const;
    st_mysql* Handle(const QString& sql = {}) const;
    void Send(const QByteArray& statement, const QString& sql);
    st_mysql_res* StoreResult(const QString& sql);
    void SkipFurtherResults(const QString& sql);
    EUnifiedDBException LastError(const QString& sql) const;
    [[noreturn]] void Raise(const EUnifiedDBException& error);
    void DropLink();
    /// Before a statement is sent: whether the server has ended the link under a transaction left idle too long.
    void NoteIdleTransaction();
    /// After a statement, whatever its end: the server is idle from now on.
    void NoteAnswer() { FLastAnswer = std::chrono::steady_clock::now(); }

    st_mysql* FHandle = nullptr;
    std::shared_ptr<CStatementThread> FThread;
    bool FBusy = false;
    /// While a statement waits: a descriptor of its link's socket, which breaks the link.
    int FBusySocket = -1;
    TServerKind FServerKind = TServerKind::Unknown;
    bool FInTransaction = false;
    int FIdleLimitSeconds = 0;
    std::chrono::steady_clock::time_point FLastAnswer;
    bool FIdleTransactionEnded = false;
    /// The operator gave up a wait on this link: its lost-link errors say so until the next Open().
    bool FLinkGivenUp = false;
    std::int64_t FLastInsertId = 0;
};
