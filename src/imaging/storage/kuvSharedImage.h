#pragma once

#include "imaging/core/kuvBitmapInfo.h"
#include "imaging/palettes/kuvAdaptivePaletteUtils.h"
#include "imaging/storage/kuvPackedImageData.h"
#include "imaging/tiles/kuvTiledBitmap.h"
#include "platform/graphics/Brush.h"

class TkuvSharedImage;
using TkuvSharedImagePtr = std::shared_ptr<TkuvSharedImage>;

/// How `TkuvSharedImage::AssignParams` goes about it.
struct CParamsOptions {
    bool CreateBitmap = false; ///< a storage without pixels gets some
    /// Without colours, true-colour pixels that need a palette get an adaptive one.
    CPaletteArgument Palette = CPaletteArgument::Keep();
    CGrayColors Gray = {};
    TBrush Brush = {};    ///< for new area
    bool Lenient = false; ///< the palette may be short or missing
    TkuvGraphicProgress Progress = {};
};

/// A piece of a page, unpacked.
struct CPixelBlock {
    TBitmapHandle Pixels; ///< not to be changed
    TPoint Origin;
    int Index, Count; ///< among the blocks of this walk

    TRect GetRect() const { return Pixels->GetBounds().Moved(Origin.X, Origin.Y); }
};

/// The pixels and parameters of one page. Pages share it, and take a copy before they change it. The pixels are in one
/// place at most: a top-down bitmap, strips in memory or in a file, or a tiled bitmap. A move or conversion that fails
/// leaves them where and as they were.
class TkuvSharedImage : public std::enable_shared_from_this<TkuvSharedImage> {
public:
    TkuvSharedImage();

    void Clear();
    bool IsShared() const { return weak_from_this().use_count() > 1; }
    /// Itself, or a copy when it is shared.
    TkuvSharedImagePtr GetUnique();
    void DuplicateImage(TkuvSharedImage& source);

    bool IsEmpty() const { return !HasPixels() || GetImageInfo().GetBounds().IsEmpty(); }
    /// Whether it has parameters and pixels.
    bool IsValid() const { return FValid && HasPixels(); }
    /// While a portion is read or written, nothing else may use the strips.
    bool IsLocked() const { return FLockCount > 0; }
    const TkuvImageInfo& GetImageInfo() const { return PackedData.ImageInfo; }
    int GetWidth() const { return GetImageInfo().Width; }
    int GetHeight() const { return GetImageInfo().Height; }
    TPixelFormat GetPixelFormat() const { return GetImageInfo().GetPixelFormat(); }
    int64_t GetUnpackedRowSize() const { return GetDibRowSize(GetImageInfo().Width, GetImageInfo().GetScreenBPP()); }
    const TkuvBitmapInfo& GetBitmapInfo() const { return FBitmapInfo; }

    // Parameters

    /// Converts the pixels that are there. Packed ones refuse any change with "tifeCantChangePacked".
    void AssignParams(const TkuvImageInfo& info, const CParamsOptions& options);
    /// The source's description and colour table.
    void AssignParams(const TkuvSharedImage& source, bool createBitmap);
    /// The pixels stay at the top left.
    void ChangeExtent(uint32_t width, uint32_t height, const CGrayColors& gray, const TBrush& brush = {});
    void SetCompression(TkuvTIFFCompression compression);

    // Locations

    TkuvImageLocation GetImageLocation() const;
    bool IsPacked() const { return PackedData.HasStream(); }
    void SwitchToUnpacked();
    void SwitchToTiledBitmap(const CTileLayout& layout, const TkuvGraphicProgress& progress = {});
    void SwitchToPackedMemory(const TkuvGraphicProgress& progress = {});
    /// These two give up the pixels for the strips that `FileStripsInfo` locates.
    void SwitchToPackedMemoryFromFile(const QString& fileName);
    void SwitchToFile(const QString& fileName);
    /// Decodes the strips, or copies them into memory; the stream stays the caller's.
    void LoadDataFromStream(TStream& stream, const TkuvImageStripsInfo& strips, bool unpack);
    /// Copies the pixels of a storage with the same parameters. Tiles are cut as this storage's are, if it has any.
    void LoadDataFromImage(TkuvSharedImage& source, TkuvImageLocation location);
    /// Writes the strips at the stream's position and tells where they went. Packed ones are copied unless `reEncode`.
    /// Pixels that were L*a*b* or CMYK JPEG are RGB by now, so encoding them changes the description to say so.
    TkuvImageStripsInfo SaveDataToStream(TStream& stream, bool reEncode, const TkuvGraphicProgress& progress = {});

    // Pixels

    /// Null unless the pixels are there.
    const TBitmapHandle& GetDib() const { return FDib; }
    TkuvTiledBitmap* GetTiledBitmap() const { return FTiledBitmap.get(); }
    bool HandleAllocated() const { return FDib != nullptr; }
    /// Both refuse packed and tiled pixels with "tifeCantChangePacked". Row 0 is the top row.
    const TBitmapHandle& GetHandle() const;
    uint8_t* GetScanLine(int row);
    /// Gives the storage a new bitmap: of zeros, or filled with the brush.
    void DIBitmapPrepareEmpty();
    void PrepareEmptyBitmapHandle(const TBrush& brush = {});
    /// Copies a bitmap to the top left of this one; the brush fills what it does not cover.
    void DrawBitmapHandle(const CDib& source, const TBrush& brush = {});

