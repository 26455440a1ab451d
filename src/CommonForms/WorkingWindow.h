#pragma once

class QWidget;

/// The window that the operator works in: the modal dialog in front, else the active window, else the largest one
/// shown, for a dialog that has just closed hands the activation on only later. Null when none is shown.
QWidget* WorkingWindow();
