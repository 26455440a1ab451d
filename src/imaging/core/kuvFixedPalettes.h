#pragma once

#include "platform/graphics/ColorTable.h"

/// The first picks a table of 2, 16, 64 or 256 colours by the size asked for; the others exist only with 256.
enum Ekuv8bitColorPaletteType { cptBySize, cptStandard, cptSystemAndCube, cptCubeAndTints };

/// Writes 1 to 256 entries of four or three bytes; those that the table lacks are zeros.
void kuvFillColorPalette(void* entries, int count, Ekuv8bitColorPaletteType type = cptBySize,
                         bool swapRedAndBlue = false, bool fourByteEntries = true);

/// A linear ramp. A single entry is black.
void kuvFillGradientPalette(std::span<TRGBQuad> entries, TColor from, TColor to);
TPaletteHandle kuvCreateGradientPalette(int count, TColor from, TColor to);

/// Fills the entries after the first `count` with the darkest of those.
void kuvExpandPalette(std::span<TRGBQuad> entries, int count);
