/*
 * Logs operators in and out over DBDM's single link. DBLogin picks one of two ways by whether the
 * connection's account key is found in the data pack: a shared server account, with the password
 * checked here, or the operator's own server account, with the password checked by the server. A
 * login has three states: none, logged in, and link lost with CurrentUser and the connection's
 * Params kept, from which DBReconnect returns. Guards undo a half-made login or link when a step
 * raises.
 */
#include "app/data/Login.h"

#include "Common/digests/Crc.h"
#include "Common/pack/DataPack.h"
#include "Common/pack/DatabaseAccounts.h"
#include "app/data/Caches.h"
#include "app/data/DBActionLog.h"
#include "app/data/DBOrganisations.h"
#include "app/data/DataModule.h"
#include "app/data/KnownDatabases.h"
#include "app/data/Session.h"
#include "app/data/Sql.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Paths.h"
#include "platform/runtime/ScopeExit.h"
#include "platform/runtime/Text.h"
#include "platform/system/Folders.h"

CDBUser CurrentUser;
QString DBAccountName;

namespace {

bool g_LoggedIn = false;

[[noreturn]] void RefuseWrongPassword()
{
    throw ELoginRefused(TLoginRefusal::WrongPassword, "Невірне ім'я користувача або пароль.");
}

QString ProgramLogText()
{
    return "Програма: " + ExtractFileName(ProgramPath());
}

CConnectionParams ServerParams(const CConnectionParameters& connection)
{
    CConnectionParams params;
    params.Server = Trim(connection.Server);
    // Blank or non-numeric text becomes 0, which the range check below refuses just as it does
    // 70000.
    params.Port = StrToIntDef(Trim(connection.Port), 0);
    params.Database = Trim(connection.Database);
    if (params.Port < 1 || params.Port > 65535)
        throw ELoginRefused(TLoginRefusal::BadSettings,
                            QString("У файлі paths.ini вказано невірний порт сервера: \"%1\".").arg(connection.Port));
    return params;
}

/// False when the server knows no such account and password.
bool TryConnect(const CConnectionParams& params)
{
    // MySQL's two access-denied codes. Only they mean a bad name or password; other errors go on
    // to the caller, so that a server that is down is not taken for a wrong password.
    constexpr int wrongPassword = 1045;
    constexpr int notIdentified = 1698;
    try {
        DBDM->MainDatabase.Params = params;
        DBDM->MainDatabase.Open();
        return true;
    } catch (const EUnifiedDBException& error) {
        if (error.GetErrorCode() != wrongPassword && error.GetErrorCode() != notIdentified)
            throw;
        return false;
    }
}

void RefuseUnlessEmployed(const CDBUser& user)
{
    if (!user.IsLoaded())
        throw ELoginRefused(TLoginRefusal::NotRegistered, "Користувача не зареєстровано як оператора бази.");
    if (user.u_deleted)
        throw ELoginRefused(TLoginRefusal::Deleted, "Обліковий запис оператора видалено. Робота з базою заборонена.");
}

void ChangePassword(CDBUser& user, const QString& oldPassword, const QString& newPassword)
{
    if (newPassword.isEmpty())
        throw ELoginRefused(TLoginRefusal::BadNewPassword, "Не введено новий пароль.");
    if (newPassword == oldPassword)
        throw ELoginRefused(TLoginRefusal::BadNewPassword, "Новий пароль повинен відрізнятися від старого.");
    user.u_password = PasswordDigest(newPassword);
    user.u_password_expired = false;
    DBExecute("update users set u_password=:digest, u_password_expired=false where u_id=:u_id",
              {{"digest", user.u_password}, {"u_id", user.u_id}});
}

/// Everybody shares one server account, so the program itself checks the password.
CDBUser LogInThroughSharedAccount(const CLoginRequest& request, const CConnectionParams& params)
{
    if (!TryConnect(params))
        throw ELoginRefused(TLoginRefusal::BadSettings,
                            QString("Сервер не прийняв спільний обліковий запис \"%1\".\nЗверніться до адміністратора.")
                                .arg(request.Connection.Account));
    CDBUser user = DBLoadUserByLogin(Trim(request.Name));
    // This precedes RefuseUnlessEmployed, so only somebody with the right password learns that the
    // account is deleted.
    if (!SameText(user.u_password, PasswordDigest(request.Password)))
        RefuseWrongPassword();
    RefuseUnlessEmployed(user);
    // The change must come before the expiry check, as ChangePassword also clears the flag in this
    // record: with an expired password, the first try ends in PasswordExpired and a second one
    // with NewPassword passes.
    if (request.NewPassword)
        ChangePassword(user, request.Password, *request.NewPassword);
    if (user.u_password_expired)
        throw ELoginRefused(TLoginRefusal::PasswordExpired, "Термін дії пароля закінчився. Введіть новий пароль.");
    return user;
}

CDBUser LogInThroughOwnAccount(const CLoginRequest& request, CConnectionParams params)
{
    if (request.NewPassword)
        throw ELoginRefused(TLoginRefusal::BadNewPassword, "Пароль до цієї бази змінює адміністратор сервера.");
    params.UserName = Trim(request.Name);
    params.Password = request.Password;
    if (!TryConnect(params))
        RefuseWrongPassword();
    // The account that the server chose, not the typed name: an anonymous account would let any name in.
    const QString account = DBSelect("select current_user()")->GetField(0)->GetAsString();
    // The server answers "name@host". Cutting at the last @ keeps a name that has one itself:
    // "ivan@sales@%" gives "ivan@sales".
    const CDBUser user = DBLoadUserByLogin(account.left(account.lastIndexOf(u'@')));
    RefuseUnlessEmployed(user);
    return user;
}

void RefuseWrongDate()
{
    // Midnight may pass while the server answers.
    const TDateTime before = Date();
    const TDateTime server = DateOf(DBGetServerTime());
    // With 31 May read before the query and 1 June on the server, a second reading of 1 June lets
    // the login through; a date that matches neither reading is refused.
    if (server != before && server != Date())
        throw ELoginRefused(TLoginRefusal::WrongDate,
                            QString("Дата на цьому комп'ютері (%1) відрізняється від дати на сервері (%2).\n"
                                    "Виправте дату й повторіть підключення.")
                                .arg(DateToStr(before), DateToStr(server)));
}

void LogExit(TLogoutCause cause)
{
    const QString remark = cause == TLogoutCause::Inactivity ? "Автоматичне відключеня. " : "";
    try {
        // Whatever is half done must neither be kept nor take the entry with it.
        if (DBDM->TransIsActive())
            DBDM->TransRollback();
        DBWriteActionLog(DB_AL_ACTION_EXIT, DB_NULL_INT, remark + ProgramLogText());
    } catch (const Exception&) {
        // A dead link is no reason to stay logged in.
    }
}

} // namespace

