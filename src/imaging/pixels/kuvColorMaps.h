#pragma once

#include "imaging/core/kuvLevelsInfo.h"
#include "platform/graphics/ColorTable.h"

/// A colour map turns sample values into bytes: one block for each sample, laid end to end. A full block has an entry
/// for every value; a compact one only for those from the sample's minimum to its maximum.

void kuvCalcColorMapValues(int bits, bool compact, TLevelsSpan levels, uint8_t* tables);
/// Full blocks up to 8 bits, compact ones above; the additional gamma is included.
TkuvSharedBuffer CreateColorMapFromLevels(const TkuvMinMaxLevelsInfo& levels, int bits);
/// The levels of red, green and blue for 3 or 4 samples, optionally in the order of a bitmap.
TkuvMinMaxLevelsInfo MakeLevelsInfoForRgbSamples(const TkuvMinMaxLevelsInfo& levels, bool fourSamples, bool reversed);
void ApplyLevelsToPaletteColors(std::span<TRGBQuad> colors, const TkuvMinMaxLevelsInfo& levels);

/// In place, through full blocks; with `reverse` the first block belongs to a pixel's last byte.
void kuvMapColors8To8(uint8_t* data, ptrdiff_t width, int height, ptrdiff_t lineStep, int samplesPerPixel,
                      const uint8_t* tables, bool reverse);
/// In place, through a map of 16 entries.
void kuvMapColors4To4(uint8_t* data, ptrdiff_t width, int height, ptrdiff_t lineStep, const uint8_t* map);

/// A compact map of wide samples, and their byte order.
struct CWideColorMap {
    const uint8_t* Tables;
    TLevelsSpan Levels;
    bool SwapBytes;

    /// The same for the one sample of a plane.
    CWideColorMap OfSample(int sample) const;
};

/// `count` samples, of which the first is sample `startSample` of its pixel.
void kuvMapColors16To8(uint8_t* dest, int destStep, const uint8_t* src, ptrdiff_t count, int startSample,
                       const CWideColorMap& map);
void kuvMapColors32To8(uint8_t* dest, int destStep, const uint8_t* src, ptrdiff_t count, int startSample,
                       const CWideColorMap& map);

/// `count` pixels to three bytes each, in the order of C, M and Y.
void kuvMapColorsCmyk8ToRgb8(uint8_t* dest, const uint8_t* src, ptrdiff_t count, int destStep, const uint8_t* tables);
void kuvMapColorsCmyk16ToRgb8(uint8_t* dest, const uint8_t* src, ptrdiff_t count, int destStep,
                              const CWideColorMap& map);
/// Merges a black plane into C, M and Y, which are taken unmapped and may be `dest` itself.
void kuvMapColorsCmy8AndK8ToRgb8(uint8_t* dest, const uint8_t* cmy, const uint8_t* black, ptrdiff_t count, int step,
                                 const uint8_t* tables);
void kuvMapColorsCmy8AndK16ToRgb8(uint8_t* dest, const uint8_t* cmy, const uint8_t* black, ptrdiff_t count, int step,
                                  const CWideColorMap& map);

/// In place, from L, a, b to blue, green, red.
void kuvMapColorsLabToRGB(uint8_t* data, ptrdiff_t width, int height, int pixelStep, ptrdiff_t lineStep);

/// The middle level that stands for none.
constexpr uint32_t kuvNoMidLevel = 0x10000;
/// The middle level is the value that shows at half brightness.
double kuvGetGammaFromMinMaxMid(uint32_t minimum, uint32_t maximum, uint32_t middle);
uint32_t kuvGetMidFromMinMaxGamma(uint32_t minimum, uint32_t maximum, double gamma);
