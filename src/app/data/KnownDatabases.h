#pragma once

#include "Common/DBNull.h"

#include <QString>

/// Which database each address that this run has reached leads to, by what the database tells of itself
/// (`DBGetDatabaseIdentity`). It is learnt at each login and reconnect, and so known while the link is down, when what
/// is kept on this computer for the database has to name it.

/// An operator in one database, who owns what is kept on this computer for that database. The database is the one
/// that it is, by whichever node or address it is reached.
struct CDatabaseOperator {
    /// The address of the link, "server:port/database" or "socket/database".
    QString Database;
    /// What the database tells of itself; empty where it had nothing to tell, and in what was kept before databases
    /// were told apart so.
    QString Identity;
    int Operator = DB_NULL_INT;

    /// By the databases' identities where both are known, else by the addresses.
    bool IsOf(const CDatabaseOperator& other) const;
};

/// Asks the database of the link who it is, once an address, or each time when `fresh`; a lost link raises.
QString DBAskDatabaseIdentity(bool fresh);
/// At a login or a reconnect, which may have reached another database by the same address. A server that refuses to
/// tell, being read-only for one, leaves what was known.
void DBLearnDatabaseIdentity();
/// The current operator in the database of the link, as this run last heard of it, however the link now fares.
CDatabaseOperator DBCurrentDatabaseOperator();
