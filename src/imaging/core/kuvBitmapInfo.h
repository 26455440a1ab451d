#pragma once

#include "imaging/core/kuvImageInfo.h"

#include <optional>

/// The colours offered for a page's table.
struct CPaletteArgument {
    /// None at all: a palette page gets the default colours.
    CPaletteArgument() = default;
    CPaletteArgument(TColorSpan colors) : Colors(colors) {}
    CPaletteArgument(const TColorTable& colors) : Colors(colors) {}
    /// The table that is there already stays.
    static CPaletteArgument Keep();

    TColorSpan Colors;
    bool KeepsCurrent = false;
};

/// The ramp from the lowest to the highest sample value of a grey page.
void FillGrayColors(std::span<TRGBQuad> colors, const TkuvImageInfo& info, const CGrayColors& gray);

/// The depth, size and colour table from which bitmaps are made. A negative height means top-down.
class TkuvBitmapInfo {
public:
    bool IsEmpty() const { return !FExists; }
    void Clear() { *this = {}; }
    /// Gives the table `count` entries, at most 256. Returns the bytes that header and table take in a file.
    int Reallocate(int count, bool keepColors);

    /// Both set the size to 0 × 0. Entries that the palette lacks are black.
    void Assign(int bitCount, TColorSpan palette);
    /// Unless `lenient`, a palette page needs exactly its number of colours, and no other page takes any.
    void Assign(const TkuvImageInfo& info, const CPaletteArgument& palette, const CGrayColors& gray, bool lenient);

    int GetWidth() const { return FWidth; }
    int GetHeight() const { return FHeight; }
    int GetBitCount() const { return FBitCount; }
    void SetWidth(int width) { FWidth = width; }
    void SetHeight(int height) { FHeight = height; }
    void SetExtent(int width, int height);

    int CountPaletteColors() const { return int(FColors.size()); }
    TColorSpan GetPalColors() const { return FColors; }
    std::span<TRGBQuad> GetPalColors() { return FColors; }
    /// `clNone` outside the table.
    TColor GetPalColorByIndex(int index) const;
    /// The first entry of exactly that colour, or -1.
    int GetPalIndexByColor(TColor color) const;
    TPaletteHandle CreatePaletteHandle() const { return CreatePalette(FColors); }

private:
    void AssignPalette(int count, const CPaletteArgument& palette, bool lenient);

    bool FExists = false;
    int FWidth = 0, FHeight = 0, FBitCount = 0;
    TColorTable FColors;
};
