#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QStringList>
#include <optional>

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

/// The frame round a window as the X server has it, in the screen's pixels.
struct CServerFrame {
    QRect Frame;
    QMargins Extents;
};
/// Once the window manager has framed the window, put it in its place in the frame, announced the frame and done what
/// the program last asked of the window's place and size; nothing before. Asked of the server itself: Qt keeps the
/// frame that it first measured, and measured while the window manager was still framing the window, that frame is
/// wrong and stays so.
std::optional<CServerFrame> ServerFrameOf(const QWidget& window);
