/*
 * Gives a TIFF graphic its page-level settings: compression, quality, encryption, tags and
 * geographic matrix. Getters look at the active page and fall back to a neutral value without one,
 * while setters go through SelectedPage, which raises, and then refresh the active image.
 * AdjustImageInfo limits a page description to the combinations that can be stored, and the matrix
 * methods try the base class before the tags.
 */
#include "imaging/formats/tiff/kuvTIFF.h"

#include "imaging/formats/kuvFormatSupport.h"
#include "imaging/formats/tiff/kuvTIFFPageCodes.h"

const TGraphicClass TkuvTIFF::Class{"TkuvTIFF", &TkuvMultiImageGraphic::Class, CreateGraphic<TkuvTIFF>};

void TkuvTIFF::ClearInternal()
{
    TkuvMultiImageGraphic::ClearInternal();
    // IsBigTIFF is not reset here; a read sets it from the file's header.
    InvertByteOrder = false;
}

TkuvTIFFPage* TkuvTIFF::GetPages(int index) const
{
    // The cast holds because CreatePage makes no other kind of page.
    return static_cast<TkuvTIFFPage*>(TkuvMultiImageGraphic::GetPages(index));
}

TkuvTIFFPage* TkuvTIFF::GetActivePage()
{
    return const_cast<TkuvTIFFPage*>(FindActivePage());
}

TkuvTIFFPage& TkuvTIFF::SelectedPage()
{
    if (!GetActivePage())
        throw EkuvInvalidGraphic("tifeNoImageSelected");
    return *GetActivePage();
}

TkuvTIFFTags* TkuvTIFF::GetPageTags()
{
    return GetActivePage() ? &GetActivePage()->Tags : nullptr;
}

void TkuvTIFF::UpdateTags()
{
    for (int i = 0; i < GetPagesCount(); ++i)
        GetPages(i)->UpdateTags();
}

TkuvTIFFCompression TkuvTIFF::GetCompression() const
{
    return FindActivePage() ? FindActivePage()->GetCompression() : 0;
}

void TkuvTIFF::SetCompression(TkuvTIFFCompression compression)
{
    // Compression and quality are changed together, so each setter passes the current value of the
    // other.
    SelectedPage().ChangeCompression(compression, GetCompressionQuality());
    UpdateActiveImage();
}

int TkuvTIFF::GetCompressionQuality() const
{
    return FindActivePage() ? FindActivePage()->GetCompressionQuality() : -1;
}

void TkuvTIFF::SetCompressionQuality(int quality)
{
    SelectedPage().ChangeCompression(GetCompression(), quality);
    UpdateActiveImage();
}

bool TkuvTIFF::GetIsDataEncrypted() const
{
    return GetActiveImage() && (GetActiveImage()->GetImageInfo().Flags & tifEncrypted);
}

void TkuvTIFF::SetIsDataEncrypted(bool value)
{
    SelectedPage().SetIsDataEncrypted(value);
    UpdateActiveImage();
}

bool TkuvTIFF::AdjustImageInfo(TkuvImageInfo& info)
{
    const TkuvImageInfo given = info;
    // CMYK is stored uncompressed whatever was asked for, and a compression of 0 counts as none.
    if (info.Photometric == tpiCMYK || info.Compression == 0)
        info.Compression = tcNone;

    if (info.Compression == tcLZW) {
        info.BitsPerSample = kuvScreenBitCountFromFileBitCount(info.BitsPerSample);
    } else if (info.Compression == tcCCITT3 || info.Compression == tcCCITT4) {
        // Must come before the samples are set to 1: a grey page keeps its polarity, and a page in
        // colour becomes white-is-zero.
        info.Photometric = info.IsGrayscale() ? info.Photometric : tpiWhiteIsZero;
        info.BitsPerSample = info.SamplesPerPixel = 1;
    } else if (info.Compression == tcJPEG) {
        info.SetFlag(tifReverseFillOrder, false);
        kuvAdjustColorsForJpeg(info);
    }
    if (info.Compression != tcJPEG) {
        info.AdditionalData.Clear();
        // YCbCr is kept only under JPEG.
        info.Photometric = info.Photometric == tpiYCbCr ? tpiRGB : info.Photometric;
    }

    info.GeneralAdjustFileColorSpace();
    info.SetScreenByFileColorSpace();
    // Needs the screen colour space set just above; alpha is dropped where the screen has 3
    // samples.
    info.HasAlpha = info.HasAlpha && info.ScreenSamplesPerPixel != 3;
    // The predictor option survives only with 8-bit samples, and separate planes, below, only
    // without compression.
    info.Options &= tioFillBits | (info.BitsPerSample == 8 ? tioPredictor : 0);
    info.SetFlag(tifPlanar, info.IsPlanar() && info.Compression == tcNone);
    info.SetFlag(tifPngLayout, false);
    return info != given;
}

