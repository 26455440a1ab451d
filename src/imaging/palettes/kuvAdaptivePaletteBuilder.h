#pragma once

#include "platform/graphics/Dib.h"

#include <functional>
#include <unordered_map>

/// Rows of 3- or 4-byte pixels, padded as a bitmap's are.
struct CPixelRows {
    CPixelRows(const uint8_t* pixels, int width, int height, bool quad)
        : Pixels(pixels), Width(width), Height(height), Quad(quad)
    {
    }
    /// Of a 24- or 32-bit bitmap.
    CPixelRows(const CDib& dib) : CPixelRows(dib.GetBits(), dib.GetWidth(), dib.GetHeight(), dib.GetBitCount() == 32) {}

    template <class Visit>
    void ForEach(Visit visit) const
    {
        const int step = Quad ? 4 : 3;
        for (int y = 0; y < Height; ++y) {
            const uint8_t* pixel = Pixels + y * GetDibRowSize(Width, 8 * step);
            for (int x = 0; x < Width; ++x, pixel += step)
                visit(TRGBQuad{pixel[0], pixel[1], pixel[2]});
        }
    }

    const uint8_t* Pixels;
    int Width, Height;
    bool Quad;
};

/// The grid on which colours are counted.
enum EAdaptiveSelectionSearchMode { assmNone, assm15BitAverage, assm86Levels, assm18Bit, assm24Bit };

/// How a colour's pixel count c and its distance d from the colours already picked make its weight.
enum EAdaptiveSelectionWeightMode {
    aswmNone,
    aswmCharts,    ///< √c · d · √d in RGB
    aswmPhoto,     ///< c · d in RGB
    aswmLabCharts, ///< ⁴√c · d in L*a*b*
    aswmLabPhoto,  ///< √c · d in L*a*b*
};

/// Orders every finished palette, when set. At first: by descending value.
extern std::function<void(std::span<TRGBQuad>)> kuvSortPaletteFunction;

/// Colours that stand in every selection palette with room for eight more.
using TkuvAdaptivePalettePrefix = TColorTable;
void kuvSetAdaptivePalettePrefix(TColorSpan colors);
/// Returns how many were copied: all, or none when they do not fit.
int kuvGetAdaptivePalettePrefix(std::span<TRGBQuad> dest);
int kuvGetAdaptivePalettePrefixLength();

/// Counts the colours of a picture, which may come in pieces, and picks those that are both frequent and far apart.
/// The order of calls is `Start`, `Next` as often as needed, `Finish`, and `GetPalette` once.
class TkuvAdaptivePaletteBuilder {
public:
    struct CCountedColor {
        uint64_t Count;
        TRGBQuad Color;
    };

    void Clear();
    void Start(EAdaptiveSelectionSearchMode mode);
    void Next(const CPixelRows& pixels);
    void Finish();
    /// Entries for which no colour is left are black. With `dither` the first third goes by distance alone.
    void GetPalette(std::span<TRGBQuad> palette, EAdaptiveSelectionWeightMode mode, bool dither);

private:
    template <class CellOf>
    void CountOnGrid(const CPixelRows& pixels, size_t cells, CellOf cellOf);
    TRGBQuad ColorOfCell(uint32_t cell) const;

    EAdaptiveSelectionSearchMode FMode = assmNone;
    std::vector<uint64_t> FCellCounts;
    std::vector<std::array<uint64_t, 3>> FCellSums;
    std::unordered_map<uint32_t, uint64_t> FExactCounts;
    std::vector<CCountedColor> FColors;
};
