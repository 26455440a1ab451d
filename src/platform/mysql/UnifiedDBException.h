#pragma once

#include "platform/dataset/DatabaseError.h"

/// Every failure of the server or of the link to it.
class EUnifiedDBException : public EDatabaseError {
public:
    /// `errorCode` is the server's or the connector's number; `sql` is the statement without its parameter values.
    EUnifiedDBException(int errorCode, const QString& serverMessage, const QString& sql = {});

    int GetErrorCode() const { return FErrorCode; }
    const QString& GetServerMessage() const { return FServerMessage; }
    const QString& GetSQL() const { return FSQL; }

    /// The server cannot be reached, the link to it broke, or the connection is not open.
    bool IsConnectionLost() const;
    /// The account, its password or its access to the database was refused.
    bool IsAccessDenied() const;
    /// A lock wait timed out, or a deadlock was broken.
    bool IsLockConflict() const;
    /// Of those, the wait for a lock that ran out.
    bool IsLockWaitTimeout() const;

private:
    int FErrorCode;
    QString FServerMessage;
    QString FSQL;
};
