#pragma once

#include "imaging/graphic/kuvGraphic.h"
#include "imaging/graphic/kuvGraphicPage.h"

class TClipboard;
class TMetafile;

/// The base of the file formats: everything but the holding of pages, and the reading and writing of the format itself.
class TkuvCustomGraphic : public TkuvGraphic {
public:
    static const TGraphicClass Class;

    TkuvCustomGraphic();
    ~TkuvCustomGraphic() override;

    // Pages

    virtual TkuvGraphicPage* GetPages(int index) const = 0;
    /// These two are null without an active page.
    virtual const TkuvGraphicPage* GetActivePageC() const = 0;
    TkuvSharedImage* GetActiveImage() const;
    virtual TkuvGraphicPage* GetActivePage() { return const_cast<TkuvGraphicPage*>(GetActivePageC()); }
    virtual void ForceAnyPageExist() = 0;
    /// Changes a description into one that the format can store; true when it changed anything.
    virtual bool AdjustImageInfo(TkuvImageInfo& info) = 0;

    bool GetEmpty() const override;
    virtual bool IsAllValid() const;
    virtual int64_t GetAllocatedMemorySize() const;

    // Where the pixels are

    TkuvImageLocation GetImageLocation() const override;
    void SetImageLocation(TkuvImageLocation location) override;
    TkuvAllImagesLocation GetAllImagesLocation() const override { return FAllImagesLocation; }
    void SetAllImagesLocation(TkuvAllImagesLocation policy) override;
    bool GetBindToFile() const override { return FBindToFile; }
    void SetBindToFile(bool value) override;
    bool IsBindedToFile() const override { return FBindToFile && !FImageFileName.isEmpty(); }
    /// Moves a page to where the policy wants it; a modified page is never packed by this.
    virtual void AutoAdjustImageLocation(int index);
    bool GetImageModified() const override;

    // Files and streams

    void LoadFromFile(const QString& fileName) override;
    void SaveToFile(const QString& fileName) override;
    /// The stream must be at its start.
    void LoadFromStream(TStream& stream) override;
    void LoadFromStreamEx(TStream& stream, int64_t size) override;
    void SaveToStream(TStream& stream) override;
    /// A block with the graphic's attributes and, unless it is bound to a file, its file form. Reading takes a plain
    /// file form too.
    void ReadData(TStream& stream) override;
    void WriteData(TStream& stream) override;
    void Clear(const QString& imageFileName) override;
    void NewImage(const QString& imageFileName) override;

    /// Formats that can change these override them.
    void SetCompression(TkuvTIFFCompression compression) override;
    int GetCompressionQuality() const override { return 0; }
    void SetCompressionQuality(int quality) override;
    bool GetIsDataEncrypted() const override { return false; }
    void SetIsDataEncrypted(bool) override {}

    // Size, colours and pixels

    int GetWidth() const override { return GetSide(&TkuvImageInfo::Width); }
    int GetHeight() const override { return GetSide(&TkuvImageInfo::Height); }
    /// New area takes the canvas's brush. With `AutoChooseImage` every page changes in proportion.
    void SetWidth(int width) override { SetSide(&TkuvImageInfo::Width, width); }
    void SetHeight(int height) override { SetSide(&TkuvImageInfo::Height, height); }

    TPixelFormat GetPixelFormat() const override;
    void SetPixelFormat(TPixelFormat format) override { SetPixelFormatEx(format, tpiUndefined); }
    TkuvPhotometricInterpretation GetPhotometricInterpretation() const override;
    void SetPhotometricInterpretation(TkuvPhotometricInterpretation photometric) override;
    void SetPixelFormatEx(TPixelFormat format, TkuvPhotometricInterpretation photometric) override;
    bool CanSetPixelFormatEx(TPixelFormat format, TkuvPhotometricInterpretation photometric) override;
    bool SetClosestPixelFormatEx(TPixelFormat format, TkuvPhotometricInterpretation photometric) override;
    bool GetHasAlphaChannel() const override;

    TPaletteHandle GetPalette() override;
    /// Converts the pixels to the new colours.
    void SetPalette(TPaletteHandle palette) override;
    void SwitchToPaletteHandle(int bitsPerPixel, const TPaletteHandle& palette) override;
    void SwitchToPalette(int bitsPerPixel, TColorSpan palette) override;
    virtual void SwitchToAdaptivePalette(int bitsPerPixel, EkuvAdaptivePaletteType type);

    TColor GetGrayscaleOverride(int index) const override;
    void SetGrayscaleOverride(int index, TColor color) override;
    CGrayColors GetGrayColors() const { return {GetGrayscaleOverride(0), GetGrayscaleOverride(1)}; }
    int GetTransparentColorIndex() const override { return FTransparentColorIndex; }
    void SetTransparentColorIndex(int index) override { FTransparentColorIndex = index; }
    TColor GetTransparentColor() const override;

    /// Set levels apply whenever a packed page is decoded; applied ones change an unpacked or tiled page for good.
    virtual TkuvMinMaxLevelsInfo GetMinMaxLevelsInfo() const;
    virtual void SetMinMaxLevelsInfo(const TkuvMinMaxLevelsInfo& levels);
    void SetMinMaxLevelsInfo(int samplesPerPixel, const uint32_t* minimums, const uint32_t* maximums,
                             const float* gammas) override;
    virtual void ApplyMinMaxLevelsInfo(const TkuvMinMaxLevelsInfo& levels);

