#pragma once

#include "platform/graphics/Color.h"

#include <array>
#include <bit>
#include <memory>
#include <span>
#include <vector>

static_assert(std::endian::native == std::endian::little, "Pixels are read as little-endian words");

/// A palette entry, and the layout of a 32-bit pixel. The fourth byte is alpha where a picture says so.
struct TRGBQuad {
    uint8_t Blue = 0, Green = 0, Red = 0, Reserved = 0;

    /// From and to 0xAARRGGBB.
    static constexpr TRGBQuad FromValue(uint32_t value) { return std::bit_cast<TRGBQuad>(value); }
    constexpr uint32_t Value() const { return std::bit_cast<uint32_t>(*this); }
    /// Without the fourth byte.
    constexpr uint32_t Rgb() const { return Value() & 0xFFFFFF; }

    static TRGBQuad FromColor(TColor color);
    constexpr TColor ToColor() const { return RGB(Red, Green, Blue); }

    bool operator==(const TRGBQuad&) const = default;
};

constexpr uint32_t OpaqueAlpha = 0xFF000000;

using TColorTable = std::vector<TRGBQuad>;
using TColorSpan = std::span<const TRGBQuad>;
/// Palettes never change, so sharing one is as good as copying it. Null is no palette.
using TPaletteHandle = std::shared_ptr<const TColorTable>;

/// Null for no colours.
TPaletteHandle CreatePalette(TColorSpan colors);
/// At most 256 entries; none for a null handle.
TColorSpan PaletteColors(const TPaletteHandle& palette);

/// Whether both hold the same colours, whatever their fourth bytes.
bool SameColors(TColorSpan left, TColorSpan right);
/// The first entry at the smallest distance from 0x00RRGGBB; 0 for an empty table.
int NearestColorIndex(TColorSpan colors, uint32_t rgb);

/// Black and white for 1 bit, the sixteen standard colours for 4, a colour cube with greys and tints for 8; no entries
/// for other depths.
TColorTable StandardColors(int bitCount);
/// The 216 colours whose channels are multiples of 0x33, from black to white.
TColorTable ColorCube();
