#pragma once

#include <QPoint>
#include <QStringList>

class QWidget;

/// The X server's own pointer and keyboard, for suites that run on a screen. Only these show what grabs, pop-ups and
/// the window manager do. The program sees the input later, so a test goes on with `WaitUntil`.

void MovePointer(const QWidget* widget, QPoint point);
void PressButton();
void ReleaseButton();
/// In the middle of the widget unless a point is given.
void ClickOnScreen(const QWidget* widget);
void ClickOnScreen(const QWidget* widget, QPoint point);
/// Key names such as "Tab" or "alt+Down".
void PressOnScreen(const QStringList& keys);
/// The window manager's keys act on the window that it holds active, which it learns after the program does.
void ExpectActiveOnScreen(const QWidget* window);
