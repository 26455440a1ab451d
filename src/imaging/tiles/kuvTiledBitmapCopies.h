#pragma once

#include "imaging/core/kuvProgress.h"

class TkuvTiledBitmap;

/// Each puts the source's top left corner at (x, y) of the destination, and matches colours to its palette.
void DrawBitmapOnTiledBitmap(TkuvTiledBitmap& dest, int x, int y, const CDib& source,
                             const TkuvGraphicProgress& progress = {});
void DrawTiledBitmapOnBitmap(const TBitmapHandle& dest, int x, int y, TkuvTiledBitmap& source);
void DrawTiledBitmapOnTiledBitmap(TkuvTiledBitmap& dest, int x, int y, TkuvTiledBitmap& source,
                                  const TkuvGraphicProgress& progress = {});

/// From 24 or 32 bits through `SPaletteMapper`.
void CopyRGBTiledBitmapToPalettedTiledBitmap(TkuvTiledBitmap& dest, TkuvTiledBitmap& source, bool dither,
                                             int excludedIndex, const TkuvGraphicProgress& progress = {});
/// By palette mapping where `kuvShouldMapToPalette` says so, else by drawing.
void CopyTiledBitmapToTiledBitmap(TkuvTiledBitmap& dest, TkuvTiledBitmap& source, bool dithering,
                                  const TkuvGraphicProgress& progress = {});
