#pragma once

#include <QString>

/// Paths may come with "\" or "/"; those built here have "/".

/// Drops leading blanks, "." elements and repeated separators. `appendMask` adds "*" to what can only be a folder.
QString NormalizeFileName(const QString& path, bool appendMask = false);
QString CombinePath(const QString& folder, const QString& name);
/// Joins the parts with exactly one "/".
QString JoinUrlPath(const QString& first, const QString& second);
/// Removes separators and "." elements from the end.
QString ExcludeTrailingSeparators(const QString& path);

constexpr int CSIDL_APPDATA = 26;        ///< the user's application data
constexpr int CSIDL_COMMON_APPDATA = 35; ///< the machine's
/// A path below a standard folder; empty for an unknown folder number.
QString GetShellFolderPath(int folder, const QString& subPath);
