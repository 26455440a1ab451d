#pragma once

#include <QString>

class TStream;

/// The system variables. One that is missing or of another type raises when `required`, and otherwise counts as 0 or
/// empty.

int DBGetSysDefineInt(const QString& name, bool required);
QString DBGetSysDefineString(const QString& name, bool required);

/// For these two a failed query is the same as a missing variable.
QString DBGetSysDefineBlobAsWideString(const QString& name, bool required);
/// Writes at the stream's position.
void DBLoadSysDefineBlobToStream(TStream& stream, const QString& name, bool required);

/// What tells this database apart from every other, by whichever server, node or address it is reached: a text that
/// the database keeps in its system variable `DATABASE_IDENTITY`, made on first need and so copied into its backups and
/// shared by the nodes of a cluster, followed by the database's name, so that a copy under another name is another
/// database. Empty where the variable is missing and the account may not write it.
QString DBGetDatabaseIdentity();
