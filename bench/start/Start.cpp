// From process start to the painted login dialog ("start"), against an empty Qt window and a plain Qt login dialog.

#include "support/Benchmark.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

namespace {

/// Starts the program beside this one and waits until it says that its window is painted.
void StartUntilPainted(const QString& name, const QProcessEnvironment& environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QCoreApplication::applicationDirPath() + "/" + name, QStringList());
    Check(process.waitForStarted(10'000), "the program did not start");
    while (!process.canReadLine())
        Check(process.waitForReadyRead(30'000), "the program painted nothing");
    Check(process.readLine().trimmed() == "painted", "the program said something else");
    process.waitForFinished(10'000);
}

} // namespace

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    // Settings of their own, so that no operator's placement or list of databases changes what is shown.
    const QTemporaryDir settings;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_DATA_HOME", settings.path());
    // The first start of each fills the system's caches for both.
    StartUntilPainted("bench-start-program", environment);
    StartUntilPainted("bench-start-window", environment);
    StartUntilPainted("bench-start-dialog", environment);
    const auto starting = [&](const char* name) { return [&, name] { StartUntilPainted(name, environment); }; };
    return CompareTimes("start", starting("bench-start-program"),
                        {{"", 3.0, starting("bench-start-window")}, {"dialog", 1.15, starting("bench-start-dialog")}},
                        11);
}
