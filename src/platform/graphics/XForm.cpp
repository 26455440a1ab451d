/*
 * Builds the scaling and shifting transform between two rectangles, and rounds real coordinates to
 * whole ones.
 */
#include "platform/graphics/XForm.h"

#include <cmath>

QTransform TransformBetween(const TRect& from, const TRect& to)
{
    // Subtracts in double, where distant edges cannot overflow.
    const double scaleX = (double(to.Right) - to.Left) / from.Width();
    const double scaleY = (double(to.Bottom) - to.Top) / from.Height();
    return {scaleX, 0, 0, scaleY, to.Left - scaleX * from.Left, to.Top - scaleY * from.Top};
}

int FloorToCoordinate(double value)
{
    constexpr double limit = (1 << 30) - 1;
    return std::isnan(value) ? 0 : int(std::floor(std::clamp(value, -limit, limit)));
}

TRect EnclosingRect(const QRectF& area)
{
    // Negating twice rounds up: a right edge of 10.2 gives 11.
    return {FloorToCoordinate(area.left()), FloorToCoordinate(area.top()), -FloorToCoordinate(-area.right()),
            -FloorToCoordinate(-area.bottom())};
}
