#pragma once

#include <QRect>
#include <vector>

/// The part of a panel that no editor has taken yet: a staircase that rises from the bottom left to the right.
struct CParamEditorFreeSpace {
    explicit CParamEditorFreeSpace(QSize size) : Width(size.width()), Height(size.height()) {}

    /// Takes a cell of `maxSize`, cut at the right edge, at the highest place that has room for `minSize`.
    QRect Take(QSize minSize, QSize maxSize, bool startsRow, bool endsRow);
    /// The bottom of everything placed.
    int UsedHeight() const { return Corners.front().y(); }

    /// From each corner to the next one's x, the panel is free from the corner's y down.
    std::vector<QPoint> Corners{{0, 0}};
    int Width, Height;
    /// Nothing goes to the right of the editor placed last.
    bool RowClosed = true;

private:
    size_t ChooseCorner(QSize minSize) const;
};
