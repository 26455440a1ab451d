/*
 * Keeps a page's image and its directory tags in step, in both directions. Edits go to the base
 * class first, and then the affected groups of tags are rewritten from the resulting image.
 * Reading and applying go the other way: the tags yield an image description, by which strips are
 * bound or pixels converted. Writing lets the base class put out the strips and only then enters
 * their places into the tags, so the directory has to be saved after `WriteInternal`.
 */
#include "imaging/formats/tiff/kuvTIFFPage.h"

#include "imaging/codecs/BitStreamRegistry.h"
#include "imaging/core/kuvSettings.h"
#include "imaging/graphic/kuvCustomGraphic.h"

namespace {

/// Whether strips that fit one description fit the other too.
bool HaveSameStrips(TkuvImageInfo left, const TkuvImageInfo& right)
{
    // These flags are copied from `right` before the comparison, so a difference in them alone
    // does not count. Byte order joins them only up to 8 bits per sample: two 8-bit descriptions
    // that differ in `tifBigEndian` match, two 16-bit ones do not.
    const uint32_t remarks =
        tifStripped | tifNoRowsPerStrip | tifEncrypted | (left.BitsPerSample <= 8 ? tifBigEndian : 0);
    left.Flags = (left.Flags & ~remarks) | (right.Flags & remarks);
    return left == right;
}

} // namespace

bool TkuvTIFFPage::AssignPageParams(TkuvGraphicPage* page, bool convert)
{
    const bool adjusted = TkuvGraphicPage::AssignPageParams(page, convert);
    const auto* tiffPage = dynamic_cast<TkuvTIFFPage*>(page);
    FQuality = tiffPage ? tiffPage->FQuality : TkuvImageDefaults.CompressionQuality;
    Tags = tiffPage ? tiffPage->Tags : TkuvTIFFTags();
    // A page of another kind brings no tags, so they are built from the image just assigned.
    // Without a source page they stay empty.
    if (page && !tiffPage)
        UpdateTags();
    return adjusted;
}

void TkuvTIFFPage::ChangeExtent(uint32_t width, uint32_t height, const TBrush& brush)
{
    TkuvGraphicPage::ChangeExtent(width, height, brush);
    UpdateTags(tgDimensions);
}

void TkuvTIFFPage::Crop(const TRect& rect, const TBrush& brush)
{
    TkuvGraphicPage::Crop(rect, brush);
    UpdateTags(tgDimensions);
}

void TkuvTIFFPage::ChangePalette(const TPaletteHandle& palette)
{
    TkuvGraphicPage::ChangePalette(palette);
    UpdateTags(tgColor);
}

void TkuvTIFFPage::SetPixelFormatEx(TPixelFormat format, TkuvPhotometricInterpretation photometric)
{
    TkuvGraphicPage::SetPixelFormatEx(format, photometric);
    UpdateTags(tgColor);
}

void TkuvTIFFPage::SetPhotometricInterpretation(TkuvPhotometricInterpretation photometric)
{
    TkuvGraphicPage::SetPhotometricInterpretation(photometric);
    UpdateTags(tgColor);
}

void TkuvTIFFPage::SwitchToPalette(int bitsPerPixel, TColorSpan palette)
{
    TkuvGraphicPage::SwitchToPalette(bitsPerPixel, palette);
    UpdateTags(tgColor);
}

void TkuvTIFFPage::SwitchToAdaptivePalette(int bitsPerPixel, EkuvAdaptivePaletteType type)
{
    TkuvGraphicPage::SwitchToAdaptivePalette(bitsPerPixel, type);
    UpdateTags(tgColor);
}

void TkuvTIFFPage::AssignBitmap(TBitmap& bitmap)
{
    TkuvGraphicPage::AssignBitmap(bitmap);
    UpdateTags();
}

void TkuvTIFFPage::AssignPixels(const CDib& pixels, bool hasAlpha)
{
    TkuvGraphicPage::AssignPixels(pixels, hasAlpha);
    UpdateTags();
}

