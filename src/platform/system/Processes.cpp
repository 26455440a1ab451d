#include "platform/system/Processes.h"

#include "platform/runtime/Paths.h"

#include <QDesktopServices>
#include <QDir>
#include <QProcess>
#include <QUrl>
#include <fcntl.h>
#include <unistd.h>

bool OpenWithDesktop(const QString& addressOrPath)
{
    const QString path = NormalizePath(addressOrPath);
    if (QDir::isAbsolutePath(path))
        return QFileInfo::exists(path) && QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    const QUrl address = QUrl::fromUserInput(addressOrPath);
    return address.isValid() && QDesktopServices::openUrl(address);
}

bool StartDetachedProgram(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments);
}

std::shared_ptr<void> StartHeldProgram(const QString& program, const QStringList& arguments)
{
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        return nullptr;
    const std::shared_ptr<int> writingEnd(new int(ends[1]), [](const int* end) {
        close(*end);
        delete end;
    });

    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardInputFile(QString("/proc/self/fd/%1").arg(ends[0]));
    const bool started = process.startDetached();
    close(ends[0]);
    return started ? writingEnd : nullptr;
}

void WaitUntilReleased()
{
    for (char byte; TEMP_FAILURE_RETRY(read(STDIN_FILENO, &byte, 1)) > 0;) {
    }
}

bool RunElevated(const QString& program, const QStringList& arguments, QString& errorOutput)
{
    QProcess process;
    process.start("pkexec", QStringList{program} + arguments);
    const bool ended = process.waitForFinished(-1);
    errorOutput =
        ended ? QString::fromUtf8(process.readAllStandardError()).trimmed() : "pkexec: " + process.errorString();
    return ended && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}
