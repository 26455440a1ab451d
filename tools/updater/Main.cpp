// Updater.exe PROGRAM_FOLDER DOWNLOAD_FOLDER 12 PROGRAM
//     Waits for the program to end, installs the downloaded files and starts the program again.
// Updater.exe --install PROGRAM_FOLDER DOWNLOAD_FOLDER
//     Only installs; this is the part that runs as an administrator when the program's folder needs one.

#include "platform/runtime/Exception.h"
#include "platform/system/Folders.h"
#include "platform/system/Processes.h"
#include "platform/ui/MessageBox.h"
#include "update/install/ElevatedInstall.h"
#include "update/install/InstallFiles.h"
#include "update/lists/FileList.h"

#include <QApplication>
#include <QDir>
#include <csignal>

namespace {

/// Runs the action and returns what went wrong, or an empty text.
QString FailureOf(const std::function<void()>& action)
{
    try {
        action();
        return {};
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return MessageOf(error);
    }
}

/// A closing terminal or session must not stop the files half-way.
void InstallUndisturbed(const QString& programFolder, const QString& downloadFolder)
{
    for (const int signal : {SIGHUP, SIGINT, SIGTERM, SIGXFSZ})
        std::signal(signal, SIG_IGN);
    const auto restore = qScopeGuard([] {
        for (const int signal : {SIGHUP, SIGINT, SIGTERM, SIGXFSZ})
            std::signal(signal, SIG_DFL);
    });
    InstallFiles(programFolder, downloadFolder);
}

void Install(const QString& programFolder, const QString& downloadFolder)
{
    if (CanReplaceFiles(ReadFileList(downloadFolder + u'/' + FileListName), programFolder))
        InstallUndisturbed(programFolder, downloadFolder);
    else
        InstallElevated(programFolder, downloadFolder, ProgramPath());
    QDir(downloadFolder).removeRecursively();
}

QString InUkrainian(const QString& caption)
{
    return caption == "OK" ? "Гаразд" : "Оновлення";
}

} // namespace

int main(int argc, char** argv)
{
    const QStringList arguments(argv + 1, argv + argc);
    if (arguments.size() == 3 && arguments[0] == "--install")
        return FailureOf([&] { InstallUndisturbed(arguments[1], arguments[2]); }).isEmpty() ? EXIT_SUCCESS
                                                                                            : EXIT_FAILURE;
    if (arguments.size() != 4) {
        std::fputs("Morvek starts this program by itself to install an update.\n", stderr);
        return EXIT_FAILURE;
    }

    const QApplication application(argc, argv);
    WaitUntilReleased();
    const QString failure = FailureOf([&] { Install(arguments[0], arguments[1]); });
    if (!failure.isEmpty())
        ShowMessageBox("Не вдалося встановити оновлення. Програма залишилася без змін.\n" + failure, MB_ICONERROR,
                       InUkrainian);
    if (!StartDetachedProgram(arguments[3], {}))
        ShowMessageBox("Не вдалося запустити програму " + arguments[3], MB_ICONERROR, InUkrainian);
    return failure.isEmpty() ? EXIT_SUCCESS : EXIT_FAILURE;
}
