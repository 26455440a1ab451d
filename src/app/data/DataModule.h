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

    /// A server that can do so drops a transaction left idle for a minute, so that a vanished workstation does not
    /// keep its locks: never wait for the operator inside one.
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
