#pragma once

class QColor;
class QWidget;

/// Has the display server itself fill the window's uncovered parts with a colour, as the window first appears and
/// before the program paints it, so that a window whose painting waits shows an even colour, not what lay beneath
/// it. Does nothing on a display server other than X11 or with a visual other than true colour.
void SetServerBackground(QWidget& window, const QColor& colour);
/// Leaves the window's uncovered parts to the program's painting again, as Qt keeps them.
void ClearServerBackground(QWidget& window);
