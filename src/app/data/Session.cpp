#include "app/data/Session.h"

#include "Common/ApplicationVersion.h"
#include "Common/options/Options.h"
#include "app/data/DBSysDefines.h"
#include "app/data/DataModule.h"
#include "app/data/KeptOptions.h"
#include "app/data/Login.h"
#include "app/data/Sql.h"
#include "platform/runtime/StringList.h"

namespace {

QString VersionText(int number)
{
    return QString("%1.%2.%3").arg(number / 10000000).arg(number / 10000 % 1000).arg(number % 10000);
}

/// The current operator in the database of the link, however the link now fares.
QString OptionsOwner()
{
    const CConnectionParams& params = DBDM->MainDatabase.Params;
    const QString server =
        params.Socket.isEmpty() ? QString("%1:%2").arg(params.Server.toLower()).arg(params.Port) : params.Socket;
    return QString("%1/%2#%3").arg(server, params.Database).arg(CurrentUser.u_id);
}

void WriteOperatorOptions(const QString& text)
{
    DBExecute("replace into user_options (uop_u_id, uop_options) values(:u_id, :options)",
              {{"u_id", CurrentUser.u_id}, {"options", text}});
}

} // namespace

CDBVersionCheck DBCheckVersion()
{
    const int database = DBGetSysDefineInt("DB_VERSION", false);
    const int program = g_ApplicationVersion.GetVersionNumber();
    if (database <= 0 || !g_ApplicationVersion.IsValid() || database == program)
        return {};
    const bool mayWork = g_PathsIni.AllowWrongDBVersion();
    const QString consequence = mayWork ? "Програма може працювати з помилками." : "Робота з цією базою неможлива.";
    return {QString("Версія бази (%1) не відповідає версії програми (%2).\n%3")
                .arg(VersionText(database), VersionText(program), consequence),
            mayWork};
}

void DBSetSessionVariables()
{
    constexpr int64_t longestWait = 365 * 24 * 3600; // the server accepts no more
    const int64_t seconds = std::clamp<int64_t>(g_PathsIni.ActivityTimeout() * int64_t(120), 0, longestWait);
    DBExecute("set session wait_timeout=greatest(@@session.wait_timeout, :seconds), group_concat_max_len=2048",
              {{"seconds", static_cast<int>(seconds)}});
}

void DBLoadOperatorOptions(TCustomOptions& options)
{
    const QString owner = OptionsOwner();
    if (const auto kept = KeptOptions::Find(owner)) {
        WriteOperatorOptions(*kept);
        KeptOptions::Forget(owner);
    }
    const auto query =
        DBSelect("select uop_options from user_options where uop_u_id=:u_id", {{"u_id", CurrentUser.u_id}});
    options.Clear();
    if (!query->IsEmpty())
        options.LoadFromStrings(TStringList::FromText(query->GetField(0)->GetAsString()));
}

bool DBSaveOperatorOptions(TCustomOptions& options)
{
    TStringList lines;
    options.SaveToStrings(lines);
    const QString owner = OptionsOwner();
    try {
        if (DBDM->MainDatabase.Ping()) {
            WriteOperatorOptions(lines.GetText());
            KeptOptions::Forget(owner);
            return true;
        }
    } catch (const EUnifiedDBException& error) {
        if (!error.IsConnectionLost())
            throw;
    }
    try {
        KeptOptions::Keep(owner, lines.GetText());
    } catch (const Exception& error) {
        throw CMessException("Зв'язку з базою даних немає, а на цьому комп'ютері ваші налаштування зберегти не "
                             "вдалося:\n" +
                             error.Message);
    }
    return false;
}

void RequireOperatorForOptions()
{
    if (!CurrentUser.IsLoaded())
        throw CMessException("Вас відключено від бази даних, тому налаштування не можна зберегти.");
}
