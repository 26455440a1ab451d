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