bool DBIsLoggedIn()
{
    return DBDM && g_LoggedIn;
}

bool DBReadAccount(const QString& key, QString* name, QString* password)
{
    // Only accounts that were found are kept, so a failed lookup is tried again at the next call.
    // The pack's file name is part of the key, so another pack does not answer from the old one's
    // entries.
    static std::map<std::pair<QString, QString>, CDatabaseAccount> known;
    if (key.isEmpty())
        return false;
    const QString pack = DataPackFileName();
    auto found = known.find({pack, key});
    if (found == known.end()) {
        const auto account = ReadDatabaseAccount(pack, key, g_PathsIni.AccountKey());
        if (!account)
            return false;
        found = known.insert({{pack, key}, *account}).first;
    }
    if (name)
        *name = found->second.Name;
    if (password)
        *password = found->second.Password;
    return true;
}

void DBLogin(const CLoginRequest& request)
{
    DBLogout();
    if (Trim(request.Name).isEmpty())
        throw ELoginRefused(TLoginRefusal::NoName, "Не введено ім'я користувача.");
    CConnectionParams params = ServerParams(request.Connection);
    // On false the name and password stay as they were, and LogInThroughOwnAccount fills them in.
    const bool shared = DBReadAccount(request.Connection.Account, &params.UserName, &params.Password);

    CScopeExit disconnect([] { DBLogout(); });
    CurrentUser = shared ? LogInThroughSharedAccount(request, params) : LogInThroughOwnAccount(request, params);
    DBAccountName = shared ? request.Connection.Account : QString();
    DBWriteActionLog(DB_AL_ACTION_START, DB_NULL_INT, ProgramLogText());
    DBLearnDatabaseIdentity();
    // Set before the date check: when that refuses, DBLogout finds a logged-in operator and writes
    // an exit entry to match the start entry. Earlier failures write none.
    g_LoggedIn = true;
    RefuseWrongDate();
    disconnect.Dismiss();
}

void DBLogout(TLogoutCause cause)
{
    // The entry needs the open link, so it is written before DBReportConnectionLost closes it.
    // After a lost link g_LoggedIn is already false and nothing is written.
    if (DBIsLoggedIn())
        LogExit(cause);
    DBReportConnectionLost();
    if (DBDM)
        DBDM->MainDatabase.Params = {};
    CurrentUser = {};
    DBAccountName.clear();
    ClearCaches();
}

void DBReportConnectionLost()
{
    g_LoggedIn = false;
    if (DBDM)
        DBDM->MainDatabase.Close();
}

bool DBCanReconnect()
{
    return DBDM && CurrentUser.IsLoaded();
}

void DBReconnect()
{
    if (!DBCanReconnect())
        throw Exception("Немає підключення до бази, яке можна було б відновити.");
    DBReportConnectionLost();
    CScopeExit disconnect([] { DBReportConnectionLost(); });
    try {
        if (!TryConnect(DBDM->MainDatabase.Params))
            RefuseWrongPassword();
        const CDBUser user = DBLoadUser(CurrentUser.u_id);
        RefuseUnlessEmployed(user);
        CurrentUser = user;
    } catch (const ELoginRefused&) {
        // The link was already reported lost, so this writes no exit entry; it clears CurrentUser,
        // after which DBCanReconnect is false. A server error skips this branch and leaves the
        // operator known for another try.
        DBLogout();
        throw;
    }
    // Session variables end with the old link, so the new one has to get them again.
    DBSetSessionVariables();
    DBWriteActionLog(DB_AL_ACTION_RECONNECT, DB_NULL_INT, ProgramLogText());
    DBLearnDatabaseIdentity();
    g_LoggedIn = true;
    disconnect.Dismiss();
}
