#pragma once

#include <QStringList>
#include <memory>

/// Hands an address ("https://...", "mailto:...") or a file's path to the desktop's viewer for it.
bool OpenWithDesktop(const QString& addressOrPath);

/// Starts a program that outlives this one.
bool StartDetachedProgram(const QString& program, const QStringList& arguments);

/// The same, with a standard input that stays open until the returned hold is released or this process ends, so that
/// the program can wait for that. Null when it did not start.
std::shared_ptr<void> StartHeldProgram(const QString& program, const QStringList& arguments);
/// The other side of `StartHeldProgram`.
void WaitUntilReleased();

/// Asks the user for an administrator's rights and runs the program with them to its end. False unless it exits with 0.
bool RunElevated(const QString& program, const QStringList& arguments, QString& errorOutput);
