/*
 * Settles the transparency mode and palette that the drawers work with, and does the transform
 * arithmetic they use to map between source and destination.
 */
#include "imaging/stretch/kuvDibStretch.h"

EStretchDIBToDIBTransparencyMode CDibStretch::EffectiveMode() const
{
    // 24-bit pixels have no fourth byte to hold alpha, and the other modes depend on an index.
    const bool meaningless = Mode == sdtmAlphaChannel ? Source->GetBitCount() == 24 : TransparentIndex < 0;
    return meaningless ? sdtmNone : Mode;
}

std::array<TRGBQuad, 256> CDibStretch::FullPalette() const
{
    const TColorSpan colors = Palette.empty() ? Source->GetColors() : Palette;
    std::array<TRGBQuad, 256> table{};
    std::copy_n(colors.begin(), std::min(colors.size(), table.size()), table.begin());
    return table;
}

TXForm InvertXForm(const TXForm& m)
{
    // The determinant is taken in double to limit rounding, and must not be zero.
    const double d = double(m.eM11) * m.eM22 - double(m.eM21) * m.eM12;
    return {float(m.eM22 / d),
            float(-m.eM12 / d),
            float(-m.eM21 / d),
            float(m.eM11 / d),
            float((double(m.eDy) * m.eM21 - double(m.eDx) * m.eM22) / d),
            float((double(m.eDx) * m.eM12 - double(m.eDy) * m.eM11) / d)};
}

QPointF TransformPoint(const TXForm& m, QPointF point)
{
    return {point.x() * m.eM11 + point.y() * m.eM21 + m.eDx, point.x() * m.eM12 + point.y() * m.eM22 + m.eDy};
}

QRectF TransformedBounds(const TXForm& transform, const TRect& rect)
{
    // All four corners are mapped, since under rotation any of them can be the outermost.
    QPolygonF corners;
    for (const int x : {rect.Left, rect.Right})
        for (const int y : {rect.Top, rect.Bottom})
            corners << TransformPoint(transform, QPointF(x, y));
    return corners.boundingRect();
}