int64_t TkuvTIFFPage::GetAllocatedMemorySize() const
{
    return Tags.GetAllocatedMemorySize() + TkuvGraphicPage::GetAllocatedMemorySize();
}

bool TkuvTIFFPage::HasBasicTags() const
{
    return Tags.FindByTagId(ttImageWidth) && Tags.FindByTagId(ttImageLength) && Tags.FindByTagId(ttCompression);
}

void TkuvTIFFPage::UpdateTags(int groups)
{
    Tags.SetPageImageInfo(GetImage().GetImageInfo(), GetImage().GetPaletteColors(), HasBasicTags() ? groups : tgAll);
}

void TkuvTIFFPage::ChangeCompression(TkuvTIFFCompression compression, int quality)
{
    if (compression == GetCompression() && quality == FQuality)
        return;
    if (GetImage().IsLocked())
        throw EkuvInvalidGraphic("tifeAlreadyDrawed");
    TkuvImageInfo info = GetImage().GetImageInfo();
    // `std::exchange` returns the old compression, so options and codec data are dropped only when
    // the codec really changes. This must come before the tests below, which take empty data as a
    // JPEG page without tables.
    if (std::exchange(info.Compression, compression) != compression) {
        info.Options = 0;
        info.AdditionalData.Clear();
        if (compression == tcJPEG && info.Photometric == tpiRGB)
            info.Photometric = tpiYCbCr;
    }
    if (compression == tcJPEG && quality <= 0 && info.AdditionalData.IsEmpty())
        quality = TkuvImageDefaults.CompressionQuality;
    if (compression == tcJPEG && quality > 0)
        info.AdditionalData = kuvCreateBitStreamAdditionalData(tcJPEG, quality);
    GetGraphic().AdjustImageInfo(info);
    ConvertTo(info);
    // Set after the conversion, so that an exception there leaves the old quality and tags.
    FQuality = quality;
    UpdateTags(tgColor | tgCompression);
}

/// For a description that the pixels fit as they are, packed or not.
void TkuvTIFFPage::Relabel(const TkuvImageInfo& info)
{
    if (info == GetImage().GetImageInfo())
        return;
    Unique();
    GetImage().PackedData.ImageInfo = info;
}

void TkuvTIFFPage::SetIsDataEncrypted(bool value)
{
    TkuvImageInfo info = GetImage().GetImageInfo();
    // Only the flag and its tag change here; the strip table is scrambled later, in
    // `WriteInternal`.
    info.SetFlag(tifEncrypted, value);
    Relabel(info);
    UpdateTags(tgCompression);
}

int32_t TkuvTIFFPage::FindPassword() const
{
    // Callers take 0 as no password.
    return kuvUpdatedPassword(&GetGraphic(), GetGraphic().Password);
}

TkuvImageInfo TkuvTIFFPage::DescribeFromTags(const TkuvTIFFHeader& header)
{
    Tags.ValidateTags(true);
    TkuvImageInfo info = Tags.GetPageImageInfo(header.GetInvertByteOrder());
    if (GetGraphic().AdjustImageInfo(info) && !kuvTIFFSkipNotCriticalErrors)
        throw EkuvTIFFInvalidTag("Can't apply tags");
    // Raised even when non-critical errors are skipped, unlike the check above.
    if (info.StripWidth == 0 || info.StripHeight == 0)
        throw EkuvInvalidGraphic("tifePortionDimensEquToZero");
    return info;
}

/// Empty for a page that needs no palette.
TColorTable TkuvTIFFPage::PaletteFromTags(const TkuvImageInfo& info) const
{
    if (!info.NeedPalette())
        return {};
    const TkuvTIFFTag* colorMap = Tags.FindByTagId(ttColorMap);
    return colorMap ? colorMap->CopyArrayToPalette() : StandardColors(info.BitsPerSample);
}

