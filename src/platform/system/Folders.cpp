#include "platform/system/Folders.h"

#include "platform/runtime/Exception.h"
#include "platform/runtime/Paths.h"

#include <QDir>
#include <QStandardPaths>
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

bool MakePrivateFolder(const QString& folder)
{
    const QByteArray name = QFile::encodeName(folder);
    mkdir(name.constData(), 0700);
    struct stat status {};
    return lstat(name.constData(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == geteuid() &&
           (status.st_mode & 077) == 0;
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

QString PrivateDataFolder()
{
    const QString folder = UserDataFolder() + "/Morvek";
    QDir().mkpath(UserDataFolder());
    return MakePrivateFolder(folder) ? folder : QString();
}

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
    for (int attempt = 0; attempt < 10; ++attempt) {
        const QString folder = attempt == 0 ? base : base + u'-' + QString::number(attempt);
        if (MakePrivateFolder(folder))
            return folder;
    }
    throw Exception(TranslateMessage("Can't create temporary directory in ") + SystemTempFolder());
}
