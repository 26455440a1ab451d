#pragma once

#include "platform/graphics/Geometry.h"

#include <QString>

class QFont;
class QWidget;

/// A cell's hint, in the grid's coordinates. Without a text there is none.
struct THintInfo {
    QString HintStr;
    QPoint HintPos;
    TRect CursorRect; ///< the hint stays while the mouse is here
};

/// The text over its cell, unless it fits there with two pixels to spare.
THintInfo ClippedTextHint(const QString& text, const QFont& font, const TRect& cell);
/// Shows the hint, or hides the one that is shown when there is none.
void ShowCellHintWindow(QWidget* grid, const THintInfo& hint);
