/*
 * Splits, joins and checks paths, converting separators first. The replacement is one character
 * for one, so lengths and positions found in the converted text also hold for the caller's path.
 */
#include "platform/runtime/Paths.h"

#include <QDir>
#include <QFileInfo>

QString NormalizePath(QString path)
{
    return path.replace(u'\\', u'/');
}

QString ExtractFilePath(const QString& path)
{
    const QString normal = NormalizePath(path);
    // Without a separator `lastIndexOf` gives -1, so the result is empty.
    return normal.left(normal.lastIndexOf(u'/') + 1);
}

QString ExtractFileDir(const QString& path)
{
    const QString folder = ExtractFilePath(path);
    // The root keeps its slash; stripped, it would become an empty path.
    return folder == "/" ? folder : ExcludeTrailingPathDelimiter(folder);
}

QString ExtractFileName(const QString& path)
{
    return path.mid(ExtractFilePath(path).size());
}

QString ExtractFileExt(const QString& path)
{
    // Searching the name alone keeps a dot in a folder out: "a.b/c" has no extension.
    const QString name = ExtractFileName(path);
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot);
}

QString ChangeFileExt(const QString& path, const QString& extension)
{
    return NormalizePath(path).chopped(ExtractFileExt(path).size()) + extension;
}

QString IncludeTrailingPathDelimiter(const QString& path)
{
    // Stripping first avoids doubling a delimiter that is already there.
    return ExcludeTrailingPathDelimiter(path) + u'/';
}

QString ExcludeTrailingPathDelimiter(const QString& path)
{
    const QString normal = NormalizePath(path);
    return normal.endsWith(u'/') ? normal.chopped(1) : normal;
}

bool FileExists(const QString& path)
{
    const QFileInfo info(NormalizePath(path));
    return info.exists() && !info.isDir();
}

bool DirectoryExists(const QString& path)
{
    return QFileInfo(NormalizePath(path)).isDir();
}

bool ForceDirectories(const QString& path)
{
    return !path.isEmpty() && QDir().mkpath(NormalizePath(path));
}

bool DeleteFile(const QString& path)
{
    return !path.isEmpty() && QFile::remove(NormalizePath(path));
}
