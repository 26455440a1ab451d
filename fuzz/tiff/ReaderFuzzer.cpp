// One image reader, chosen by FUZZED_EXTENSION: any bytes load, decode and draw, or raise the library's errors.

#include "imaging/Registration.h"
#include "imaging/core/kuvErrors.h"
#include "imaging/graphic/kuvCustomGraphic.h"
#include "imaging/graphic/kuvGraphicFormats.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/Dib.h"
#include "platform/runtime/Stream.h"

namespace {

/// Enough for the pictures that the fuzzer makes; beyond it a page is only drawn in part.
constexpr int64_t wholeDecodeLimit = 1 << 22;
constexpr int pagesLimit = 3;

void DecodePage(TkuvCustomGraphic& graphic)
{
    const int64_t pixels = int64_t(graphic.GetWidth()) * graphic.GetHeight();
    if (pixels <= wholeDecodeLimit) {
        graphic.SetImageLocation(tilUnpacked);
        return;
    }
    // A corner at 1:1 and the whole reduced: only the portions they meet are decoded.
    const TBitmapHandle ground = CDib::Create(64, 64, 32);
    CDibContext context(ground);
    graphic.DrawOnDC(context, TRect{0, 0, graphic.GetWidth(), graphic.GetHeight()}, edoTopDown);
    graphic.DrawOnDC(context, TRect{0, 0, 64, 64}, edoTopDown);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool registered = (kuvRegisterImaging(), true);
    (void)registered;
    try {
        TMemoryStream stream(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
        const auto graphic = kuvCreateGraphicForExt(FUZZED_EXTENSION, true);
        auto& own = dynamic_cast<TkuvCustomGraphic&>(*graphic);
        own.LoadFromStream(stream);
        for (int page = 0; page < std::min(own.GetPagesCount(), pagesLimit); ++page) {
            own.SetPageIndex(page);
            DecodePage(own);
        }
    } catch (const Exception&) {
    }
    return 0;
}
