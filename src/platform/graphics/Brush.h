#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"

class CDib;

enum TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };

/// Hatches are drawn on white, eight pixels apart.
struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = bsSolid;
};

/// `origin` is the bitmap's place in a larger picture, so that the hatches of neighbouring tiles meet.
void FillDib(CDib& dib, const TRect& area, const TBrush& brush, TPoint origin = {});