    /// Unpacks the portions that meet the area, joined into blocks of bounded size, from the top down. With
    /// `onlyNeededRows`, and always for huge portions, the blocks reach at most two rows beyond the area.
    void ForEachBlock(const TRect& area, const std::function<void(const CPixelBlock&)>& handler,
                      bool onlyNeededRows = false);
    /// A storage of the same kind that holds just this bitmap.
    TkuvSharedImagePtr CreateUnpackedImage(TBitmapHandle pixels) const;
    /// The operations of `TkuvPackedImageData`, with the storage locked.
    void DIBitmapOperPortion(int portion, EDIBPortionOperations operation, uint8_t* rows, int rowLimit,
                             const TkuvGraphicProgress& progress = {});
    void DIBitmapOperPortionEx(int portion, EDIBPortionOperations operation, uint8_t* rows, ptrdiff_t rowStep,
                               int firstRow, int endRow, const TkuvGraphicProgress& progress = {});

    /// The index is -1 above 8 bits. Both are false outside the page and for samples that cannot be told.
    bool GetPointInfo(TColor& color, int& index, int x, int y);
    /// Up to four values: those of the file when packed, else the index or red, green and blue.
    bool GetPointInfoEx(uint32_t* values, int x, int y);
    /// The samples of [x0, x1) × [y0, y1); false when the callback has stopped the scan or there can be none.
    bool ScanSamples(const TkuvScanCallback& callback, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1);

    // Colours

    TColorSpan GetPaletteColors() const { return FBitmapInfo.GetPalColors(); }
    /// Returns how many entries from `index` on were copied.
    int GetPaletteColors(int index, std::span<TRGBQuad> dest) const;
    int CountPaletteColors() const { return FBitmapInfo.CountPaletteColors(); }
    TColor GetPalColorByIndex(int index) const { return FBitmapInfo.GetPalColorByIndex(index); }
    int GetPalIndexByColor(TColor color) const { return FBitmapInfo.GetPalIndexByColor(color); }
    TPaletteHandle GetPaletteHndl() const { return FBitmapInfo.CreatePaletteHandle(); }
    /// These replace entries and leave the indices; the second makes the whole table a ramp.
    void SetPaletteColors(int index, TColorSpan colors);
    void SetPaletteColors(const CGrayColors& gray);
    /// These convert the pixels to the new colours; without a handle, to the default ones.
    void ChangePalette(TColorSpan colors);
    void ChangePalette(const TPaletteHandle& palette, const CGrayColors& gray);
    /// False unless the pixels are true colour, and unpacked or tiled.
    bool FillAdaptivePalette(EkuvAdaptivePaletteType type, std::span<TRGBQuad> palette,
                             const TkuvGraphicProgress& progress = {});

    /// Levels that apply whenever the strips are decoded.
    bool CanSetMinMaxLevelsInfo(const TkuvMinMaxLevelsInfo& levels) const;
    void SetMinMaxLevelsInfo(const TkuvMinMaxLevelsInfo& levels);
    /// Levels that change the unpacked or tiled pixels, or the palette, for good.
    void ApplyMinMaxLevelsInfo(const TkuvMinMaxLevelsInfo& levels);
    void ApplyMinMaxLevelsInfoToPalette(const TkuvMinMaxLevelsInfo& levels);

    /// Describes the page wherever its pixels are.
    TkuvPackedImageData PackedData;
    /// Where the strips lie in the file that the page was read from or written to.
    TkuvImageStripsInfo FileStripsInfo;
    /// Changed since then.
    bool Modified = false;

private:
    class CLock;

    bool HasPixels() const;
    void SetPixels(TBitmapHandle dib);
    void SetPixels(std::unique_ptr<TkuvTiledBitmap> tiles);
    void SetPixels(TkuvPackedImageData packed);
    void RequireBitmapInfo();
    TBitmapHandle CreateEmptyDib();
    TBitmapHandle CopyAsDib(TkuvSharedImage& source);
    std::unique_ptr<TkuvTiledBitmap> CopyAsTiles(TkuvSharedImage& source, const CTileLayout& layout,
                                                 const TkuvGraphicProgress& progress);
    TkuvPackedImageData CopyAsStrips(TkuvSharedImage& source, const TkuvGraphicProgress& progress);
    void Encode(TkuvPackedImageData& target, const TkuvGraphicProgress& progress);
    TBitmapHandle UnpackArea(const TRect& area);

    bool ChangesPixels(const TkuvImageInfo& info, const CPaletteArgument& palette) const;
    TkuvBitmapInfo MakeBitmapInfo(const TkuvImageInfo& info, const CParamsOptions& options);
    void ConvertPixels(const TkuvImageInfo& info, const TkuvBitmapInfo& bitmapInfo, const CParamsOptions& options);
    void UpdatePaletteColors();
    /// Calls `visit(bitmap, size in use)` for the bitmap or for every tile.
    void ForEachBitmap(const std::function<void(CDib&, const TRect&)>& visit);
    std::optional<uint32_t> ReadPixel(int x, int y);

    TBitmapHandle FDib;
    std::unique_ptr<TkuvTiledBitmap> FTiledBitmap;
    TkuvBitmapInfo FBitmapInfo;
    bool FValid = false;
    int FLockCount = 0;
};

/// One portion of a packed page as a storage of the size of a strip; null when the page is not packed.
TkuvSharedImagePtr CreateUnpackedPortionImage(TkuvSharedImage& image, int portion, const CGrayColors& gray);

/// Copies to the top left, matching colours as the settings say; the brush fills what the source does not cover.
void CopyBitmap(const TBitmapHandle& dest, const CDib& source, const TBrush& brush,
                const TkuvGraphicProgress& progress = {});
