/*
 * Finds the folders the program works with and makes those private that only the user may enter.
 * The program's own folder follows from the path of the running executable, unless an override is
 * set. Both private folders go through `MakeFolderPrivate`, which raises when it cannot keep its
 * promise; the temporary one answers that by trying another name.
 */
#include "platform/system/Folders.h"

#include "platform/runtime/Exception.h"
#include "platform/runtime/Paths.h"

#include <QDir>
#include <QStandardPaths>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString RealProgramPath()
{
    // Read once: after an update the link names a deleted file.
    static const QString path = QFile::symLinkTarget("/proc/self/exe");
    return path;
}

QString& ProgramPathOverride()
{
    static QString path;
    return path;
}

} // namespace

QString ProgramPath()
{
    return ProgramPathOverride().isEmpty() ? RealProgramPath() : ProgramPathOverride();
}

QString ProgramFolder()
{
    return ExtractFilePath(ProgramPath());
}

void OverrideProgramPath(const QString& path)
{
    ProgramPathOverride() = path;
}

QString UserDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

void MakeFolderPrivate(const QString& folder)
{
    // Folders above are made with the usual rights; only the last one is closed to others.
    QDir().mkpath(QFileInfo(folder).path());
    const QByteArray name = QFile::encodeName(folder);
    if (mkdir(name.constData(), 0700) == 0)
        return;
    // Kept at once, because `lstat` may overwrite it and the message has to tell why `mkdir`
    // failed.
    const int error = errno;
    struct stat status {};
    if (lstat(name.constData(), &status) != 0)
        throw Exception(
            TranslateMessage("Cannot create folder \"%1\". %2").arg(folder, TranslateMessage(qt_error_string(error))));
    // `lstat` does not follow links, so a link put under this name is refused even when it leads
    // to a folder.
    if (!S_ISDIR(status.st_mode))
        throw Exception(TranslateMessage("\"%1\" is not a folder").arg(folder));
    if (status.st_uid != geteuid())
        throw Exception(TranslateMessage("The folder \"%1\" belongs to another user").arg(folder));
    // Only takes rights away: 0755 becomes 0700, and 0550 becomes 0500.
    if ((status.st_mode & 077) != 0 && chmod(name.constData(), status.st_mode & 0700) != 0)
        throw Exception(TranslateMessage("Cannot close the folder \"%1\" to other users. %2")
                            .arg(folder, TranslateMessage(qt_error_string(errno))));
}

QString PrivateDataFolder()
{
    const QString folder = UserDataFolder() + "/Morvek";
    MakeFolderPrivate(folder);
    return folder;
}

// A shared folder that this user cannot write to is passed over. Nothing is created here.
QString MachineSettingsFolder()
{
    const QFileInfo shared("/var/lib/Kuvetta");
    return shared.isDir() && shared.isWritable() ? shared.filePath() : UserDataFolder() + "/Kuvetta";
}

QString SystemConfigurationFolder()
{
    return "/etc";
}

QString SystemTempFolder()
{
    return QDir::tempPath();
}

QString PrivateTempFolder()
{
    // Another user may have taken the name first, so there are a few to try.
    const QString base = QString("%1/Morvek-%2").arg(SystemTempFolder()).arg(geteuid());
    // For user 1000 the names end in `-1000`, then `-1000-1` and so on up to `-1000-9`.
    for (int attempt = 0; attempt < 10; ++attempt) {
        const QString folder = attempt == 0 ? base : base + u'-' + QString::number(attempt);
        try {
            MakeFolderPrivate(folder);
            return folder;
        } catch (const Exception&) {
            // Taken by another user, or by something that is not a folder.
        }
    }
    throw Exception(TranslateMessage("Can't create temporary directory in ") + SystemTempFolder());
}
