#pragma once

#include "platform/graphics/Canvas.h"
#include "platform/graphics/Graphic.h"

#include <QImage>

using TSamples = std::vector<uint32_t>;

/// Random pixels, the same for the same arguments; up to 8 bits with a palette of distinct colours.
TBitmapHandle NoiseDib(int width, int height, int bitCount);
/// Raw values, row by row; up to 8 bits with the standard palette.
TBitmapHandle DibOf(int width, int bitCount, const TSamples& samples, bool topDown = true);
TBitmapHandle FilledDib(int width, int height, int bitCount, uint32_t sample, bool topDown = true);

/// Raw values, row by row from the top.
TSamples SamplesOf(const CDib& dib);
/// What the pixels show, as 0xRRGGBB.
TSamples ColorsOf(const CDib& dib);
TSamples ColorsOf(const QImage& image);

/// The graphic over the whole of a new 24-bit bitmap of that colour, at its own size unless another is given.
TBitmapHandle Drawn(TGraphic& graphic, TColor ground = clWhite, QSize size = {});
