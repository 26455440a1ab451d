#pragma once

#include "imaging/core/kuvDib.h"
#include "imaging/tiles/UniqueBoundedIntQueue.h"

class TNamedFileStream;

/// How a tiled bitmap is cut, and where its page file goes.
struct CTileLayout {
    QString PagefileDirectory;
    int TileWidth, TileHeight; ///< the width is a multiple of 8

    /// With the default tile size.
    static CTileLayout Default(const QString& pagefileDirectory);

    bool operator==(const CTileLayout&) const = default;
};

/// A picture of any size as equal top-down tiles, numbered row by row. Only the tiles used last stay in memory; the
/// others go to a private page file. A tile that is handed out is valid until another one is asked for.
class TkuvTiledBitmap {
public:
    /// Gets (sample, channel, x, y); false stops the scan.
    using TScanCallback = std::function<bool(uint32_t sample, int channel, int x, int y)>;

    TkuvTiledBitmap();
    TkuvTiledBitmap(const CTileLayout& layout, const TkuvBitmapInfo& info, int width, int height,
                    uint32_t fillValue = 0);
    ~TkuvTiledBitmap();

    /// Discards all pixels; each then has the fill value. The memory budget is read from the settings now.
    void Init(CTileLayout layout, TkuvBitmapInfo info, int width, int height, uint32_t fillValue = 0);
    void Clear();

    int GetWidth() const { return FWidth; }
    int GetHeight() const { return FHeight; }
    TRect GetBounds() const { return {0, 0, FWidth, FHeight}; }
    const TkuvBitmapInfo& GetTileInfo() const { return FTileInfo; }
    CTileLayout GetLayout() const { return {FPagefileDirectory, GetTileWidth(), GetTileHeight()}; }
    int GetTileWidth() const { return FTileInfo.GetWidth(); }
    int GetTileHeight() const { return -FTileInfo.GetHeight(); }
    int GetNumTilesX() const;
    int GetNumTilesY() const;
    int GetTileIndex(int column, int row) const { return column + row * GetNumTilesX(); }
    /// The part of the picture that the tile holds.
    TRect GetTileRect(int index) const;
    /// The tiles that meet the area, row by row.
    std::vector<int> GetTilesIn(const TRect& area) const;
    /// 0 when all may stay in memory.
    int GetMaxTilesInMemory() const { return FMaxTilesInMemory; }
    int64_t GetAllocatedMemorySize() const;

    /// For writing: the tile counts as modified.
    const TBitmapHandle& GetTileBitmap(int index);
    const TBitmapHandle& GetTileBitmap(int column, int row) { return GetTileBitmap(GetTileIndex(column, row)); }
    const CDib& GetTileBitmapReadOnly(int index);
    const CDib& GetTileBitmapReadOnly(int column, int row) { return GetTileBitmapReadOnly(GetTileIndex(column, row)); }
    bool GetIsTileModified(int index) { return Tile(index).Modified; }
    void SetIsTileModified(int index, bool modified) { Tile(index).Modified = modified; }

    void PrepareTileInMemory(int index);
    void WriteTileToPagefile(int index);
    void ReadTileFromPagefile(int index);
    /// The tile goes back to what the page file holds, or to the fill value.
    void DiscardTile(int index);

    /// The buffer holds a whole row of the picture.
    void ReadLine(int y, uint8_t* buffer);
    void WriteLine(int y, const uint8_t* buffer);
    uint32_t GetPixel(int x, int y);
    /// Tile by tile; a pixel's channel 0 is its last byte. False when the callback has stopped the scan.
    bool ScanSamples(const TScanCallback& callback, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1);
    /// Gives every tile a new colour table of the same length.
    void SetPaletteColors(TColorSpan colors);

private:
    struct CTile {
        TkuvDib Dib;           ///< empty while the tile is not in memory
        int64_t Position = -1; ///< in the page file
        bool Modified = false;
    };

    CTile& Tile(int index);
    int64_t GetTileBytes() const;
    void ChooseMemoryBudget();
    void CreateTileBitmap(int index);
    void EvictOldestTile();
    void CreatePagefile();
    template <class Copy>
    void ForEachPieceOfLine(int y, Copy copy);

    std::vector<CTile> FTiles;
    TUniqueBoundedIntQueue FTileQueue; ///< the tiles in memory, while their number is limited
    std::unique_ptr<TNamedFileStream> FPagefile;
    TkuvBitmapInfo FTileInfo;
    QString FPagefileDirectory;
    int FMaxTilesInMemory = 0, FWidth = 0, FHeight = 0;
    uint32_t FFillValue = 0;
};

/// The part of [x0, x1) × [y0, y1) that lies in the picture.
TRect kuvClipScanArea(const TRect& bounds, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1);
