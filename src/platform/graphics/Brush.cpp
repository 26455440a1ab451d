/*
 * Fills an area of a bitmap with a solid colour or a hatch. `FillDib` turns the colour into a raw
 * sample once, then lays white under a hatch and asks `IsOnHatch` about each pixel.
 */
#include "platform/graphics/Brush.h"

#include "platform/graphics/Dib.h"

namespace {

bool IsOnHatch(TBrushStyle style, unsigned x, unsigned y)
{
    // Unsigned arithmetic keeps the remainders from 0 to 7 left of or above the origin too: -1
    // wraps round to 4294967295, whose remainder is 7.
    const bool horizontal = y % 8 == 3, vertical = x % 8 == 3, falling = (x - y) % 8 == 0, rising = (x + y) % 8 == 7;
    switch (style) {
    case bsHorizontal:
        return horizontal;
    case bsVertical:
        return vertical;
    case bsFDiagonal:
        return falling;
    case bsBDiagonal:
        return rising;
    case bsCross:
        return horizontal || vertical;
    default:
        return falling || rising;
    }
}

} // namespace

void FillDib(CDib& dib, const TRect& area, const TBrush& brush, TPoint origin)
{
    if (brush.Style == bsClear)
        return;
    const uint32_t ink = dib.SampleOfColor(brush.Color);
    if (brush.Style == bsSolid)
        return dib.Fill(area, ink);
    // Samples are written straight into the rows below, so the area must first be cut to the
    // bitmap.
    const TRect inside = area.Intersected(dib.GetBounds());
    dib.Fill(inside, dib.SampleOfColor(clWhite));
    for (int y = inside.Top; y < inside.Bottom; ++y)
        for (int x = inside.Left; x < inside.Right; ++x)
            if (IsOnHatch(brush.Style, x + origin.X, y + origin.Y))
                WriteDibSample(dib.Row(y), x, dib.GetBitCount(), ink);
}
