#pragma once

#include "imaging/storage/kuvSharedImage.h"

class TBitmap;
class TIcon;
class TkuvCustomGraphic;

/// One page of a graphic: a handle on a storage that other pages may share. Every change goes to a storage of the
/// page's own, after the graphic's format has had its say.
class TkuvGraphicPage {
public:
    /// Where `Assign` leaves the pixels.
    enum TImageLocationAfterAssign {
        laaKeepOwn,
        laaAsSource,
        laaAsSourceToo,
        laaPackedInMemory,
        laaPackedInFile,
        laaUnpacked,
        laaTiled,
        laaUnpackedChecked, ///< tiled when no bitmap that large can be had
    };

    /// Without a storage it makes an empty one.
    explicit TkuvGraphicPage(TkuvCustomGraphic& graphic, TkuvSharedImagePtr image = nullptr);
    TkuvGraphicPage(TkuvCustomGraphic& graphic, const TkuvGraphicPage& sharedWith)
        : TkuvGraphicPage(graphic, sharedWith.FImage)
    {
    }
    TkuvGraphicPage(const TkuvGraphicPage&) = delete;
    TkuvGraphicPage& operator=(const TkuvGraphicPage&) = delete;
    virtual ~TkuvGraphicPage() = default;

    /// Valid until the next operation of the page. Call `Unique` before changing it.
    TkuvSharedImage& GetImage() const { return *FImage; }
    TkuvCustomGraphic& GetGraphic() const { return FGraphic; }

    virtual void Unique();
    /// Takes a new storage with the same parameters. With `convert` it gets a blank bitmap, else it keeps the levels.
    virtual void UniqueEmpty(bool keepStrips, bool convert, bool keepTiled);
    virtual void AssignImage(TkuvSharedImagePtr image);
    /// Parameters without pixels; true when the format had to change them.
    virtual bool AssignPageParams(TkuvGraphicPage* page, bool convert);
    /// Shares the pixels when the format can store them as they are, else converts them.
    virtual void Assign(TkuvGraphicPage* page, TImageLocationAfterAssign locationAfter);
    virtual void Clear() { Assign(nullptr, laaAsSource); }
    /// Lets the format correct the parameters.
    void AdjustImage();
    virtual int64_t GetAllocatedMemorySize() const;

    /// A move against the graphic's policy turns that into `tialCustom`.
    void SetImageLocation(TkuvImageLocation location, bool forceUnique);
    /// Makes the pixels the page's own, and unpacked unless they are tiled.
    void MakeEditable();

    /// For a format's reader: describes the page and where its strips lie. The format may correct `info`, but a change
    /// of its samples is "tifeBadBitSize".
    void PrepareNew(TkuvImageInfo& info, TColorSpan palette, const TkuvImageStripsInfo& strips);
    /// For a format's writer: writes the strips, whose places are then the storage's `FileStripsInfo`.
    void WriteInternal(TStream& stream, bool bindAfter, const TkuvGraphicProgress& progress);

    /// The brush fills new area.
    virtual void ChangeExtent(uint32_t width, uint32_t height, const TBrush& brush);
    virtual void Crop(const TRect& rect, const TBrush& brush);

    virtual void ChangePalette(const TPaletteHandle& palette);
    virtual bool CanSetPixelFormat(TPixelFormat format, TkuvPhotometricInterpretation photometric);
    virtual void SetPixelFormat(TPixelFormat format) { SetPixelFormatEx(format, tpiUndefined); }
    virtual void SetPixelFormatEx(TPixelFormat format, TkuvPhotometricInterpretation photometric);
    virtual void SetPhotometricInterpretation(TkuvPhotometricInterpretation photometric);
    virtual void SwitchToPaletteHandle(int bitsPerPixel, const TPaletteHandle& palette);
    virtual void SwitchToPalette(int bitsPerPixel, TColorSpan palette);
    virtual void SwitchToAdaptivePalette(int bitsPerPixel, EkuvAdaptivePaletteType type);

    virtual void AssignBitmap(TBitmap& bitmap);
    virtual void AssignIcon(TIcon& icon);
    /// Takes a bitmap's pixels in the nearest form that the format can store.
    virtual void AssignPixels(const CDib& pixels, bool hasAlpha);

protected:
    /// Unpacks the page if need be and converts it to a description that the format has accepted.
    void ConvertTo(const TkuvImageInfo& info, const CPaletteArgument& palette = CPaletteArgument::Keep());

private:
    TkuvImageLocation LocationForConverted(TImageLocationAfterAssign after, TkuvImageLocation own,
                                           const TkuvSharedImage& source) const;
    TkuvImageLocation LocationForShared(TImageLocationAfterAssign after, TkuvImageLocation own) const;
    TkuvImageLocation UnpackedIfPossible(const TkuvSharedImage& source) const;
    CTileLayout TileLayoutFor(const TkuvSharedImage& source) const;
    void DrawConverted(TkuvGraphicPage& page, bool tiled);
    void MoveOwnStorage(TkuvImageLocation location, const TkuvGraphicProgress& progress);
    void MoveSharedStorage(TkuvImageLocation location, const TkuvGraphicProgress& progress);
    bool IsIntactInFile(const TkuvSharedImage& image) const;
    bool BreaksPolicy(TkuvImageLocation location) const;

    /// Fills `info`; gives the id of the refusal, or null.
    const char* DescribePixelFormat(TkuvImageInfo& info, TPixelFormat format,
                                    TkuvPhotometricInterpretation photometric) const;
    TkuvImageInfo DescribePalettePage(int bitsPerPixel) const;
    void TakePixels(TkuvImageInfo info, const CDib& pixels);

    TkuvCustomGraphic& FGraphic;
    TkuvSharedImagePtr FImage;
};

/// Where a policy wants a page that is now at `present`.
TkuvImageLocation kuvLocationByPolicy(TkuvAllImagesLocation policy, TkuvImageLocation present, bool isCurrent,
                                      bool isBound);
