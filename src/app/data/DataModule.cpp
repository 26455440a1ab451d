/*
 * Owns the program's database link and wraps its transactions. TransStart first asks the server to
 * limit idle time, then begins; commit and rollback end the transaction and afterwards put the
 * session's limit back to the server's default. CTransactionScope pairs these calls, so that
 * leaving a block early, by return or exception, rolls back.
 */
#include "app/data/DataModule.h"

#include "platform/mysql/DBQuery.h"

TDBDM* DBDM = nullptr;

namespace {

/// Quiet on a server that lacks the variable, and on a dead link, which the next statement reports: false then.
bool SetIdleTransactionTimeout(TDBConnection& connection, const QString& seconds)
{
    try {
        connection.ExecSQL("set session idle_transaction_timeout=" + seconds);
        return true;
    } catch (const EUnifiedDBException&) {
        return false;
    }
}

} // namespace

TDBDM::TDBDM()
{
    DBDM = this;
}

TDBDM::~TDBDM()
{
    // A second module takes DBDM over, so the first one's end must not clear it.
    if (DBDM == this)
        DBDM = nullptr;
}

std::unique_ptr<TDBQuery> TDBDM::CreateQuery(const QString& sql)
{
    auto query = std::make_unique<TDBQuery>(MainDatabase, sql);
    query->DisplayFormats = {
        .Integer = ",0", .Float = ",0.00", .Date = "dd.mm.yyyy", .DateTime = "dd.mm.yyyy hh:nn:ss"};
    return query;
}

void TDBDM::TransStart()
{
    // The server reads the variable when a transaction begins.
    const bool limited = SetIdleTransactionTimeout(MainDatabase, QString::number(IdleTransactionSeconds));
    MainDatabase.StartTransaction(limited ? IdleTransactionSeconds : 0);
}

void TDBDM::TransCommit()
{
    MainDatabase.Commit();
    SetIdleTransactionTimeout(MainDatabase, "default");
}

void TDBDM::TransRollback()
{
    MainDatabase.Rollback();
    SetIdleTransactionTimeout(MainDatabase, "default");
}

CTransactionScope::CTransactionScope(TDBDM& db) : FDb(db)
{
    FDb.TransStart();
}

CTransactionScope::~CTransactionScope()
{
    if (!FCommitted)
        FDb.TransRollback();
}

void CTransactionScope::Commit()
{
    // When the commit raises, FCommitted stays false and the destructor rolls back.
    FDb.TransCommit();
    FCommitted = true;
}

bool IsDBLockConflict(const EUnifiedDBException& error)
{
    return error.IsLockConflict();
}
