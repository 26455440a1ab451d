#include "app/data/Session.h"

#include "Common/ApplicationVersion.h"
#include "Common/options/Options.h"
#include "Common/options/OptionsStores.h"
#include "app/data/DBSysDefines.h"
#include "app/data/DataModule.h"
#include "app/data/KeptOptions.h"
#include "app/data/KnownDatabases.h"
#include "app/data/Login.h"
#include "app/data/RepeatingWhileRefused.h"
#include "app/data/Sql.h"
#include "platform/runtime/StringList.h"
#include "platform/system/Machine.h"

#include <QDateTime>
#include <QStringList>

namespace {

QString VersionText(int number)
{
    return QString("%1.%2.%3").arg(number / 10000000).arg(number / 10000 % 1000).arg(number % 10000);
}

/// Whom options kept on this computer belong to: the current operator in the database of the link, however the link
/// now fares. The database is known by what it told of itself at the login, so that the next login through any node
/// or address of it finds them. Where it told nothing, and in copies kept before databases were told apart so, it is
/// known by the address of the link, with the server's name in lower case.
struct COptionsOwners {
    QString ByAddress;
    /// Empty where the database's identity is unknown.
    QString ByIdentity;

    const QString& Keeping() const { return ByIdentity.isEmpty() ? ByAddress : ByIdentity; }
    /// Both may have kept a copy: one kept before the database told who it is, the other after.
    QStringList All() const
    {
        return ByIdentity.isEmpty() ? QStringList{ByAddress} : QStringList{ByAddress, ByIdentity};
    }
};

COptionsOwners OptionsOwners()
{
    const CConnectionParams& params = DBDM->MainDatabase.Params;
    const QString server =
        params.Socket.isEmpty() ? QString("%1:%2").arg(params.Server.toLower()).arg(params.Port) : params.Socket;
    const CDatabaseOperator current = DBCurrentDatabaseOperator();
    const QString operatorMark = '#' + QString::number(current.Operator);
    return {.ByAddress = server + '/' + params.Database + operatorMark,
            .ByIdentity = current.Identity.isEmpty() ? QString() : current.Identity + operatorMark};
}

void WriteOperatorOptions(const QString& text)
{
    DBExecute("replace into user_options (uop_u_id, uop_options) values(:u_id, :options)",
              {{"u_id", CurrentUser.u_id}, {"options", text}});
}

// A text of options carries the time it was made, by the database server's clock, as a section of its own. So a copy
// kept on one computer and the row that another stored can be told apart by age, whatever the workstations' clocks
// say. Rows and files from before there were stamps lack it; such a text counts as older than any stamped one.
constexpr const char* StampSection = "OptionsStamp";
constexpr const char* StampKey = "ServerTime";

/// Milliseconds since 1970 (UTC) by the server's clock.
using TServerTime = std::int64_t;

/// The server's clock as last read in this login, and this computer's boot clock at that moment.
struct CServerClockReading {
    TServerTime Server;
    std::int64_t Boot;
};
std::optional<CServerClockReading> g_LastServerClock;

TServerTime ReadServerClock()
{
    const std::int64_t boot = MillisecondsSinceBoot();
    const auto query = DBSelect("select timestampdiff(microsecond, '1970-01-01', utc_timestamp(6)) div 1000 now");
    g_LastServerClock = CServerClockReading{query->GetField(0)->GetAsLargeInt(), boot};
    return g_LastServerClock->Server;
}

/// What the server's clock says now, as far as this computer can tell with the link down: the time passed since the
/// last reading, told by a clock that neither the operator nor a time service sets.
std::optional<TServerTime> GuessServerClock()
{
    if (!g_LastServerClock)
        return std::nullopt;
    return g_LastServerClock->Server + std::max<std::int64_t>(0, MillisecondsSinceBoot() - g_LastServerClock->Boot);
}

QString StampText(TServerTime time)
{
    return QDateTime::fromMSecsSinceEpoch(time, Qt::UTC).toString(Qt::ISODateWithMs);
}

/// Takes the stamp out of the store.
std::optional<TServerTime> TakeStamp(TCustomOptions& options)
{
    const QDateTime time = QDateTime::fromString(options.ReadString(StampSection, "", StampKey, {}), Qt::ISODateWithMs);
    options.EraseSection(StampSection, "");
    return time.isValid() ? std::optional(time.toMSecsSinceEpoch()) : std::nullopt;
}

std::optional<TServerTime> StampOf(const QString& text)
{
    TOptionsMemory options;
    options.LoadFromStrings(TStringList::FromText(text));
    return TakeStamp(options);
}

QString StampedText(TCustomOptions& options, std::optional<TServerTime> time)
{
    TStringList lines;
    options.SaveToStrings(lines);
    TOptionsMemory stamped;
    stamped.LoadFromStrings(lines);
    stamped.EraseSection(StampSection, "");
    if (time)
        stamped.WriteString(StampSection, "", StampKey, StampText(*time));
    stamped.SaveToStrings(lines);
    return lines.GetText();
}

/// Unless the row holds options made later, from another computer while this one's link was down. The row is locked
/// from the reading to the writing, so that a save from elsewhere in between is not lost either.
void WriteKeptOptionsUnlessOlder(const QString& kept)
{
    RepeatingWhileRefused([&] {
        CTransactionScope transaction(*DBDM);
        const auto query = DBSelect("select uop_options from user_options where uop_u_id=:u_id for update",
                                    {{"u_id", CurrentUser.u_id}});
        const bool older = !query->IsEmpty() && StampOf(kept) < StampOf(query->GetField(0)->GetAsString());
        if (!older)
            WriteOperatorOptions(kept);
        transaction.Commit();
    });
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
    const COptionsOwners owners = OptionsOwners();
    ReadServerClock();
    // Of two copies the one made later wins.
    for (const QString& owner : owners.All()) {
        if (const auto kept = KeptOptions::Find(owner)) {
            WriteKeptOptionsUnlessOlder(*kept);
            KeptOptions::Forget(owner);
        }
    }
    const auto query =
        DBSelect("select uop_options from user_options where uop_u_id=:u_id", {{"u_id", CurrentUser.u_id}});
    options.Clear();
    if (!query->IsEmpty())
        options.LoadFromStrings(TStringList::FromText(query->GetField(0)->GetAsString()));
    TakeStamp(options);
}

bool DBSaveOperatorOptions(TCustomOptions& options)
{
    const COptionsOwners owners = OptionsOwners();
    try {
        if (DBDM->MainDatabase.Ping()) {
            WriteOperatorOptions(StampedText(options, ReadServerClock()));
            for (const QString& owner : owners.All())
                KeptOptions::Forget(owner);
            return true;
        }
    } catch (const EUnifiedDBException& error) {
        if (!error.IsConnectionLost())
            throw;
    }
    try {
        KeptOptions::Keep(owners.Keeping(), StampedText(options, GuessServerClock()));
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
