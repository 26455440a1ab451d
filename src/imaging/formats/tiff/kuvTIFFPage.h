#pragma once

#include "imaging/formats/tiff/kuvTIFFTags.h"
#include "imaging/graphic/kuvGraphicPage.h"

/// A page with the tags of its directory. Editing the page rewrites them; before a write the page follows them.
class TkuvTIFFPage : public TkuvGraphicPage {
public:
    using TkuvGraphicPage::TkuvGraphicPage;

    bool AssignPageParams(TkuvGraphicPage* page, bool convert) override;
    void ChangeExtent(uint32_t width, uint32_t height, const TBrush& brush) override;
    void Crop(const TRect& rect, const TBrush& brush) override;
    void ChangePalette(const TPaletteHandle& palette) override;
    void SetPixelFormatEx(TPixelFormat format, TkuvPhotometricInterpretation photometric) override;
    void SetPhotometricInterpretation(TkuvPhotometricInterpretation photometric) override;
    void SwitchToPalette(int bitsPerPixel, TColorSpan palette) override;
    void SwitchToAdaptivePalette(int bitsPerPixel, EkuvAdaptivePaletteType type) override;
    void AssignBitmap(TBitmap& bitmap) override;
    void AssignPixels(const CDib& pixels, bool hasAlpha) override;
    int64_t GetAllocatedMemorySize() const override;

    /// As the tags have it; 0 when they do not.
    TkuvTIFFCompression GetCompression() const { return Tags.GetNumber(ttCompression, 0); }
    /// -1 when none is set.
    int GetCompressionQuality() const { return FQuality; }
    /// With a quality below 1 a JPEG page keeps its tables, and another gets the default ones.
    void ChangeCompression(TkuvTIFFCompression compression, int quality);
    void SetIsDataEncrypted(bool value);

    /// Rewrites groups of tags from the page; all of them when the tags describe no page yet.
    void UpdateTags(int groups = tgAll);
    /// Describes the page from tags that have just been read.
    void PrepareNewFromTags(const TkuvTIFFHeader& header);
    /// Converts the page to what the tags say.
    void ApplyTags(const TkuvTIFFHeader& header);
    /// Writes the strips and enters their places into the tags.
    void WriteInternal(TStream& stream, int64_t base, bool bindAfter, const TkuvGraphicProgress& progress);

    TkuvTIFFTags Tags;

private:
    bool HasBasicTags() const;
    TkuvImageInfo DescribeFromTags(const TkuvTIFFHeader& header);
    TColorTable PaletteFromTags(const TkuvImageInfo& info) const;
    void Relabel(const TkuvImageInfo& info);
    int32_t FindPassword() const;

    int FQuality = -1;
};
