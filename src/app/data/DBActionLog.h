#pragma once

#include "app/data/Records.h"

/// Logs an action of the current operator at the server's time; returns the entry's id.
int DBWriteActionLog(int action, int dc_id, const QString& text = DB_NULL_STR);
void DBSetActionLogText(int al_id, const QString& text);
CDBActionLogEntry DBLoadActionLogEntry(int al_id);
/// The document's entries lose their link to it and keep their texts.
void DBDetachActionLogDocument(int dc_id);
