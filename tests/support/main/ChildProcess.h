#pragma once

#include <QStringList>

/// Starts a program on these three descriptors and returns its process id. It ends with the test program at the
/// latest, or after `limitSeconds` unless that is 0.
///
/// A plain fork, because the child of a QProcess shares our memory for a moment, which misleads ThreadSanitizer.
int StartChild(const QString& program, const QStringList& arguments, int input, int output, int errors,
               unsigned limitSeconds);

/// The exit code; -1 when the child was killed.
int WaitForChild(int process);
