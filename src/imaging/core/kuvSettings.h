#pragma once

#include "imaging/core/kuvTypes.h"

#include <QString>

class TGraphic;

/// The library's settings. An application changes them before it makes its images.

/// What a new graphic starts with.
struct CkuvImageDefaults {
    bool AutoChooseImage = false;
    TkuvAllImagesLocation AllImagesLocation = tialAllPacked;
    TColor GrayscaleOverrideBlack = clNone;
    TColor GrayscaleOverrideWhite = clNone;
    bool BindToFile = false;
    int StretchMode = 3; ///< `COLORONCOLOR`
    bool Transparent = false;
    int TransparentColorIndex = -1;
    int32_t Password = 0;
    TkuvTIFFCompression Compression = tcNone; ///< for the application; the library does not read it
    int CompressionQuality = 85;
    bool HighQualityStretch = true;
    bool DrawWithAlphaTransparency = true;
    QString PagefileDirectory; ///< without one no tiled bitmap can be made
};
inline CkuvImageDefaults TkuvImageDefaults;

/// Lets the application supply or change the password of a scrambled image.
inline std::function<void(TGraphic* sender, int32_t& password)> kuvOnPasswordRequest;
/// The password itself; for 0 the default one, as the request handler leaves it.
int32_t kuvUpdatedPassword(TGraphic* sender, int32_t password);

/// Drawing unpacks only the rows that it shows, not whole strips.
inline bool kuvAlternativeBitmapAllocation = false;
/// Drawing leaves stretching to the device context unless the destination's alpha is wanted.
inline bool kuvDisableStretchDIBToDIB = false;
/// The most bytes that `kuvTestGraphicMemoryAllocation` grants one bitmap; negative for no limit.
inline int kuvMaxUnpackedSizeForDibAllocation = -1;

/// The budget of the tiles that a tiled bitmap keeps in memory.
inline int kuvTiledBitmapMinMemoryLimit = 192 << 20;
inline int kuvTiledBitmapMaxMemoryLimit = 576 << 20;
inline int kuvTiledBitmapNumTilesLimit = 1000;
inline int kuvTiledBitmapDefaultTileWidth = 384;
inline int kuvTiledBitmapDefaultTileHeight = 384;

/// Makes the readers tolerant, at the risk of garbage.
inline bool kuvTIFFSkipNotCriticalErrors = false;
inline bool kuvTIFFSkipMissingPhotometricErrors = true;
inline bool kuvTIFFModelPixelScaleTagYNotInverted = false;
inline bool kuvTIFFReadOldSavedLZW = false;
/// True colour is reduced to a palette by `kuvMapToPalette`, and with dithering.
inline bool kuvTIFFAlternativeMapToPalette = true;
inline bool kuvTIFFMapToPaletteWithDithering = false;
