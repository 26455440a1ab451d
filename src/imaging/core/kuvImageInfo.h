#pragma once

#include "imaging/core/kuvSharedBuffer.h"
#include "imaging/core/kuvTypes.h"
#include "platform/graphics/Graphic.h"

/// Bits of `TkuvImageInfo::Options`.
constexpr uint32_t tioPredictor = 0x2; ///< horizontal differencing
constexpr uint32_t tioFillBits = 0x4;  ///< group 3: each end-of-line code ends on a byte boundary
constexpr uint32_t tioInterlaced = 0x100;

/// Bits of `TkuvImageInfo::Flags`.
constexpr uint32_t tifPlanar = 0x2;           ///< a strip holds one sample of each pixel
constexpr uint32_t tifReverseFillOrder = 0x4; ///< bytes are stored least significant bit first
constexpr uint32_t tifTiled = 0x10;
constexpr uint32_t tifBigEndian = 0x20;
constexpr uint32_t tifEncrypted = 0x40;        ///< the strip table is scrambled in the file
constexpr uint32_t tifPngLayout = 0x80;        ///< the one strip is a format's own data stream
constexpr uint32_t tifUnmappedSamples = 0x100; ///< levels do not apply to samples of up to 8 bits
constexpr uint32_t tifOverlappingStrips = 0x200;
constexpr uint32_t tifStripped = 0x400;       ///< strips are as wide as the page
constexpr uint32_t tifNoRowsPerStrip = 0x800; ///< the page is one strip

/// 1, 4 or 8; 0 for 0.
int kuvScreenBitCountFromFileBitCount(int fileBits);

/// A page's pixels as a file stores them and as a bitmap (the "screen") shows them.
struct TkuvImageInfo {
    uint32_t Width = 0, Height = 0;
    uint32_t StripWidth = 0, StripHeight = 0; ///< of a strip or tile
    TkuvTIFFCompression Compression = 0;
    TkuvPhotometricInterpretation Photometric = tpiUndefined;
    uint16_t SamplesPerPixel = 0, BitsPerSample = 0;
    uint16_t ScreenSamplesPerPixel = 0, ScreenBitsPerSample = 0;
    bool HasAlpha = false;
    uint32_t Options = 0, Flags = 0;
    TkuvSharedBuffer AdditionalData; ///< the codec's, such as JPEG tables

    bool operator==(const TkuvImageInfo&) const = default;

    bool IsGrayscale() const { return Photometric == tpiWhiteIsZero || Photometric == tpiBlackIsZero; }
    bool IsPaletteInverted() const { return Photometric == tpiWhiteIsZero; }
    bool NeedPalette() const { return SamplesPerPixel == 1 && !IsGrayscale(); }
    bool IsTiled() const { return Flags & tifTiled; }
    /// One sample is the same whether it is called a plane or not.
    bool IsPlanar() const { return (Flags & tifPlanar) && SamplesPerPixel > 1; }
    void SetFlag(uint32_t flag, bool on) { Flags = on ? Flags | flag : Flags & ~flag; }
    /// Sets the page's size and makes it one strip.
    void SetSingleStripSize(uint32_t width, uint32_t height);
    TRect GetBounds() const { return {0, 0, int(Width), int(Height)}; }
    /// Entries of the colour table; 0 with more than one sample.
    int CountColors() const;
    /// Whether both have the same samples and bits, in the file and on the screen.
    bool HasSameSamples(const TkuvImageInfo& other) const;

    /// Both raise `EkuvInvalidGraphic` for a result that does not fit; the first also for a strip side of 0.
    uint32_t CalcStripsCount() const;
    uint64_t CalcUnpackedStripFileSize() const;
    /// Strips side by side, and one above the other, in one plane.
    int CalcStripsAcross() const;
    int CalcStripsDown() const;
    /// The part of the page that a strip holds. The strips of each further plane repeat those of the first.
    TRect GetStripRect(int index) const;
    /// The rows that the file holds for a strip: a tile is always whole, the last strip ends with the page.
    int GetStripRows(int index) const;

    void SetScreenByFileColorSpace();
    /// Brings samples, bits and interpretation to a combination that the library supports.
    void GeneralAdjustFileColorSpace();
    /// 0 when the screen form is no bitmap depth.
    int GetScreenBPP() const;
    void SetScreenBPP(int bitsPerPixel);
    TPixelFormat GetPixelFormat() const { return PixelFormatOfBitCount(GetScreenBPP()); }
    /// Sets the screen form and the same file form, and drops the codec's data. False for `pfCustom`.
    bool SetFromPixelFormat(TPixelFormat format, TkuvPhotometricInterpretation photometric);
};
