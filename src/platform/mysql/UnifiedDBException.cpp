#include "platform/mysql/UnifiedDBException.h"

#include <errmsg.h>
#include <mysqld_error.h>

namespace {

/// A MySQL server says this before it drops an idle link; the connector's headers lack the name, and give the number
/// to what a MariaDB server means by it, a trigger that is not there.
constexpr int MySQLClientInteractionTimeout = 4031;

bool IsOneOf(int code, std::initializer_list<int> codes)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

} // namespace

EUnifiedDBException::EUnifiedDBException(int errorCode, const QString& serverMessage, const QString& sql,
                                         TServerKind server)
    : EDatabaseError(serverMessage), FErrorCode(errorCode), FServerMessage(serverMessage), FSQL(sql), FServer(server)
{
}

bool EUnifiedDBException::IsConnectionLost() const
{
    if (FErrorCode == MySQLClientInteractionTimeout)
        return FServer == TServerKind::MySQL;
    return IsOneOf(FErrorCode, {CR_CONNECTION_ERROR, CR_CONN_HOST_ERROR, CR_UNKNOWN_HOST, CR_SERVER_GONE_ERROR,
                                CR_SERVER_LOST, CR_SERVER_LOST_EXTENDED, CR_ERR_NET_READ, CR_ERR_NET_WRITE,
                                ER_SERVER_SHUTDOWN, ER_CONNECTION_KILLED, ER_NET_READ_ERROR, ER_NET_READ_INTERRUPTED,
                                ER_NET_ERROR_ON_WRITE, ER_NET_WRITE_INTERRUPTED, ER_NET_PACKET_TOO_LARGE});
}

bool EUnifiedDBException::IsAccessDenied() const
{
    return IsOneOf(FErrorCode, {ER_ACCESS_DENIED_ERROR, ER_DBACCESS_DENIED_ERROR, ER_ACCESS_DENIED_NO_PASSWORD_ERROR,
                                ER_HOST_NOT_PRIVILEGED});
}

bool EUnifiedDBException::IsLockConflict() const
{
    return IsOneOf(FErrorCode, {ER_LOCK_WAIT_TIMEOUT, ER_LOCK_DEADLOCK});
}

bool EUnifiedDBException::IsLockWaitTimeout() const
{
    return FErrorCode == ER_LOCK_WAIT_TIMEOUT;
}
