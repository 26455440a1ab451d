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

CElevatedRun RunElevated(const QString& launcher, const QString& program, const QStringList& arguments)
{
    constexpr int launcherCancelled = 126;
    constexpr int launcherDenied = 127;
    QProcess process;
    process.start(launcher, QStringList{program} + arguments);
    if (!process.waitForFinished(-1)) {
        const bool started = process.error() != QProcess::FailedToStart;
        return {started ? TElevatedResult::Failed : TElevatedResult::NoLauncher, process.errorString()};
    }
    const QString errors = QString::fromUtf8(process.readAllStandardError()).trimmed();
    if (process.exitStatus() != QProcess::NormalExit)
        return {TElevatedResult::Failed, errors};
    switch (process.exitCode()) {
    case 0:
        return {TElevatedResult::Done, errors};
    case launcherCancelled:
        return {TElevatedResult::Cancelled, errors};
    case launcherDenied:
        return {TElevatedResult::Denied, errors};
    default:
        return {TElevatedResult::Failed, errors};
    }
}
