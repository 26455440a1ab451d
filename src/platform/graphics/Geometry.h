/*
 * Integer points and rectangles whose far edges are exclusive, so that sizes are plain differences
 * and rectangles that merely touch share no point. A rectangle may be mirrored, with Right less
 * than Left, and then counts as empty until it is normalized.
 */
#pragma once

#include <QRect>
#include <algorithm>

struct TPoint {
    int X = 0, Y = 0;

    bool operator==(const TPoint&) const = default;
};

/// Right and Bottom lie outside the rectangle.
struct TRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;

    static TRect FromQRect(const QRect& rect)
    {
        // QRect::right() is x + width - 1, so the edge comes from the width: x 2 and width 3 give
        // Right 5.
        return {rect.x(), rect.y(), rect.x() + rect.width(), rect.y() + rect.height()};
    }
    QRect ToQRect() const { return {Left, Top, Width(), Height()}; }

    // Negative for a mirrored rectangle.
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    bool Contains(TPoint point) const
    {
        return point.X >= Left && point.X < Right && point.Y >= Top && point.Y < Bottom;
    }

    TRect Moved(int dx, int dy) const { return {Left + dx, Top + dy, Right + dx, Bottom + dy}; }
    /// The same area with its sides in order.
    TRect Normalized() const
    {
        return {std::min(Left, Right), std::min(Top, Bottom), std::max(Left, Right), std::max(Top, Bottom)};
    }
    /// All zeros when the two do not meet.
    TRect Intersected(const TRect& other) const
    {
        // Rectangles that lie apart give crossed sides, such as Left 5 and Right 3.
        const TRect common{std::max(Left, other.Left), std::max(Top, other.Top), std::min(Right, other.Right),
                           std::min(Bottom, other.Bottom)};
        return common.IsEmpty() ? TRect{} : common;
    }

    bool operator==(const TRect&) const = default;
};
