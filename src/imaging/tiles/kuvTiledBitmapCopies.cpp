/*
 * Draws or converts pictures between plain and tiled bitmaps, fetching tiles one after another so
 * that the pictures need not fit in memory. Drawing picks the tiles that meet an area and shifts
 * coordinates between picture and tile. Tiled-to-tiled drawing nests the two drawing paths: each
 * destination tile serves as a plain bitmap on which the source's tiles are drawn. Palette
 * conversion instead walks whole picture rows from the top, because the mapper is fed line after
 * line.
 */
#include "imaging/tiles/kuvTiledBitmapCopies.h"

#include "Common/localization/Localization.h"
#include "imaging/core/kuvErrors.h"
#include "imaging/core/kuvSettings.h"
#include "imaging/palettes/kuvPaletteMapper.h"
#include "imaging/tiles/kuvTiledBitmap.h"
#include "platform/graphics/DeviceContext.h"

namespace {

/// Calls `draw(tile, x, y)` for the tiles under the area, with the area's corner as each tile sees it.
template <class Draw>
void DrawOnTiles(TkuvTiledBitmap& dest, const TRect& area, const TkuvGraphicProgress& progress, const char* message,
                 Draw draw)
{
    const std::vector<int> tiles = dest.GetTilesIn(area);
    TkuvGraphicProgressCounter counter(progress, tiles.size(), Localize(message));
    for (const int index : tiles) {
        counter.Advance();
        const TRect tile = dest.GetTileRect(index);
        // The shift is negative for tiles that begin right of or below the area's corner: with the
        // area at x = 300, a tile starting at 256 gets 44 and one starting at 512 gets -212. The
        // tile also counts as modified from here on.
        draw(dest.GetTileBitmap(index), area.Left - tile.Left, area.Top - tile.Top);
    }
    counter.Advance();
}

} // namespace

void DrawBitmapOnTiledBitmap(TkuvTiledBitmap& dest, int x, int y, const CDib& source,
                             const TkuvGraphicProgress& progress)
{
    DrawOnTiles(dest, source.GetBounds().Moved(x, y), progress, "Drawing bitmap on tiled bitmap",
                [&](const TBitmapHandle& tile, int left, int top) {
                    BlitDib(tile, {left, top}, source);
                });
}

void DrawTiledBitmapOnBitmap(const TBitmapHandle& dest, int x, int y, TkuvTiledBitmap& source)
{
    CDibContext context(dest);
    // The destination's bounds are moved into the source's coordinates to choose the tiles; each
    // tile's rectangle is then moved the opposite way for drawing.
    for (const int index : source.GetTilesIn(dest->GetBounds().Moved(-x, -y))) {
        const TRect tile = source.GetTileRect(index);
        context.Transfer({.Dest = tile.Moved(x, y),
                          .Source = &source.GetTileBitmapReadOnly(index),
                          .SourceRect = {0, 0, tile.Width(), tile.Height()}});
    }
}

void DrawTiledBitmapOnTiledBitmap(TkuvTiledBitmap& dest, int x, int y, TkuvTiledBitmap& source,
                                  const TkuvGraphicProgress& progress)
{
    // A tile is valid only until its bitmap hands out another one, so with a single bitmap the
    // fetching of source tiles could invalidate the destination tile being drawn on.
    kuvRequire(&dest != &source);
    DrawOnTiles(
        dest, source.GetBounds().Moved(x, y), progress, "Drawing tiled bitmap on tiled bitmap",
        [&](const TBitmapHandle& tile, int left, int top) { DrawTiledBitmapOnBitmap(tile, left, top, source); });
}

void CopyRGBTiledBitmapToPalettedTiledBitmap(TkuvTiledBitmap& dest, TkuvTiledBitmap& source, bool dither,
                                             int excludedIndex, const TkuvGraphicProgress& progress)
{
    const int destBits = dest.GetTileInfo().GetBitCount(), sourceBits = source.GetTileInfo().GetBitCount();
    kuvRequire(destBits <= 8 && sourceBits >= 24);
    std::vector<uint8_t> destRow(GetDibRowSize(dest.GetWidth(), destBits)),
        sourceRow(GetDibRowSize(source.GetWidth(), sourceBits));
    SPaletteMapper mapper(dest.GetWidth(), dest.GetHeight(), destBits, source.GetWidth(), sourceBits == 32,
                          {dest.GetTileInfo().GetPalColors(), dither, excludedIndex});
    // Rows of the destination below a shorter source keep their pixels.
    const int rows = std::min(dest.GetHeight(), source.GetHeight());
    TkuvGraphicProgressCounter counter(progress, rows, Localize("Mapping tiled bitmap to palette"));
    for (int y = 0; y < rows; ++y) {
        counter.Advance();
        // WriteLine stores a full row, so when the source is narrower the pixels to its right must
        // be loaded first; otherwise they would be overwritten with leftovers in the buffer.
        if (dest.GetWidth() > source.GetWidth())
            dest.ReadLine(y, destRow.data());
        source.ReadLine(y, sourceRow.data());
        mapper.ProcessNextLine(destRow.data(), sourceRow.data());
        dest.WriteLine(y, destRow.data());
    }
    counter.Advance();
}

void CopyTiledBitmapToTiledBitmap(TkuvTiledBitmap& dest, TkuvTiledBitmap& source, bool dithering,
                                  const TkuvGraphicProgress& progress)
{
    // The parameter only helps to choose the route; whether the mapper dithers is decided by the
    // global setting.
    if (kuvShouldMapToPalette(dest.GetTileInfo().GetBitCount(), source.GetTileInfo().GetBitCount(), dithering))
        CopyRGBTiledBitmapToPalettedTiledBitmap(dest, source, kuvTIFFMapToPaletteWithDithering, -1, progress);
    else
        DrawTiledBitmapOnTiledBitmap(dest, 0, 0, source, progress);
}