int TkuvTIFF::GetGeoTieMatrix(std::span<double> aMatr, uint16_t& coord_units_id, uint32_t geotie_source,
                              bool* b_pixel_is_point)
{
    kuvRequire(aMatr.size() == kuvGeoTieMatrixSize);
    const int found = TkuvMultiImageGraphic::GetGeoTieMatrix(aMatr, coord_units_id, geotie_source, b_pixel_is_point);
    // The active page's tags are asked only if the base class found nothing.
    if (found != 0 || !GetPageTags())
        return found;
    return GetPageTags()->GetGeoTieMatrix(aMatr, coord_units_id, geotie_source, b_pixel_is_point);
}

int TkuvTIFF::SetGeoTieMatrix(std::span<const double> aMatr, uint16_t coord_units_id, uint32_t geotie_source,
                              bool b_pixel_is_point)
{
    kuvRequire(aMatr.size() == kuvGeoTieMatrixSize);
    int written = TkuvMultiImageGraphic::SetGeoTieMatrix(aMatr, coord_units_id, geotie_source, b_pixel_is_point);
    for (int i = 0; i < GetPagesCount(); ++i) {
        if (i != GetPageIndex() && !GetAutoChooseImage())
            continue;
        // A fresh copy for each page, so that the factors of one page do not pile up on the next.
        std::vector<double> matrix(aMatr.begin(), aMatr.end());
        if (const TkuvSharedImage& image = GetPages(i)->GetImage(); image.GetWidth() > 0 && image.GetHeight() > 0)
            for (const int row : {0, 4}) {
                // A smaller page has larger pixels. If the graphic is 1000 wide and the page 250,
                // the factor is 4, and a step of 2 units per pixel becomes 8. The offsets at 3 and
                // 7 are not scaled.
                matrix[row] *= double(GetWidth()) / image.GetWidth();
                matrix[row + 1] *= double(GetHeight()) / image.GetHeight();
            }
        written |= GetPages(i)->Tags.SetGeoTieMatrix(matrix, coord_units_id, geotie_source, false);
    }
    return written;
}

void TkuvTIFF::ClearGeoTieMatrix(bool b_clear_all)
{
    TkuvMultiImageGraphic::ClearGeoTieMatrix(b_clear_all);
    for (int i = 0; i < GetPagesCount(); ++i)
        if (b_clear_all || i == GetPageIndex())
            GetPages(i)->Tags.ClearGeoTieMatrix();
}

void TkuvTIFF::CreatePyramid(const CPyramidOptions& options)
{
    TkuvMultiImageGraphic::CreatePyramid(options);
    for (int i = 1; i < GetPagesCount(); ++i) {
        TkuvTIFFPage& level = *GetPages(i);
        // The order matters: the copy replaces all of the level's tags, so the mark for a reduced
        // image must follow it, and UpdateTags then puts the level's own description in place of
        // that of page 0.
        level.Tags = GetPages(0)->Tags;
        level.Tags.ForceTag(ttNewSubfileType, tdtLong).SetAsInteger(tvReducedImage);
        level.UpdateTags();
    }
}