void TkuvTIFFPage::PrepareNewFromTags(const TkuvTIFFHeader& header)
{
    TkuvImageInfo info = DescribeFromTags(header);
    TkuvImageStripsInfo strips = Tags.GetStripsInfo(info);
    if (info.Flags & tifEncrypted) {
        const int32_t password = FindPassword();
        if (password == 0)
            throw EkuvTIFFInvalidTag("Can't decode page: password is missing.");
        // The table is unscrambled in the widths it had in the file, so this must precede
        // `SetWidths`.
        strips.Decode(password);
    }
    // Offsets are widened before `Base` is added, because the sum may need more than 32 bits:
    // 0xFFFFFFF0 with a base of 0x20 gives 0x100000010.
    strips.SetWidths(true, strips.IsByteCounts64());
    strips.Shift(header.Base);
    strips.Compact();
    PrepareNew(info, PaletteFromTags(info), strips);
}

void TkuvTIFFPage::ApplyTags(const TkuvTIFFHeader& header)
{
    if (!HasBasicTags())
        UpdateTags();
    // Those of the last file say nothing about the next one, which may even be laid out otherwise.
    Tags.RemoveTags(std::array{ttStripOffsets, ttStripByteCounts, ttTileOffsets, ttTileByteCounts});
    TkuvImageInfo info = DescribeFromTags(header);
    // Strips that carry their own tables came without the tag.
    if (info.Compression == tcJPEG && info.AdditionalData.IsEmpty())
        info.AdditionalData = GetImage().GetImageInfo().AdditionalData;

    const TColorTable palette = PaletteFromTags(info);
    // `palette` is what a conversion would be given, `shown` is what the page would display. They
    // differ for grayscale, whose colours are computed from the description, so the comparison
    // below uses `shown`.
    TColorTable shown = palette;
    if (info.IsGrayscale()) {
        shown.resize(info.CountColors());
        FillGrayColors(shown, info, GetGraphic().GetGrayColors());
    }
    const bool sameColors = SameColors(shown, GetImage().GetPaletteColors());
    // With equal colours and fitting strips only the description is replaced, and the pixels are
    // neither decoded nor encoded again. Otherwise the page is converted, keeping its palette if
    // the colours already match.
    if (sameColors && HaveSameStrips(GetImage().GetImageInfo(), info) && !GetImage().IsEmpty())
        Relabel(info);
    else
        ConvertTo(info, sameColors ? CPaletteArgument::Keep() : palette);
}

void TkuvTIFFPage::WriteInternal(TStream& stream, int64_t base, bool bindAfter, const TkuvGraphicProgress& progress)
{
    // Taken before the base class writes, since encoding may change the description that is
    // compared below.
    const TkuvImageInfo before = GetImage().GetImageInfo();
    const int32_t password = before.Flags & tifEncrypted ? FindPassword() : 0;
    // Checked before anything is written, so a missing password leaves the stream untouched.
    if ((before.Flags & tifEncrypted) && password == 0)
        throw EkuvInvalidGraphic("tifePasswordNotSetted");
    // Also taken before the write. Packed data that this library did not encode keeps its strip
    // meaning tags; for newly encoded strips they are removed.
    const bool asRead = GetImage().IsPacked() && !GetImage().PackedData.HasOwnEncoding;

    TkuvGraphicPage::WriteInternal(stream, bindAfter, progress);
    if (!asRead)
        Tags.RemoveTags(kuvTIFFStripMeaningTags);
    // Encoding may have named another colour space, or left out tables that the tags lack.
    if (!asRead && (GetImage().GetImageInfo() != before || before.Compression == tcJPEG))
        UpdateTags(tgColor);

    TkuvImageStripsInfo strips = GetImage().FileStripsInfo;
    // The reverse of the shift in `PrepareNewFromTags`: stream positions become offsets from the
    // start of the file.
    strips.Shift(-base);
    strips.Compact();
    if (password != 0) {
        // The tags give both columns one width, and a table is unscrambled in the widths that it was scrambled in.
        const bool wide = strips.IsOffsets64() || strips.IsByteCounts64();
        strips.SetWidths(wide, wide);
        strips.Encode(password);
    }
    Tags.SetStripsInfo(strips, before.IsTiled());
}
