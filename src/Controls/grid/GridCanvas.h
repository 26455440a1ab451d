#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"
#include "platform/runtime/Set.h"

#include <QFont>

class QPainter;

enum TGridDrawStateItem { gdSelected, gdFocused, gdFixed, gdHotTrack, gdPressed };
using TGridDrawState = TSet<TGridDrawStateItem>;

/// What a grid is about to draw a cell with. Drawing events may change the settings, or draw by themselves.
class TGridCanvas {
public:
    /// The distance between a cell's edge and its text.
    static constexpr int TextMargin = 2;

    void FillRect(const TRect& rect) const;
    /// Fills the rectangle and writes the text's lines into it, unwrapped and cut at the margin.
    void TextRect(const TRect& rect, QStringView text, Qt::Alignment alignment = Qt::AlignLeft) const;
    void DrawFocusRect(const TRect& rect) const;

    QFont Font;
    TColor FontColor = clWindowText;
    TColor BrushColor = clWindow;
    /// Null unless the grid is painting.
    QPainter* Painter = nullptr;
};
