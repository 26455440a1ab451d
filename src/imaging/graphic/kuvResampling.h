#pragma once

#include "imaging/storage/kuvSharedImage.h"
#include "platform/graphics/DeviceContext.h"

class TkuvCustomGraphic;

struct CResampleOptions {
    int StretchMode = HALFTONE;
    /// From 0 to 1: how much of a reduced pixel must be covered for it not to be transparent.
    double AlphaCoef = 0.5;
    /// With a count above 0 a palette page gets that many colours chosen afresh, else it keeps its palette.
    EkuvAdaptivePaletteType PaletteType = aptDefault;
    int PaletteColors = 0;
};

/// Renders a page into another storage at the size of `destInfo`; tiled when the page is.
void ResamplePage(TkuvCustomGraphic& graphic, int sourceIndex, TkuvSharedImage& dest, const TkuvImageInfo& destInfo,
                  const CResampleOptions& options, const TkuvGraphicProgress& progress = {});

/// Scales the alpha of a 32-bit bitmap so that `threshold` becomes 128, where palette mapping draws the line.
void PreprocessTransparent(CDib& bitmap, int threshold, const TkuvGraphicProgress& progress = {});
