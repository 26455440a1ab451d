#pragma once

#include "imaging/palettes/kuvAdaptivePaletteBuilder.h"

/// The mean colours of the most populous branches of the picture's colour octree.
void kuvFillOctreePalette(std::span<TRGBQuad> palette, const CPixelRows& pixels);
