#pragma once

#include "imaging/core/kuvProgress.h"

/// Finds a colour's nearest palette entry. The colour cube is cut into cells, and each cell remembers, from its first
/// use on, the few entries that can be nearest to a colour in it.
class SIndicesListNodes {
public:
    /// A cell spans 2^`shift` levels of each channel. `excludedIndex` and repeated colours are never chosen.
    SIndicesListNodes(TColorSpan palette, int shift, int excludedIndex);

    /// Blue, green and red; dithering takes them outside 0 to 255.
    using TChannels = std::array<int, 3>;
    int FindNearest(const TChannels& color);
    const TChannels& GetEntry(int index) const { return FPalette[index]; }

private:
    struct SIndicesListNode {
        uint32_t First = 0, Count = 0; ///< in `FCandidates`; no count while the cell is unused
    };

    SIndicesListNode BuildCell(const TChannels& color);
    int NearestAmong(std::span<const uint8_t> indices, const TChannels& color) const;

    int FShift;
    std::vector<TChannels> FPalette;
    std::vector<uint8_t> FUsable, FCandidates;
    std::vector<SIndicesListNode> FCells;
};

struct CPaletteMapping {
    TColorSpan Palette;
    bool Dither = false;
    /// Given to the 32-bit pixels whose alpha is below 128, and to no others; -1 for none.
    int ExcludedIndex = -1;
};

/// Maps rows of 24- or 32-bit pixels to indices of 1, 4 or 8 bits. With dithering the rows must come in order.
class SPaletteMapper {
public:
    SPaletteMapper(int destWidth, int destHeight, int destBits, int sourceWidth, bool fourBytePixels,
                   const CPaletteMapping& mapping);

    void ProcessNextLine(uint8_t* destRow, const uint8_t* sourceRow);

private:
    /// In sixteenths: blue, green, red and alpha.
    using TErrors = std::array<int, 4>;

    void DitherLine(uint8_t* destRow, const uint8_t* sourceRow);
    bool UsesAlpha() const { return FExcludedIndex >= 0 && FPixelSize == 4; }

    int FPixelSize, FDestBits, FWidth, FExcludedIndex;
    bool FDither, FRightToLeft = false;
    SIndicesListNodes FCells;
    /// With a margin column at either end.
    std::vector<TErrors> FErrors, FNextErrors;
};

/// The mapper behind a handle, for code that feeds it lines of its own: Start makes it, ProcessNextLine maps one line,
/// Finish releases it and empties the handle. The palette is copied, so it need not outlive the call.
void kuvMapToPaletteStart(SPaletteMapper*& mapper, int destWidth, int destHeight, int destBits, int sourceWidth,
                          bool fourBytePixels, const TRGBQuad* entries, int count, bool dither, int excludedIndex);
void kuvMapToPaletteProcessNextLine(SPaletteMapper* mapper, uint8_t* destRow, const uint8_t* sourceRow);
void kuvMapToPaletteFinish(SPaletteMapper*& mapper);

/// Maps the area that both bitmaps have.
void kuvMapToPalette(CDib& dest, const CDib& source, const CPaletteMapping& mapping,
                     const TkuvGraphicProgress& progress = {});

/// Whether the settings have this conversion made by `SPaletteMapper`; one bit deep it needs `dithering`.
bool kuvShouldMapToPalette(int destBits, int sourceBits, bool dithering);
