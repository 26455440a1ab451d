#include "support/main/Testing.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

namespace {

QtMessageHandler g_PrintMessage;

/// The offscreen platform complains of every window operation that it lacks.
void PrintUnlessNoise(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!message.startsWith("This plugin does not support"))
        g_PrintMessage(type, context, message);
}

} // namespace

/// The C library guards its time zone with a lock that ThreadSanitizer cannot see.
extern "C" const char* __tsan_default_suppressions()
{
    return "race:tzset_internal\n";
}

/// Leaks of the libraries, not ours: Qt's bus thread leaves a read buffer behind at exit (on screen it always runs),
/// a scroll area's flick recognizer is never freed, and a PDF that fails to load leaves its loader behind.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n"
           "leak:QScroller::grabGesture\n"
           "leak:QPdfDocumentPrivate::initiateAsyncLoadWithTotalSizeKnown\n";
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();

    // Nothing that a test stores may reach the real user's folders or another test's.
    const QTemporaryDir home;
    for (const char* variable : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR", "TMPDIR"})
        qputenv(variable, home.path().toUtf8());
    // The programs that tests start know nothing of the suppressions above.
    QFile leaks(home.filePath("leaks.supp"));
    if (leaks.open(QIODevice::WriteOnly) && leaks.write(__lsan_default_suppressions()) > 0 && leaks.flush()) {
        const QByteArray options = qgetenv("LSAN_OPTIONS");
        qputenv("LSAN_OPTIONS", (options.isEmpty() ? "" : options + ":") + "suppressions=" + leaks.fileName().toUtf8());
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    g_PrintMessage = qInstallMessageHandler(PrintUnlessNoise);
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
