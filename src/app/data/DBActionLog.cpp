/*
 * Adds entries to the action log and later changes their text or document link with direct
 * updates. The operator and organisation are copied from CurrentUser, so it must be filled before
 * an entry is written.
 */
#include "app/data/DBActionLog.h"

#include "app/data/Login.h"
#include "app/data/Sql.h"

int DBWriteActionLog(int action, int dc_id, const QString& text)
{
    CDBActionLogEntry entry;
    entry.al_time = DBGetServerTime();
    entry.al_u_id = CurrentUser.u_id;
    entry.al_of_id = CurrentUser.u_of_id;
    entry.al_action = action;
    entry.al_dc_id = dc_id;
    entry.al_log = text;
    // The entry's own id is still null, so this inserts a row.
    return DBSaveRecord(entry);
}

void DBSetActionLogText(int al_id, const QString& text)
{
    DBExecute("update action_log set al_log=:text where al_id=:al_id", {{"al_id", al_id}, {"text", text}});
}

CDBActionLogEntry DBLoadActionLogEntry(int al_id)
{
    return DBLoadRecord<CDBActionLogEntry>(al_id);
}

void DBDetachActionLogDocument(int dc_id)
{
    DBExecute("update action_log set al_dc_id=null where al_dc_id=:dc_id", {{"dc_id", dc_id}});
}
