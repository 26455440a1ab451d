#pragma once

#include "platform/graphics/Color.h"

#include <cstdint>
#include <functional>

/// Where one page keeps its pixels.
enum TkuvImageLocation : uint8_t { tilUnpacked, tilPackedInMemory, tilPackedInFile, tilTiledBitmap };

constexpr bool IsPackedLocation(TkuvImageLocation location)
{
    return location == tilPackedInMemory || location == tilPackedInFile;
}

/// Where a graphic wants its pages.
enum TkuvAllImagesLocation : uint8_t {
    tialAllUnpacked,
    tialUsedUnpacked,
    tialCurrOnlyUnpacked,
    tialAllPacked,
    tialCustom
};

enum TkuvDIBOrientation { edoUnknown, edoBottomUp, edoTopDown };

/// The codes of TIFF.
using TkuvPhotometricInterpretation = int16_t;
constexpr TkuvPhotometricInterpretation tpiWhiteIsZero = 0, tpiBlackIsZero = 1, tpiRGB = 2, tpiPalette = 3, tpiMask = 4,
                                        tpiCMYK = 5, tpiYCbCr = 6, tpiCIELab = 8, tpiUndefined = 0x7FFF;

/// The codes of TIFF, which are also the keys of the codec registry.
using TkuvTIFFCompression = uint16_t;
constexpr TkuvTIFFCompression tcNone = 1, tcCCITT3 = 3, tcCCITT4 = 4, tcLZW = 5, tcJPEG = 7, tcZIP = 8,
                              tcPackBits = 32773, tcZIPObsolete = 32946;

/// What a grey page shows for its lowest and highest sample value; `clNone` leaves the grey.
struct CGrayColors {
    TColor Black = clNone, White = clNone;
};

/// Gets one sample of a picture; false stops the scan.
using TkuvScanCallback = std::function<bool(uint32_t value, int sample, int y, int x)>;
