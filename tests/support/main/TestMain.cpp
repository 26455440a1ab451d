#include "support/main/Testing.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#if defined(__SANITIZE_THREAD__)
#include <cstdarg>
#include <dlfcn.h>
#include <sched.h>
#endif

namespace {

QtMessageHandler g_PrintMessage;

/// The offscreen platform complains of every window operation that it lacks.
void PrintUnlessNoise(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!message.startsWith("This plugin does not support"))
        g_PrintMessage(type, context, message);
}

/// Writes the suppressions into a file and names it in the sanitizer's options, which child processes inherit.
void PassSuppressions(const QString& fileName, const char* variable, const char* suppressions)
{
    QFile file(fileName);
    if (file.open(QIODevice::WriteOnly) && file.write(suppressions) > 0 && file.flush()) {
        const QByteArray options = qgetenv(variable);
        qputenv(variable, (options.isEmpty() ? "" : options + ":") + "suppressions=" + fileName.toUtf8());
    }
}

} // namespace

/// The C library guards its time zone with a lock that ThreadSanitizer cannot see.
///
/// The libraries below are not built for ThreadSanitizer either. Of their work it sees only their calls into the C
/// library (allocating, freeing, copying, locking), never the atomic operations and futex waits with which they hand
/// memory from one thread to another (Qt's mutexes, semaphores and wait conditions, its thread pools and posted events,
/// the PDF viewer's drawing thread, the X connection's reading thread, the font configuration's lazily made locks, the
/// text shaper's lazily made tables), so a block that one of their threads allocates and another frees looks raced.
/// These calls are ignored; our own code's accesses and locks, and the standard library's, are still checked wherever
/// these libraries call it from.
extern "C" const char* __tsan_default_suppressions()
{
    return "race:tzset_internal\n"
           "called_from_lib:libQt6Core.so\n"
           "called_from_lib:libQt6Gui.so\n"
           "called_from_lib:libQt6Widgets.so\n"
           "called_from_lib:libQt6Pdf.so\n"
           "called_from_lib:libQt6XcbQpa.so\n"
           "called_from_lib:libxcb.so\n"
           "called_from_lib:libfontconfig.so\n"
           "called_from_lib:libharfbuzz.so\n"
           "called_from_lib:libglib-2.0.so\n"
           "called_from_lib:libdbus-1.so\n"
           // Closing the X display at exit destroys a lock that the X library's own bookkeeping, unseen, left taken.
           "mutex:libX11.so\n"
           // The call that a wait's Finish() queues from the connection's thread is made there, in Qt's inline code,
           // and run and destroyed by Qt's posted events on the main thread, after a hand-over that is not seen. The
           // rest of that file runs on the main thread or touches only atomics; Finish() itself may be missing from
           // the stack, as it ends in a tail call.
           "race:platform/mysql/ServerWait.cpp\n";
}

/// Leaks of the libraries, not ours: Qt's bus thread leaves a read buffer behind at exit (on screen it always runs),
/// a scroll area's flick recognizer is never freed, and a PDF that fails to load leaves its loader behind.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n"
           "leak:QScroller::grabGesture\n"
           "leak:QPdfDocumentPrivate::initiateAsyncLoadWithTotalSizeKnown\n";
}

#if defined(__SANITIZE_THREAD__)
/// QProcess starts a program from a child that shares this process's memory until the program runs. ThreadSanitizer's
/// bookkeeping for a new child would be done in there, on this process's own state, and leave the sanitizer missing
/// the locks of the starting thread and overlooking races. Such a child goes to the C library directly; every other
/// child goes through the sanitizer.
extern "C" int clone(int (*function)(void*), void* stack, int flags, void* argument, ...)
{
    using TClone = int (*)(int (*)(void*), void*, int, void*, pid_t*, void*, pid_t*);
    static const auto library = reinterpret_cast<TClone>(dlsym(dlopen("libc.so.6", RTLD_NOLOAD | RTLD_LAZY), "clone"));
    static const auto sanitizer = reinterpret_cast<TClone>(dlsym(RTLD_NEXT, "clone"));
    va_list rest;
    va_start(rest, argument);
    const auto parentThread = va_arg(rest, pid_t*);
    const auto threadStorage = va_arg(rest, void*);
    const auto childThread = va_arg(rest, pid_t*);
    va_end(rest);
    return (flags & CLONE_VM ? library : sanitizer)(function, stack, flags, argument, parentThread, threadStorage,
                                                    childThread);
}
#endif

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
    PassSuppressions(home.filePath("leaks.supp"), "LSAN_OPTIONS", __lsan_default_suppressions());
    PassSuppressions(home.filePath("races.supp"), "TSAN_OPTIONS", __tsan_default_suppressions());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    g_PrintMessage = qInstallMessageHandler(PrintUnlessNoise);
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
