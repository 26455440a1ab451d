#pragma once

#include "platform/graphics/Geometry.h"

#include <QTransform>

/// An affine transform: (x, y) goes to (x·eM11 + y·eM21 + eDx, x·eM12 + y·eM22 + eDy).
struct TXForm {
    float eM11 = 1, eM12 = 0, eM21 = 0, eM22 = 1, eDx = 0, eDy = 0;

    static TXForm FromQTransform(const QTransform& matrix)
    {
        return {float(matrix.m11()), float(matrix.m12()), float(matrix.m21()),
                float(matrix.m22()), float(matrix.dx()),  float(matrix.dy())};
    }

    bool operator==(const TXForm&) const = default;
};

inline bool IsRotating(const QTransform& matrix)
{
    return matrix.m12() != 0 || matrix.m21() != 0;
}

/// Takes each corner of `from` to the same corner of `to`; either may be mirrored.
QTransform TransformBetween(const TRect& from, const TRect& to);

/// The whole number at or below the value, held far enough inside `int` for sums and differences to fit.
int FloorToCoordinate(double value);
/// The smallest rectangle of whole pixels around the area.
TRect EnclosingRect(const QRectF& area);
