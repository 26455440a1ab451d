/*
 * Treats a whole JPEG stream as the single strip of a page, taking only the description from the
 * bit stream when reading. The quality acts through the coding tables in the image's
 * AdditionalData: setting it changes them at once, and a write applies it again in case the
 * picture has been replaced since.
 */
#include "imaging/formats/kuvJPEG.h"

#include "imaging/codecs/BitStreamRegistry.h"
#include "imaging/core/kuvErrors.h"
#include "imaging/formats/kuvFormatSupport.h"
#include "platform/runtime/Stream.h"

namespace {

constexpr int StartMarkerSize = 2;

/// Such a page can be shown and copied, though not encoded.
bool IsCmykFile(const TkuvImageInfo& info)
{
    return info.Compression == tcJPEG && info.Photometric == tpiCMYK && info.SamplesPerPixel == 4;
}

} // namespace

const TGraphicClass TkuvJPEG::Class{"TkuvJPEG", &TkuvSingleImageGraphic::Class, CreateGraphic<TkuvJPEG>};

void TkuvJPEG::ReadInternal(TStream& stream, int64_t size)
{
    ClearInternal();
    // With 0, UseTablesOf does nothing, so the next write leaves the file's own tables alone.
    FQuality = 0;
    const int64_t start = stream.GetPosition(), end = kuvFindImageEnd(stream, size, StartMarkerSize);
    TkuvImageInfo info;
    info.Compression = tcJPEG;
    if (!kuvReadImageInfoFromBitStream(info, stream))
        throw EkuvInvalidGraphic("tifeCantExtractImageInfoFromData");
    info.Flags |= tifPngLayout;
    GetActivePage()->PrepareNew(info, {}, kuvSingleStrip(start, end));
    // Reading the description moves the stream, so its end position is set explicitly.
    stream.SetPosition(end);
}

void TkuvJPEG::WriteInternal(TStream& stream, bool bindAfter)
{
    UseTablesOf(FQuality);
    GetActivePage()->WriteInternal(stream, bindAfter, TkuvGraphicProgress(*this));
}

void TkuvJPEG::SetCompressionQuality(int quality)
{
    // Comes first, so that a failure here leaves the old quality in force.
    UseTablesOf(quality);
    FQuality = quality;
}

void TkuvJPEG::UseTablesOf(int quality)
{
    if (quality == 0)
        return;
    TkuvImageInfo info = GetActiveImage()->GetImageInfo();
    info.AdditionalData = kuvCreateBitStreamAdditionalData(tcJPEG, quality);
    // With equal tables the page is neither made editable nor assigned again.
    if (info == GetActiveImage()->GetImageInfo())
        return;
    GetActivePage()->MakeEditable();
    GetActiveImage()->AssignParams(info, {.Gray = GetGrayColors()});
    UpdateActiveImage();
}

bool TkuvJPEG::AdjustImageInfo(TkuvImageInfo& info)
{
    const TkuvImageInfo given = info;
    if (!IsCmykFile(info))
        kuvAdjustColorsForJpeg(info);
    if (info.IsGrayscale())
        info.Photometric = tpiBlackIsZero;
    kuvDescribeSingleRun(info, tcJPEG);
    info.Options = 0;
    info.HasAlpha = false;
    info.GeneralAdjustFileColorSpace();
    info.SetScreenByFileColorSpace();
    return info != given;
}
