/*
 * Holds a large picture as equal tiles, made on first use and, when they exceed the memory budget,
 * swapped to a temporary pagefile. Access to pixels goes through `PrepareTileInMemory`, which
 * finds the tile in memory, reads it back or creates it with the fill value. With paging on, the
 * queue holds exactly the tiles in memory, least recently used first, and its front is evicted to
 * make room. A tile is written out only if it was handed out for writing since it was last saved
 * or loaded.
 */
#include "imaging/tiles/kuvTiledBitmap.h"

#include "imaging/core/NamedFileStream.h"
#include "imaging/core/kuvErrors.h"
#include "imaging/core/kuvSettings.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Paths.h"

#include <QFile>
#include <QRandomGenerator>

namespace {

// Rounds up without adding to the length first, which could overflow: 513 pixels in tiles of 256
// give 512 / 256 + 1 = 3. A tile length of 0 gives 0 instead of a division by zero.
int CountTiles(int length, int tileLength)
{
    return tileLength > 0 && length > 0 ? (length - 1) / tileLength + 1 : 0;
}

/// Only a file that did not exist, and that others cannot read: the folder may be a shared one.
bool CreatePrivateFile(const QString& name)
{
    return QFile(name).open(QFile::WriteOnly | QFile::NewOnly, QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace

CTileLayout CTileLayout::Default(const QString& pagefileDirectory)
{
    return {pagefileDirectory, kuvTiledBitmapDefaultTileWidth, kuvTiledBitmapDefaultTileHeight};
}

TRect kuvClipScanArea(const TRect& bounds, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1)
{
    // Compared as unsigned before the conversion, so that 0xFFFFFFFF becomes the limit and not -1.
    const auto within = [](uint32_t value, int limit) { return int(std::min<uint32_t>(value, limit)); };
    return bounds.Intersected(
        {within(x0, bounds.Right), within(y0, bounds.Bottom), within(x1, bounds.Right), within(y1, bounds.Bottom)});
}

TkuvTiledBitmap::TkuvTiledBitmap() = default;

TkuvTiledBitmap::TkuvTiledBitmap(const CTileLayout& layout, const TkuvBitmapInfo& info, int width, int height,
                                 uint32_t fillValue)
{
    Init(layout, info, width, height, fillValue);
}

TkuvTiledBitmap::~TkuvTiledBitmap()
{
    Clear();
}

void TkuvTiledBitmap::Init(CTileLayout layout, TkuvBitmapInfo info, int width, int height, uint32_t fillValue)
{
    constexpr int64_t mostTiles = 1 << 24;
    // With a width divisible by 8, each tile starts on a whole byte of a line even at 1 bit per
    // pixel, as `ForEachPieceOfLine` needs.
    kuvRequire(layout.TileWidth > 0 && layout.TileWidth % 8 == 0 && layout.TileHeight != 0);
    // A layout that fails the check above leaves the old picture in place; the checks below find
    // the bitmap already empty. The layout and the description are taken by value, so clearing
    // cannot change them.
    Clear();
    kuvRequire(!layout.PagefileDirectory.isEmpty(), "tifeNoPagefileDirectory");
    kuvRequire(IsDibBitCount(info.GetBitCount()));
    // Multiplied in 64 bits, since the product of two tile counts may not fit an int.
    const int64_t count =
        int64_t(CountTiles(width, layout.TileWidth)) * CountTiles(height, std::abs(layout.TileHeight));
    if (count > mostTiles)
        kuvRaiseDibCreationError(width, height, info.GetBitCount());

    FPagefileDirectory = layout.PagefileDirectory;
    FTileInfo = std::move(info);
    FTileInfo.SetExtent(layout.TileWidth, -std::abs(layout.TileHeight));
    FWidth = width;
    FHeight = height;
    FFillValue = fillValue;
    FTiles.resize(count);
    // Comes last, because the budget is worked out from the tile size, the picture size and the
    // number of tiles set above.
    ChooseMemoryBudget();
}

/// Three rows or columns of tiles when the limits allow, so that passing over the picture reads each tile once.
void TkuvTiledBitmap::ChooseMemoryBudget()
{
    // A picture of 20 by 10 tiles asks for 3 · 20 = 60 tiles, or more if the minimum memory holds
    // more.
    const int64_t wanted =
        std::max<int64_t>(3 * std::max(GetNumTilesX(), GetNumTilesY()), kuvTiledBitmapMinMemoryLimit / GetTileBytes());
    const int64_t allowed =
        std::min<int64_t>({wanted, kuvTiledBitmapMaxMemoryLimit / GetTileBytes(), kuvTiledBitmapNumTilesLimit});
    // A budget below one tile must not turn into no limit.
    FMaxTilesInMemory = std::max<int64_t>(allowed, 1);
    // From here on 0 means no limit: the whole picture fits, no tile is evicted and the queue
    // stays unused.
    if (FMaxTilesInMemory >= std::ssize(FTiles))
        FMaxTilesInMemory = 0;
    else
        FTileQueue.Init(FTiles.size());
}

void TkuvTiledBitmap::Clear()
{
    FTileInfo.Clear();
    FMaxTilesInMemory = FWidth = FHeight = FFillValue = 0;
    FPagefileDirectory.clear();
    FTileQueue.Clear();
    FTiles = {};
    if (FPagefile) {
        // The name is needed after the stream is gone, and the stream is closed first because some
        // systems refuse to delete an open file.
        const QString name = FPagefile->GetFileName();
        FPagefile.reset();
        DeleteFile(name);
    }
}

int TkuvTiledBitmap::GetNumTilesX() const
{
    return CountTiles(FWidth, GetTileWidth());
}

int TkuvTiledBitmap::GetNumTilesY() const
{
    return CountTiles(FHeight, GetTileHeight());
}

// Tiles at the right and bottom edges are allocated in full too, so this one size serves every
// tile in memory and every slot in the pagefile.
int64_t TkuvTiledBitmap::GetTileBytes() const
{
    return GetDibRowSize(GetTileWidth(), FTileInfo.GetBitCount()) * GetTileHeight();
}

TRect TkuvTiledBitmap::GetTileRect(int index) const
{
    // Tiles are numbered row by row: with 5 in a row, index 7 is column 2 of row 1. The rectangle
    // is then cut at the picture's edge, unlike the tile's bitmap.
    const int left = index % GetNumTilesX() * GetTileWidth(), top = index / GetNumTilesX() * GetTileHeight();
    return {left, top, left + std::min(GetTileWidth(), FWidth - left), top + std::min(GetTileHeight(), FHeight - top)};
}

std::vector<int> TkuvTiledBitmap::GetTilesIn(const TRect& area) const
{
    const TRect inside = area.Intersected(GetBounds());
    std::vector<int> indices;
    // Counting the tiles up to the exclusive end gives the row to stop at: with a tile height of
    // 256, rows 250 to 260 touch tiles 0 and 1, while an end of 256 stops after tile 0.
    if (!inside.IsEmpty())
        for (int row = inside.Top / GetTileHeight(); row < CountTiles(inside.Bottom, GetTileHeight()); ++row)
            for (int column = inside.Left / GetTileWidth(); column < CountTiles(inside.Right, GetTileWidth()); ++column)
                indices.push_back(GetTileIndex(column, row));
    return indices;
}

// An estimate from fixed sizes per entry, in which only tiles that have a bitmap count their
// pixels.
int64_t TkuvTiledBitmap::GetAllocatedMemorySize() const
{
    const int64_t count = FTiles.size();
    const int64_t inMemory =
        std::count_if(FTiles.begin(), FTiles.end(), [](const CTile& tile) { return !tile.Dib.IsEmpty(); });
    const int64_t description = FTileInfo.IsEmpty() ? 0 : 40 + 4 * FTileInfo.CountPaletteColors();
    const int64_t tables = 8 * count + (count + 7) / 8 + 8 * count;
    return description + tables + inMemory * GetTileBytes() + 4 * FTileQueue.GetBound() + 12 * FTileQueue.GetCount();
}

TkuvTiledBitmap::CTile& TkuvTiledBitmap::Tile(int index)
{
    kuvRequire(index >= 0 && index < std::ssize(FTiles));
    return FTiles[index];
}

const TBitmapHandle& TkuvTiledBitmap::GetTileBitmap(int index)
{
    PrepareTileInMemory(index);
    // Later writes through the handle cannot be noticed, so the tile counts as modified as soon as
    // it is given out. The reference points into the tile's own entry, which eviction clears; a
    // caller that touches other tiles meanwhile should hold a copy of the handle.
    FTiles[index].Modified = true;
    return FTiles[index].Dib.GetHandle();
}

const CDib& TkuvTiledBitmap::GetTileBitmapReadOnly(int index)
{
    PrepareTileInMemory(index);
    return FTiles[index].Dib.GetBitmapObject();
}

void TkuvTiledBitmap::PrepareTileInMemory(int index)
{
    CTile& tile = Tile(index);
    const bool paging = FMaxTilesInMemory > 0;
    if (!tile.Dib.IsEmpty()) {
        // Each use moves the tile to the back, which makes the front the least recently used.
        if (paging)
            FTileQueue.MoveValueToEnd(index);
        return;
    }
    if (tile.Position >= 0)
        ReadTileFromPagefile(index);
    else
        CreateTileBitmap(index);
}

void TkuvTiledBitmap::CreateTileBitmap(int index)
{
    // Room is made before the new bitmap exists, so the budget is not exceeded even for a moment.
    if (FMaxTilesInMemory > 0 && FTileQueue.GetCount() >= FMaxTilesInMemory)
        EvictOldestTile();
    CTile& tile = FTiles[index];
    tile.Dib.Create(FTileInfo);
    // Queued only once the bitmap exists; if creation throws, the tile is neither in memory nor in
    // the queue.
    if (FMaxTilesInMemory > 0)
        FTileQueue.Push(index);
    // A tile with a place in the pagefile is about to be overwritten by its saved pixels, so
    // filling it would be wasted.
    if (CDib& dib = tile.Dib.GetBitmapObject(); FFillValue != 0 && tile.Position < 0)
        dib.Fill(dib.GetBounds(), FFillValue);
}

void TkuvTiledBitmap::EvictOldestTile()
{
    const int oldest = FTileQueue.Front();
    // An unmodified tile can be dropped: its saved copy still holds, or it was never saved and can
    // be created again with the same fill. If the write throws, the tile stays in memory and in
    // the queue.
    if (FTiles[oldest].Modified)
        WriteTileToPagefile(oldest);
    DiscardTile(oldest);
}

void TkuvTiledBitmap::DiscardTile(int index)
{
    CTile& tile = Tile(index);
    // The queue raises for a value it does not hold, so this runs only for a tile that is in
    // memory under paging. `Position` survives, so that the tile can be read back.
    if (FMaxTilesInMemory > 0 && !tile.Dib.IsEmpty())
        FTileQueue.ExcludeValue(index);
    tile.Dib.Clear();
    tile.Modified = false;
}

// Runs at the first write of a tile, so a picture that fits in memory makes no file. A random name
// that is already taken fails to open as new, and another is tried.
void TkuvTiledBitmap::CreatePagefile()
{
    constexpr int attempts = 1024;
    const QString stem = IncludeTrailingPathDelimiter(FPagefileDirectory) + "tiled_bitmap_";
    for (int i = 0; i < attempts && !FPagefile; ++i)
        if (const QString name = stem + IntToHex(QRandomGenerator::global()->generate(), 8) + ".tmp";
            CreatePrivateFile(name))
            FPagefile = std::make_unique<TNamedFileStream>(name, fmOpenReadWrite);
    kuvRequire(FPagefile != nullptr, "Can't create pagefile");
}

void TkuvTiledBitmap::WriteTileToPagefile(int index)
{
    CTile& tile = Tile(index);
    if (!FPagefile)
        CreatePagefile();
    kuvRequire(!tile.Dib.IsEmpty(), "Tile is not in memory");
    // A tile keeps its first slot for good and new ones go to the end, so the third tile to be
    // saved normally starts at 2 · `GetTileBytes()`.
    const int64_t position = tile.Position >= 0 ? tile.Position : FPagefile->GetSize();
    FPagefile->SetPosition(position);
    FPagefile->WriteBuffer(tile.Dib.GetBitmapObject().GetBits(), GetTileBytes());
    // Recorded only after the write succeeds; a failed first write leaves the tile marked as
    // unsaved and modified.
    tile.Position = position;
    tile.Modified = false;
}

void TkuvTiledBitmap::ReadTileFromPagefile(int index)
{
    CTile& tile = Tile(index);
    kuvRequire(FPagefile != nullptr, "Pagefile does not exist");
    kuvRequire(tile.Position >= 0, "Tile has not been written to pagefile");
    if (tile.Dib.IsEmpty())
        CreateTileBitmap(index);
    try {
        // Set only now, because creating the bitmap may evict another tile, whose write moves the
        // position in the same file.
        FPagefile->SetPosition(tile.Position);
        FPagefile->ReadBuffer(tile.Dib.GetBitmapObject().GetBits(), GetTileBytes());
    } catch (...) {
        // Half a tile must not pass for the whole at the next use.
        DiscardTile(index);
        throw;
    }
    tile.Modified = false;
}

/// Calls `copy(tile, row in the tile, offset in the line, byte count)`.
template <class Copy>
void TkuvTiledBitmap::ForEachPieceOfLine(int y, Copy copy)
{
    kuvRequire(y >= 0 && y < FHeight);
    const int64_t bitCount = FTileInfo.GetBitCount();
    for (const int index : GetTilesIn({0, y, FWidth, y + 1})) {
        const TRect tile = GetTileRect(index);
        // At 1 bit per pixel, a last tile starting at pixel 256 and 10 pixels wide begins at byte
        // 32 and takes (10 + 7) / 8 = 2 bytes.
        copy(index, y - tile.Top, tile.Left * bitCount / 8, (tile.Width() * bitCount + 7) / 8);
    }
}

// The buffer holds one packed line without padding, (width · bit count + 7) / 8 bytes. Reading may
// evict other tiles, but each piece is copied before the next tile is prepared.
void TkuvTiledBitmap::ReadLine(int y, uint8_t* buffer)
{
    ForEachPieceOfLine(y, [&](int index, int row, int64_t offset, int64_t count) {
        std::memcpy(buffer + offset, GetTileBitmapReadOnly(index).Row(row), count);
    });
}

void TkuvTiledBitmap::WriteLine(int y, const uint8_t* buffer)
{
    ForEachPieceOfLine(y, [&](int index, int row, int64_t offset, int64_t count) {
        std::memcpy(GetTileBitmap(index)->Row(row), buffer + offset, count);
    });
}

uint32_t TkuvTiledBitmap::GetPixel(int x, int y)
{
    kuvRequire(GetBounds().Contains({x, y}));
    const CDib& tile = GetTileBitmapReadOnly(x / GetTileWidth(), y / GetTileHeight());
    return ReadDibSample(tile.Row(y % GetTileHeight()), x % GetTileWidth(), tile.GetBitCount());
}

bool TkuvTiledBitmap::ScanSamples(const TScanCallback& callback, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1)
{
    const TRect area = kuvClipScanArea(GetBounds(), x0, y0, x1, y1);
    // A 24-bit pixel gives three samples of 8 bits, a 1-bit pixel one sample of 1 bit. Channels
    // run from the last byte of a pixel to the first: for the third pixel of a 24-bit tile,
    // channel 0 is byte 8 and channel 2 is byte 6.
    const int samples = (FTileInfo.GetBitCount() + 7) / 8, bits = std::min(FTileInfo.GetBitCount(), 8);
    // Samples come tile by tile, not in whole picture lines, so that each tile is loaded once; the
    // first false from the callback ends the scan.
    for (const int index : GetTilesIn(area)) {
        PrepareTileInMemory(index);
        // Held, because the callback may use the bitmap and so evict the tile.
        const TBitmapHandle dib = FTiles[index].Dib.GetHandle();
        const TRect tile = GetTileRect(index), part = tile.Intersected(area);
        for (int y = part.Top; y < part.Bottom; ++y)
            for (int x = part.Left; x < part.Right; ++x)
                for (int channel = 0; channel < samples; ++channel)
                    if (!callback(
                            ReadDibSample(dib->Row(y - tile.Top), (x - tile.Left + 1) * samples - 1 - channel, bits),
                            channel, x, y))
                        return false;
    }
    return true;
}

void TkuvTiledBitmap::SetPaletteColors(TColorSpan colors)
{
    kuvRequire(std::ssize(colors) == FTileInfo.CountPaletteColors());
    // Tiles created or read back later take their colours from here. Those in memory have tables
    // of their own, updated below, and the pagefile holds pixels only, so no tile becomes
    // modified.
    std::copy(colors.begin(), colors.end(), FTileInfo.GetPalColors().begin());
    for (CTile& tile : FTiles)
        if (!tile.Dib.IsEmpty())
            UpdateDibColorTable(tile.Dib.GetBitmapObject(), colors, 0);
}