    /// As those of `TkuvSharedImage`, in the coordinates of `GetWidth` and `GetHeight`.
    bool GetPointInfo(TColor& color, int& index, int x, int y);
    bool GetPointInfoEx(uint32_t* values, int x, int y);
    bool ScanSamples(const TkuvScanCallback& callback, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1);

    TCanvas& GetCanvas() override;
    uint8_t* GetScanLine(int row) override;
    TBitmapHandle GetHandle() override;
    /// Points the canvas at the active page's bitmap, or at none.
    void UpdateActiveImage();

    // Exchange

    void Assign(TGraphic* source) override;
    void Assign(const TClipboard& clipboard);
    /// Serves only a `TBitmap`.
    void AssignTo(TGraphic& dest) override;
    /// A header, its colour table and the pixels.
    virtual void AssignDIB(QByteArrayView packedDib);
    virtual void AssignBitmapHandle(const TBitmapHandle& dib, const TPaletteHandle& palette);
    virtual void AssignBitmap(TBitmap& bitmap);
    virtual void AssignIcon(TIcon& icon);
    virtual void AssignMetafile(TMetafile& metafile);
    virtual void AssignGraphic(TkuvCustomGraphic& graphic);
    virtual void AssignClipboard(const TClipboard& clipboard);
    void LoadFromClipboardFormat(const CClipboardData& data) override;
    CClipboardData SaveToClipboardFormat() override;

    // Drawing. Only the portions that show are unpacked, and a rectangle may be mirrored.

    void Draw(TCanvas& canvas, const TRect& rect) override;
    virtual void DrawImage(TCanvas& canvas, int pageIndex, const TRect& rect);
    void DrawOnDC(CDeviceContext& context, const TRect& rect, TkuvDIBOrientation dib_orientation = edoUnknown,
                  double gamma = 1, bool dest_has_alpha_channel = false) override;
    /// With `AutoChooseImage`, makes the smallest page active that covers the rectangle.
    void DoAutoChooseImage(const TRect& rect, const CDeviceContext& context);
    /// Draw any storage with this graphic's transparency and stretch mode.
    void DrawImageEx(CDeviceContext& context, TkuvSharedImage* image, const TRect& rect,
                     TkuvDIBOrientation dib_orientation, double gamma, bool dest_has_alpha_channel,
                     const TkuvGraphicProgress& progress = {});
    void DrawImageOnTiledBitmapEx(TkuvTiledBitmap& tiles, TkuvSharedImage& image, const TRect& rect, double gamma,
                                  bool dest_has_alpha_channel, const TkuvGraphicProgress& progress = {});
    /// Blends a bitmap into the active page, which must be unpacked and true colour.
    void DrawDIBOnSelf(const CDib& bitmap, const TPaletteHandle& palette, TkuvDIBOrientation orientation, bool alpha,
                       const TRect& sourceRect, const TRect& destRect);

    /// Where tiled pages keep their page files.
    QString PagefileDirectory;

protected:
    /// Removes all pixels, and the pages where their number may vary.
    virtual void ClearInternal() = 0;
    /// Describes each page with `TkuvGraphicPage::PrepareNew`; the strips are fetched afterwards.
    virtual void ReadInternal(TStream& stream, int64_t size) = 0;
    /// Writes each page with `TkuvGraphicPage::WriteInternal`, which takes `bindAfter`.
    virtual void WriteInternal(TStream& stream, bool bindAfter) = 0;
    /// Connects the pages to the stream that has just been read or written.
    virtual void SetStreamInternal(TStream& stream, bool bind, bool afterWrite);
    /// False, changing nothing, when `size` bytes do not hold such a block.
    virtual bool ReadAttributes(TStream& stream, int size);
    virtual void WriteAttributes(TStream& stream);
    virtual void UpdateBilevelOverrideColors();

    /// Raises "tifeNoImageSelected" without an active page.
    TkuvGraphicPage& RequireActivePage();
    /// After the pages have been taken from that graphic.
    void CopyAttributesFrom(const TkuvCustomGraphic& source);

private:
    friend class TkuvGraphicPage;
    using TSide = uint32_t TkuvImageInfo::*;

    void ReadFrom(TStream& stream, int64_t size);
    bool ReadDataBlock(TStream& stream, int64_t start, int32_t total);
    void AutoAdjustAllLocations();

    TkuvGraphicPage& ForceActivePage();
    TkuvSharedImage* OwnUnpackedImage();
    void ChangeEveryPage(const std::function<void(TkuvGraphicPage&)>& change);
    void PageChanged();
    void CanvChanging();
    void CanvChanged();
    bool HasPixelFormat(TPixelFormat format, TkuvPhotometricInterpretation photometric) const;
    int IndexOfLargestPage() const;
    int GetSide(TSide side) const;
    void SetSide(TSide side, int length);
    int64_t ToActivePage(TSide side, int64_t position) const;

    TkuvGraphicPage& ResetForForeignPicture();
    void AssignOpaquePixels(const CDib& pixels);
    void ForeignPictureTaken();

    std::unique_ptr<TCanvas> FCanvas; ///< made when first asked for
    CGrayColors FGrayColors;
    int FTransparentColorIndex;
    bool FBindToFile;
    TkuvAllImagesLocation FAllImagesLocation;
};
