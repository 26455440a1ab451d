#pragma once

#include <QString>

/// Paths may be given with "\" or "/"; these functions answer with "/".

QString NormalizePath(QString path);
/// "a/b/c.txt" gives "a/b/", "a/b", "c.txt" and ".txt".
QString ExtractFilePath(const QString& path);
QString ExtractFileDir(const QString& path);
QString ExtractFileName(const QString& path);
QString ExtractFileExt(const QString& path);
/// `extension` includes its dot, or is empty.
QString ChangeFileExt(const QString& path, const QString& extension);
QString IncludeTrailingPathDelimiter(const QString& path);
QString ExcludeTrailingPathDelimiter(const QString& path);

/// False for a folder.
bool FileExists(const QString& path);
bool DirectoryExists(const QString& path);
/// Makes the folder and those above it; true when it exists afterwards.
bool ForceDirectories(const QString& path);
bool DeleteFile(const QString& path);
