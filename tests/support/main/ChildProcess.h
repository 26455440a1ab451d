#pragma once

#include <QStringList>

/// Starts a program on these three descriptors and returns its process id. It ends with the test program at the
/// latest, or after `limitSeconds` unless that is 0.
///
/// A plain fork, never a QProcess: its child shares our memory until it runs the program, and ThreadSanitizer's
/// bookkeeping for a new child, done there, lands on this process's own state. From then on the sanitizer misses the
/// locks of the thread that started it, reports races that are none and overlooks real ones.
int StartChild(const QString& program, const QStringList& arguments, int input, int output, int errors,
               unsigned limitSeconds);

/// The exit code; -1 when the child was killed.
int WaitForChild(int process);
