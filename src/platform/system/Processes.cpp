/*
 * Starts other programs in four ways: the desktop's opener, watched from the event loop; a
 * detached program; a detached program that can wait for this one; and a launcher for
 * administrator's rights, waited for to its end. The held start and `WaitUntilReleased` are two
 * ends of one pipe, on which only its closing carries meaning.
 */
#include "platform/system/Processes.h"

#include "platform/runtime/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <fcntl.h>
#include <unistd.h>

namespace {

/// The desktop's opener: it finds the program for a file's type or an address's scheme.
constexpr auto DesktopOpener = "xdg-open";

/// A local file as it is, an address fully encoded; empty for neither.
QString OpeningTarget(const QString& addressOrPath)
{
    const QString path = NormalizePath(addressOrPath);
    // An absolute path is never tried as an address, so a missing file gives an empty target.
    if (QDir::isAbsolutePath(path))
        return QFileInfo::exists(path) ? path : QString();
    const QUrl address = QUrl::fromUserInput(addressOrPath);
    return address.isValid() ? address.toString(QUrl::FullyEncoded) : QString();
}

} // namespace

bool OpenWithDesktop(const QString& addressOrPath, std::function<void()> onNoProgram)
{
    const QString target = OpeningTarget(addressOrPath);
    const QString opener = QStandardPaths::findExecutable(DesktopOpener);
    if (target.isEmpty() || opener.isEmpty())
        return false;

    // The opener may stay until the viewer it started is closed, so it is watched rather than waited for.
    auto* process = new QProcess(QCoreApplication::instance());
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    // Connected before the start, so that an opener that ends at once is noticed too.
    QObject::connect(process, &QProcess::finished, process,
                     [process, onNoProgram = std::move(onNoProgram)](int exitCode, QProcess::ExitStatus status) {
                         process->deleteLater();
                         // A crash is this program ending and taking the opener with it, no answer of the opener.
                         if (status == QProcess::NormalExit && exitCode != 0 && onNoProgram)
                             onNoProgram();
                     });
    process->start(opener, {target});
    if (process->waitForStarted())
        return true;
    // `finished` is not emitted for a process that failed to start, so the handler above would not
    // delete it.
    delete process;
    return false;
}

bool StartDetachedProgram(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments);
}

std::shared_ptr<void> StartHeldProgram(const QString& program, const QStringList& arguments)
{
    int ends[2];
    // Close-on-exec keeps the writing end out of the started program, which would otherwise hold
    // its own input open and wait for ever.
    if (pipe2(ends, O_CLOEXEC) != 0)
        return nullptr;
    // Owns the writing end from here on: it is closed when the last copy of the hold goes, or on
    // return if the program did not start.
    const std::shared_ptr<int> writingEnd(new int(ends[1]), [](const int* end) {
        close(*end);
        delete end;
    });

    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    // Opening this path gives the program a reading end of its own, so ours can be closed after
    // the start.
    process.setStandardInputFile(QString("/proc/self/fd/%1").arg(ends[0]));
    const bool started = process.startDetached();
    close(ends[0]);
    return started ? writingEnd : nullptr;
}

// Bytes that arrive are dropped. The loop ends when `read` returns 0, once the writing end is
// closed, or fails for a reason other than an interrupting signal.
void WaitUntilReleased()
{
    for (char byte; TEMP_FAILURE_RETRY(read(STDIN_FILENO, &byte, 1)) > 0;) {
    }
}

// Blocks the caller without a time limit, as the user may take long to answer the request.
CElevatedRun RunElevated(const QString& launcher, const QString& program, const QStringList& arguments)
{
    // These two codes are read as the launcher's answer, so a program run this way must report its
    // own failures with others.
    constexpr int launcherCancelled = 126;
    constexpr int launcherDenied = 127;
    QProcess process;
    process.start(launcher, QStringList{program} + arguments);
    if (!process.waitForFinished(-1)) {
        const bool started = process.error() != QProcess::FailedToStart;
        return {started ? TElevatedResult::Failed : TElevatedResult::NoLauncher, process.errorString()};
    }
    const QString errors = QString::fromUtf8(process.readAllStandardError()).trimmed();
    // After a crash the exit code means nothing, so this is tested first.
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
