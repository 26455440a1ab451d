#include "platform/system/Processes.h"

#include "platform/runtime/Paths.h"

#include <QDesktopServices>
#include <QDir>
#include <QProcess>
#include <QUrl>

bool OpenWithDesktop(const QString& addressOrPath)
{
    const QString path = NormalizePath(addressOrPath);
    if (QDir::isAbsolutePath(path))
        return QFileInfo::exists(path) && QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    const QUrl address = QUrl::fromUserInput(addressOrPath);
    return address.isValid() && QDesktopServices::openUrl(address);
}

bool StartDetachedProgram(const QString& program, const QStringList& arguments, bool elevated)
{
    if (elevated)
        return QProcess::startDetached("pkexec", QStringList{program} + arguments);
    return QProcess::startDetached(program, arguments);
}
