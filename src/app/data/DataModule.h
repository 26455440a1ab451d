#pragma once

#include "platform/mysql/DBConnection.h"

#include <memory>

class TDBQuery;

/// The data module: the program's one connection, its transaction and the maker of its queries. While one exists,
/// `DBDM` points at it.
class TDBDM {
public:
    TDBDM();
    ~TDBDM();

    TDBConnection MainDatabase;

    /// A closed query on `MainDatabase` with the data model's display formats.
    std::unique_ptr<TDBQuery> CreateQuery(const QString& sql = {});

    /// A server that can do so drops a transaction left idle for this long, so that a workstation whose link died
    /// keeps its locks from the others for no longer: never wait for the operator inside one. It is shorter than the
    /// server's wait for a lock, so that a save that waits for the dead one's locks goes through, and than the time
    /// the link takes to be found dead (SilentLinkSeconds), so that the transaction is over when the program, having
    /// reconnected, asks whether its save was stored.
    static constexpr int IdleTransactionSeconds = 20;

    void TransStart();
    void TransCommit();
    /// Never raises.
    void TransRollback();
    bool TransIsActive() const { return MainDatabase.InTransaction(); }
};

extern TDBDM* DBDM;

/// Holds the connection's transaction open; rolls it back unless Commit() was reached.
class CTransactionScope {
public:
    explicit CTransactionScope(TDBDM& db);
    ~CTransactionScope();
    CTransactionScope(const CTransactionScope&) = delete;
    CTransactionScope& operator=(const CTransactionScope&) = delete;

    void Commit();

private:
    TDBDM& FDb;
    bool FCommitted = false;
};

/// Somebody else holds the rows: the wait for a lock ran out, or the server broke a deadlock.
bool IsDBLockConflict(const EUnifiedDBException& error);
