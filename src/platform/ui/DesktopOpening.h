#pragma once

#include <QString>

/// Hands the file or address to the desktop's viewer for it. Raises an `Exception` with `failure` when that cannot
/// start, and shows the same message through the error display when the desktop finds no program for it afterwards.
void OpenWithDesktopOrSay(const QString& addressOrPath, const QString& failure);
