#pragma once

#include "Controls/grid/ShapedLines.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"
#include "platform/runtime/Set.h"

#include <QFont>
#include <functional>

class QObject;
class QPainter;

enum TGridDrawStateItem { gdSelected, gdFocused, gdFixed, gdHotTrack, gdPressed };
using TGridDrawState = TSet<TGridDrawStateItem>;

/// What a grid is about to draw a cell with. Drawing events may change the settings, or draw by themselves.
class TGridCanvas {
public:
    /// The distance between a cell's edge and its text.
    static constexpr int TextMargin = 2;

    void FillRect(const TRect& rect) const;
    /// How many fills there were, so that a grid can tell whether a cell's drawing filled it.
    int GetFillCount() const { return FFillCount; }
    /// Fills the rectangle and writes the text's lines into it, unwrapped and cut at the margin.
    void TextRect(const TRect& rect, QStringView text, Qt::Alignment alignment = Qt::AlignLeft) const;
    /// The same, left-aligned, with the lines that are too long broken between words.
    void WrappedTextRect(const TRect& rect, const QString& text) const;
    void DrawFocusRect(const TRect& rect) const;
    /// A grid about to draw this many cells, each of a line or so; see CShapedLines::KeepRoomFor.
    void KeepRoomForCells(int cells) { FShapedLines.KeepRoomFor(cells); }

    /// Runs drawing code that may raise. Its error is shown later and only once, because a message box repaints the
    /// grid, which would fail again.
    void RunDrawing(QObject* grid, const std::function<void()>& draw);
    /// The next error is worth showing again.
    void ForgetFailure() { FFailed = false; }

    QFont Font;
    TColor FontColor = clWindowText;
    TColor BrushColor = clWindow;
    /// Null unless the grid is painting.
    QPainter* Painter = nullptr;

private:
    /// Draws a line in the same pixels as drawText, from a layout kept from an earlier drawing of it where there is
    /// one; Qt would shape the line anew, and twice for a line that is not left-aligned (to see whether it must be
    /// cut, and to draw it). False, with nothing drawn, if the line must be cut or is not plain.
    bool DrawShapedLine(const QRect& box, Qt::Alignment alignment, const QString& line) const;

    bool FFailed = false;
    mutable int FFillCount = 0;
    mutable CShapedLines FShapedLines;
};
