#pragma once

#include <QStringList>

/// Hands an address ("https://...", "mailto:...") or a file's path to the desktop's viewer for it.
bool OpenWithDesktop(const QString& addressOrPath);

/// Starts a program that outlives this one; `elevated` asks the user for administrator rights first.
bool StartDetachedProgram(const QString& program, const QStringList& arguments, bool elevated = false);
