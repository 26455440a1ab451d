#pragma once

#include <QWidget>

#include <chrono>

/// Keeps `window` from painting until another window of the program has painted, or until `longest` has passed, so
/// that a dialog that opens over it as it is shown comes up without waiting for what lies behind it.
void PaintAfterAnotherWindow(QWidget& window, std::chrono::milliseconds longest = std::chrono::milliseconds(500));
