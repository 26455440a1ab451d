/*
 * Builds the colour tables for the palette depths and answers questions about them. Values here
 * have blue in the lowest byte, while a TColor has red there, so FromColor is the place where the
 * two orders meet. Palettes are shared and constant, and the other functions only look at them
 * through spans.
 */
#include "platform/graphics/ColorTable.h"

#include <algorithm>
#include <climits>

namespace {

// Adds the ten levels of 0x11 that the cube lacks, each as grey, red, green and blue: 216 + 10 * 4
// = 256 entries, which fills an 8-bit table exactly. Multiples of 0x33 are left out because the
// cube has them already.
TColorTable CubeWithTints()
{
    TColorTable colors = ColorCube();
    for (uint32_t level = 0x11; level < 0xFF; level += 0x11)
        if (level % 0x33 != 0)
            for (const uint32_t channels : {0x010101, 0x010000, 0x000100, 0x000001})
                colors.push_back(TRGBQuad::FromValue(level * channels));
    std::sort(colors.begin(), colors.end(), [](TRGBQuad left, TRGBQuad right) { return left.Value() < right.Value(); });
    return colors;
}

TColorTable FromValues(std::initializer_list<uint32_t> values)
{
    TColorTable colors;
    for (const uint32_t value : values)
        colors.push_back(TRGBQuad::FromValue(value));
    return colors;
}

} // namespace

TRGBQuad TRGBQuad::FromColor(TColor color)
{
    const TColor plain = ColorToRGB(color);
    // Red and blue change places: clRed, 0x0000FF, becomes 0xFF0000. The fourth byte is left zero.
    return FromValue(GetRValue(plain) << 16 | GetGValue(plain) << 8 | GetBValue(plain));
}

TPaletteHandle CreatePalette(TColorSpan colors)
{
    return colors.empty() ? nullptr : std::make_shared<const TColorTable>(colors.begin(), colors.end());
}

TColorSpan PaletteColors(const TPaletteHandle& palette)
{
    return palette ? TColorSpan(*palette).first(std::min<size_t>(palette->size(), 256)) : TColorSpan();
}

bool SameColors(TColorSpan left, TColorSpan right)
{
    return std::equal(left.begin(), left.end(), right.begin(), right.end(),
                      [](TRGBQuad one, TRGBQuad other) { return one.Rgb() == other.Rgb(); });
}

int NearestColorIndex(TColorSpan colors, uint32_t rgb)
{
    const TRGBQuad wanted = TRGBQuad::FromValue(rgb);
    int nearest = 0, smallest = INT_MAX;
    // An exact match has distance 0 and ends the search. The strict comparison below keeps the
    // first of several equally near entries.
    for (int i = 0; i < std::ssize(colors) && smallest > 0; ++i) {
        const int blue = colors[i].Blue - wanted.Blue, green = colors[i].Green - wanted.Green;
        const int red = colors[i].Red - wanted.Red;
        if (const int distance = blue * blue + green * green + red * red; distance < smallest) {
            smallest = distance;
            nearest = i;
        }
    }
    return nearest;
}

TColorTable ColorCube()
{
    TColorTable colors;
    // The index is read as three base-6 digits with red slowest: 36 gives 0x330000 and 215 gives
    // 0xFFFFFF.
    for (uint32_t i = 0; i < 216; ++i)
        colors.push_back(TRGBQuad::FromValue((i / 36 << 16 | i / 6 % 6 << 8 | i % 6) * 0x33));
    return colors;
}

TColorTable StandardColors(int bitCount)
{
    switch (bitCount) {
    case 1:
        return FromValues({0x000000, 0xFFFFFF});
    case 4:
        return FromValues({0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0x808080, 0xC0C0C0,
                           0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF});
    case 8:
        return CubeWithTints();
    default:
        return {};
    }
}
