/*
 * Remembers, for this run, the identity text found at each address, and uses it to tell whether
 * two owners are the same operator in the same database. Logins and reconnects refresh the entry
 * of the current address. DBCurrentDatabaseOperator reads only memory, so it works without a link.
 */
#include "app/data/KnownDatabases.h"

#include "app/data/DBSysDefines.h"
#include "app/data/DataModule.h"
#include "app/data/Login.h"
#include "platform/mysql/UnifiedDBException.h"

#include <map>

namespace {

/// Of each address that this run has reached, what the database there told of itself.
std::map<QString, QString>& Identities()
{
    static std::map<QString, QString> identities;
    return identities;
}

QString CurrentAddress()
{
    const CConnectionParams& params = DBDM->MainDatabase.Params;
    // Server db1, port 3306 and database main give "db1:3306/main"; a socket replaces both server
    // and port.
    const QString server = params.Socket.isEmpty() ? params.Server + ':' + QString::number(params.Port) : params.Socket;
    return server + '/' + params.Database;
}

} // namespace

bool CDatabaseOperator::IsOf(const CDatabaseOperator& other) const
{
    const bool sameDatabase =
        !Identity.isEmpty() && !other.Identity.isEmpty() ? Identity == other.Identity : Database == other.Database;
    return sameDatabase && Operator == other.Operator;
}

QString DBAskDatabaseIdentity(bool fresh)
{
    const QString address = CurrentAddress();
    const auto known = Identities().find(address);
    if (known != Identities().end() && !fresh)
        return known->second;
    // The right side runs first, so a query that raises adds no entry and leaves an older one as
    // it was.
    return Identities()[address] = DBGetDatabaseIdentity();
}

void DBLearnDatabaseIdentity()
{
    try {
        DBAskDatabaseIdentity(true);
    } catch (const EUnifiedDBException&) {
        // The operator still gets in, and a save asks again where nothing was known.
    }
}

CDatabaseOperator DBCurrentDatabaseOperator()
{
    const QString address = CurrentAddress();
    const auto known = Identities().find(address);
    return {.Database = address,
            .Identity = known == Identities().end() ? QString() : known->second,
            .Operator = CurrentUser.u_id};
}
