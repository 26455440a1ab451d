#pragma once

class QMargins;
class QRect;
class QWidget;

int TitleBarHeight(const QWidget& window);
/// The frame that the window manager put round the window, once it has told it; null until then.
QMargins ToldFrame(const QWidget& window);
/// The frame that the window manager put round the window, once it has told it. Until then, the frame of another
/// window that it has framed, the owner's first; before any, the title bar.
QMargins ExpectedFrame(const QWidget& window);
/// Where a window's client area may lie so that the whole window, its frame included, is on the desktop.
QRect RoomForClientArea(const QWidget& window);

/// Keeps the dialogs that Qt itself builds, such as the file and print dialogs, within a small screen: one larger
/// than the desktop is cut to it as far as its controls allow, and one placed past its edge is moved wholly onto it.
/// The program's own forms fit themselves and are left alone. Call it once, after the application exists.
void KeepStandardDialogsOnScreen();
