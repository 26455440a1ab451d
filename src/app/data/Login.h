#pragma once

#include "Common/PathsIni.h"
#include "app/data/MessException.h"
#include "app/data/Records.h"

#include <optional>

/// Who is logged in. After a lost connection the operator stays known but is not logged in, until `DBReconnect` or
/// `DBLogout`.

/// Not loaded before login and after logout.
extern CDBUser CurrentUser;
/// The key of the shared account in use; empty when the operator has a server account of their own.
extern QString DBAccountName;

bool DBIsLoggedIn();

/// Looks a shared account up in the data pack, once. True when it has a name and a password.
bool DBReadAccount(const QString& key, QString* name = nullptr, QString* password = nullptr);

struct CLoginRequest {
    CConnectionParameters Connection;
    QString Name;
    QString Password;
    /// Replaces `Password` once that has been checked. Possible with a shared account only.
    std::optional<QString> NewPassword = std::nullopt;
};

enum class TLoginRefusal {
    BadSettings, ///< of paths.ini or of the shared account
    NoName,
    WrongPassword,   ///< or an unknown name: the two are not told apart
    PasswordExpired, ///< ask for a new one and try again
    BadNewPassword,
    NotRegistered,
    Deleted,
    WrongDate,
};

class ELoginRefused : public CMessException {
public:
    ELoginRefused(TLoginRefusal reason, QString message) : CMessException(std::move(message)), Reason(reason) {}

    TLoginRefusal Reason;
};

/// Connects `DBDM`, identifies the operator, logs the start, learns which database it reached
/// (`DBLearnDatabaseIdentity`) and checks the workstation's date; whoever was logged in is logged out first. Raises
/// `ELoginRefused`, or `EUnifiedDBException` when the server fails; then nobody is connected.
void DBLogin(const CLoginRequest& request);

enum class TLogoutCause { Operator, Inactivity };

/// Logs the exit if the link is alive, disconnects, and forgets the operator and the caches. Never raises.
void DBLogout(TLogoutCause cause = TLogoutCause::Operator);

/// Closes the link and keeps the operator and the caches for `DBReconnect`.
void DBReportConnectionLost();
/// Whether there is a login to go back to.
bool DBCanReconnect();
/// Makes a new link for the same operator, reads their rights again, sets the session variables again, logs it and
/// learns which database it reached.
/// After `EUnifiedDBException` it can be tried again; after `ELoginRefused` the operator is logged out.
void DBReconnect();
