/*
 * Makes bitmaps from descriptions of depth, size and colours and turns a failed attempt into an
 * `EkuvGDIError`. The `Create` forms of `TkuvDib` meet in `CreateSized`, while the free functions
 * call `CDib::TryCreate` directly. The held bitmap is let go before a new one is attempted, so a
 * failure there leaves the object empty.
 */
#include "imaging/core/kuvDib.h"

#include "Common/localization/Localization.h"
#include "imaging/core/kuvErrors.h"
#include "imaging/core/kuvSettings.h"

#include <cerrno>

namespace {

const char* const CreationFunction = "CreateDIBSection";

TBitmapHandle CreateSized(const TkuvBitmapInfo& info, int64_t width, int64_t height, bool topDown)
{
    if (TBitmapHandle dib = CDib::TryCreate(width, height, info.GetBitCount(), info.GetPalColors(), topDown))
        return dib;
    // A size and depth that could have worked point to a lack of memory; others count as wrong
    // arguments.
    throw EkuvGDIError(width > 0 && height > 0 && IsDibBitCount(info.GetBitCount()) ? ENOMEM : EINVAL,
                       CreationFunction);
}

} // namespace

void TkuvDib::Create(const TkuvBitmapInfo& info)
{
    Clear();
    // Widened before `abs`, because the lowest `int` has no positive counterpart in 32 bits.
    FHandle = CreateSized(info, info.GetWidth(), std::abs(int64_t(info.GetHeight())), info.GetHeight() < 0);
}

void TkuvDib::Create(const TkuvBitmapInfo& info, int width, int height)
{
    Clear();
    FHandle = CreateSized(info, width, height, true);
}

void TkuvDib::Create(int width, int height, int bitCount, TColorSpan palette)
{
    TkuvBitmapInfo info;
    info.Assign(bitCount, palette);
    Create(info, width, height);
}

void TkuvDib::Create(const TkuvImageInfo& info, bool stripSize, const CPaletteArgument& palette,
                     const CGrayColors& gray)
{
    TkuvBitmapInfo bitmapInfo;
    // Comes before `Clear`, so a palette that is refused here leaves the old bitmap in place.
    bitmapInfo.Assign(info, palette, gray, true);
    Clear();
    FHandle = stripSize ? CreateSized(bitmapInfo, info.StripWidth, info.StripHeight, false)
                        : CreateSized(bitmapInfo, info.Width, info.Height, false);
}

CDib& TkuvDib::GetBitmapObject() const
{
    kuvRequire(!IsEmpty());
    return *FHandle;
}

void TkuvDib::FillZero()
{
    CDib& dib = GetBitmapObject();
    std::memset(dib.GetBits(), 0, dib.GetByteCount());
}

TBitmapHandle kuvCreateDib(const TkuvBitmapInfo& info, int64_t width, int64_t height)
{
    if (TBitmapHandle dib = CDib::TryCreate(width, height, info.GetBitCount(), info.GetPalColors()))
        return dib;
    kuvRaiseDibCreationError(width, height, info.GetBitCount());
}

void kuvRaiseDibCreationError(int64_t width, int64_t height, int bitCount)
{
    const QString size = QString(" (%1x%2x%3): ").arg(width).arg(height).arg(bitCount);
    throw EkuvGDIError(Localize("Could not create bitmap in memory") + size + qt_error_string(ENOMEM),
                       CreationFunction);
}

bool kuvTestGraphicMemoryAllocation(int64_t width, int64_t height, TPixelFormat format)
{
    const int bitCount = PixelFormatToBitsPerPixel(format);
    const int limit = kuvMaxUnpackedSizeForDibAllocation;
    // Dividing the limit avoids a product that could overflow: with a limit of 1000 and 3 rows, a
    // row may take 333 bytes. A negative limit switches the test off.
    if (limit >= 0 && height > 0 && GetDibRowSize(width, bitCount) > limit / height)
        return false;
    // The trial bitmap is dropped at once, so the answer holds only for this moment.
    return CDib::TryCreate(width, height, bitCount) != nullptr;
}

TkuvDIBOrientation GetDIBOrientation(const CDib* dib)
{
    return !dib ? edoUnknown : dib->IsTopDown() ? edoTopDown : edoBottomUp;
}

void UpdateDibColorTable(CDib& dib, TColorSpan colors, int first)
{
    TColorTable table(dib.GetColors().begin(), dib.GetColors().end());
    // Colours past the end are dropped: from entry 14 of 16, four colours change two. A negative
    // `first` changes none.
    for (size_t i = 0; first >= 0 && i < colors.size() && first + i < table.size(); ++i)
        table[first + i] = colors[i];
    dib.SetColors(table);
}
