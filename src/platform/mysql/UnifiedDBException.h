#pragma once

#include "platform/dataset/DatabaseError.h"

/// Which server answers on a link. The two give some numbers meanings of their own.
enum class TServerKind { Unknown, MariaDB, MySQL };

/// Every failure of the server or of the link to it.
class EUnifiedDBException : public EDatabaseError {
public:
    /// `errorCode` is the server's or the connector's number; `sql` is the statement without its parameter values;
    /// `server` is the server that gave the number, for a number whose meaning depends on it.
    EUnifiedDBException(int errorCode, const QString& serverMessage, const QString& sql = {},
                        TServerKind server = TServerKind::Unknown);

    int GetErrorCode() const { return FErrorCode; }
    const QString& GetServerMessage() const { return FServerMessage; }
    const QString& GetSQL() const { return FSQL; }
    TServerKind GetServerKind() const { return FServer; }

    /// The server cannot be reached, the link to it broke, or the connection is not open.
    bool IsConnectionLost() const;
    /// The account, its password or its access to the database was refused.
    bool IsAccessDenied() const;
    /// A lock wait timed out, or a deadlock was broken.
    bool IsLockConflict() const;
    /// Of those, the wait for a lock that ran out.
    bool IsLockWaitTimeout() const;
    /// The link was lost because the server ended it under a transaction left idle for longer than the server had
    /// been told to allow: it had closed the link before the failed statement was sent, so nothing of the
    /// transaction was stored.
    bool IsIdleTransactionEnded() const { return FIdleTransactionEnded; }
    /// The link was lost because the operator gave up waiting for a server that did not answer, and the program
    /// closed it then; so is a link found closed by a later statement, until the next login.
    bool IsWaitGivenUp() const { return FWaitGivenUp; }

private:
    friend class TDBConnection;
    friend class CStatementThread;

    int FErrorCode;
    QString FServerMessage;
    QString FSQL;
    TServerKind FServer;
    bool FIdleTransactionEnded = false;
    bool FWaitGivenUp = false;
};
