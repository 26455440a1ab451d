#pragma once

#include <QStringList>
#include <functional>
#include <memory>

/// Hands an address ("https://...", "mailto:...") or a file's path to the desktop's viewer for it. False for a missing
/// file, a malformed address or a desktop without an opener. When the opener finds no program for it, it says so later:
/// `onNoProgram` then runs from the event loop and must not throw.
bool OpenWithDesktop(const QString& addressOrPath, std::function<void()> onNoProgram = {});

/// Starts a program that outlives this one.
bool StartDetachedProgram(const QString& program, const QStringList& arguments);

/// The same, with a standard input that stays open until the returned hold is released or this process ends, so that
/// the program can wait for that. Null when it did not start.
std::shared_ptr<void> StartHeldProgram(const QString& program, const QStringList& arguments);
/// The other side of `StartHeldProgram`.
void WaitUntilReleased();

/// How a program run with an administrator's rights ended.
enum class TElevatedResult {
    Done,
    /// The program ran and failed.
    Failed,
    /// The user cancelled the request for the rights.
    Cancelled,
    /// The rights were not granted: a wrong password, or no right to ask.
    Denied,
    /// The launcher could not be started.
    NoLauncher,
};

struct CElevatedRun {
    TElevatedResult Result;
    /// What the launcher or the program wrote to its error output, or why the launcher did not start.
    QString ErrorOutput;
};

/// Asks the user for an administrator's rights through the launcher, which takes the command after it (as pkexec
/// does, whose exit codes 126 and 127 tell a cancelled and a refused request), and runs the program with them to its
/// end. The arguments reach the program as they are: no shell comes between.
CElevatedRun RunElevated(const QString& launcher, const QString& program, const QStringList& arguments);
