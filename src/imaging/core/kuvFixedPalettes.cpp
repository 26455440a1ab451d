/*
 * Fills colour tables from fixed lists and computes linear ramps. `FixedTable` picks a list by
 * size and type, and `kuvFillColorPalette` fits it to the wanted count and writes it into the
 * caller's memory, which must hold `count` entries of the chosen size. The ramps interpolate each
 * channel by itself in `RampLevel`, in integers only.
 */
#include "imaging/core/kuvFixedPalettes.h"

#include <algorithm>
#include <cstring>

namespace {

// Serves sizes from 64 to 255 when the table is picked by size; entries from 64 on are then zeros.
constexpr uint32_t Colors64[] = {
    0x000000, 0x000055, 0x005500, 0x550000, 0x555500, 0x550055, 0x005555, 0x002A55, 0x242424, 0x0000AA, 0x00AA00,
    0xAA0000, 0xAAAA00, 0xAA00AA, 0x00AAAA, 0x0055AA, 0x494949, 0x5555AA, 0x55AA55, 0xAA5555, 0xAAAA55, 0xAA55AA,
    0x55AAAA, 0x006AD4, 0x6D6D6D, 0x5555D4, 0x55D455, 0xD45555, 0xD4D455, 0xD455D4, 0x55D4D4, 0x0074E9, 0x929292,
    0x0000D4, 0x00D400, 0xD40000, 0xD4D400, 0xD400D4, 0x00E9E9, 0x007FFF, 0xB6B6B6, 0x0000FF, 0x00FF00, 0xFF0000,
    0xFFFF00, 0xFF00FF, 0x00FFFF, 0x2090FF, 0xDBDBDB, 0x5555FF, 0x55FF55, 0xFF5555, 0xFFFF55, 0xFF55FF, 0x55FFFF,
    0x3AB7FF, 0xFFFFFF, 0xAAAAFF, 0xAAFFAA, 0xFFAAAA, 0xFFFFAA, 0xFFAAFF, 0xAAFFFF, 0x55DFFF};

constexpr uint32_t Colors256[] = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0x808080, 0xC0DCC0, 0xA6CAF0, 0x2A3FAA,
    0x2A3FFF, 0x2A5F00, 0x2A5F55, 0x2A5FAA, 0x2A5FFF, 0x2A7F00, 0x2A7F55, 0x2A7FAA, 0x2A7FFF, 0x2A9F00, 0x2A9F55,
    0x2A9FAA, 0x2A9FFF, 0x2ABF00, 0x2ABF55, 0x2ABFAA, 0x2ABFFF, 0x2ADF00, 0x2ADF55, 0x2ADFAA, 0x2ADFFF, 0x2AFF00,
    0x2AFF55, 0x2AFFAA, 0x2AFFFF, 0x550000, 0x550055, 0x5500AA, 0x5500FF, 0x551F00, 0x551F55, 0x551FAA, 0x551FFF,
    0x553F00, 0x553F55, 0x553FAA, 0x553FFF, 0x555F00, 0x555F55, 0x555FAA, 0x555FFF, 0x557F00, 0x557F55, 0x557FAA,
    0x557FFF, 0x559F00, 0x559F55, 0x559FAA, 0x559FFF, 0x55BF00, 0x55BF55, 0x55BFAA, 0x55BFFF, 0x55DF00, 0x55DF55,
    0x55DFAA, 0x55DFFF, 0x55FF00, 0x55FF55, 0x55FFAA, 0x55FFFF, 0x7F0000, 0x7F0055, 0x7F00AA, 0x7F00FF, 0x7F1F00,
    0x7F1F55, 0x7F1FAA, 0x7F1FFF, 0x7F3F00, 0x7F3F55, 0x7F3FAA, 0x7F3FFF, 0x7F5F00, 0x7F5F55, 0x7F5FAA, 0x7F5FFF,
    0x7F7F00, 0x7F7F55, 0x7F7FAA, 0x7F7FFF, 0x7F9F00, 0x7F9F55, 0x7F9FAA, 0x7F9FFF, 0x7FBF00, 0x7FBF55, 0x7FBFAA,
    0x7FBFFF, 0x7FDF00, 0x7FDF55, 0x7FDFAA, 0x7FDFFF, 0x7FFF00, 0x7FFF55, 0x7FFFAA, 0x7FFFFF, 0xAA0000, 0xAA0055,
    0xAA00AA, 0xAA00FF, 0xAA1F00, 0xAA1F55, 0xAA1FAA, 0xAA1FFF, 0xAA3F00, 0xAA3F55, 0xAA3FAA, 0xAA3FFF, 0xAA5F00,
    0xAA5F55, 0xAA5FAA, 0xAA5FFF, 0xAA7F00, 0xAA7F55, 0xAA7FAA, 0xAA7FFF, 0xAA9F00, 0xAA9F55, 0xAA9FAA, 0xAA9FFF,
    0xAABF00, 0xAABF55, 0xAABFAA, 0xAABFFF, 0xAADF00, 0xAADF55, 0xAADFAA, 0xAADFFF, 0xAAFF00, 0xAAFF55, 0xAAFFAA,
    0xAAFFFF, 0xD40000, 0xD40055, 0xD400AA, 0xD400FF, 0xD41F00, 0xD41F55, 0xD41FAA, 0xD41FFF, 0xD43F00, 0xD43F55,
    0xD43FAA, 0xD43FFF, 0xD45F00, 0xD45F55, 0xD45FAA, 0xD45FFF, 0xD47F00, 0xD47F55, 0xD47FAA, 0xD47FFF, 0xD49F00,
    0xD49F55, 0xD49FAA, 0xD49FFF, 0xD4BF00, 0xD4BF55, 0xD4BFAA, 0xD4BFFF, 0xD4DF00, 0xD4DF55, 0xD4DFAA, 0xD4DFFF,
    0xD4FF00, 0xD4FF55, 0xD4FFAA, 0xD4FFFF, 0xFF0055, 0xFF00AA, 0xFF1F00, 0xFF1F55, 0xFF1FAA, 0xFF1FFF, 0xFF3F00,
    0xFF3F55, 0xFF3FAA, 0xFF3FFF, 0xFF5F00, 0xFF5F55, 0xFF5FAA, 0xFF5FFF, 0xFF7F00, 0xFF7F55, 0xFF7FAA, 0xFF7FFF,
    0xFF9F00, 0xFF9F55, 0xFF9FAA, 0xFF9FFF, 0xFFBF00, 0xFFBF55, 0xFFBFAA, 0xFFBFFF, 0xFFDF00, 0xFFDF55, 0xFFDFAA,
    0xFFDFFF, 0xFFFF55, 0xFFFFAA, 0xCCCCFF, 0xFFCCFF, 0x33FFFF, 0x66FFFF, 0x99FFFF, 0xCCFFFF, 0x007F00, 0x007F55,
    0x007FAA, 0x007FFF, 0x009F00, 0x009F55, 0x009FAA, 0x009FFF, 0x00BF00, 0x00BF55, 0x00BFAA, 0x00BFFF, 0x00DF00,
    0x00DF55, 0x00DFAA, 0x00DFFF, 0x00FF55, 0x00FFAA, 0x2A0000, 0x2A0055, 0x2A00AA, 0x2A00FF, 0x2A1F00, 0x2A1F55,
    0x2A1FAA, 0x2A1FFF, 0x2A3F00, 0x2A3F55, 0xFFFBF0, 0xA0A0A4, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF,
    0xFF00FF, 0x00FFFF, 0xFFFFFF};

TColorTable ToTable(std::span<const uint32_t> values)
{
    TColorTable table(values.size());
    std::transform(values.begin(), values.end(), table.begin(), TRGBQuad::FromValue);
    return table;
}

/// The standard table's ten colours at either end, and between them the cube and twenty greys.
TColorTable SystemAndCube()
{
    // With a cube of 216 colours the parts add up: 10 + 216 + 20 = 246, so the last ten entries
    // stay as they are. A larger cube would run over them.
    TColorTable table = ToTable(Colors256);
    table[7] = TRGBQuad::FromValue(0xC0C0C0);
    const TColorTable cube = ColorCube();
    auto next = std::copy(cube.begin(), cube.end(), table.begin() + 10);
    // The multiplier puts the same level into all three channels, from 12 (0x0C0C0C) to 240
    // (0xF0F0F0).
    for (uint32_t gray = 1; gray <= 20; ++gray)
        *next++ = TRGBQuad::FromValue(gray * 12 * 0x010101);
    return table;
}

TColorTable FixedTable(int count, Ekuv8bitColorPaletteType type)
{
    // Sizes are rounded down to a list: 10 takes the smallest, 20 the next and 100 takes
    // `Colors64`. At 256 this type falls through to `Colors256`, as `cptStandard` does.
    if (type == cptBySize && count < 256)
        return count < 64 ? StandardColors(count < 16 ? 1 : 4) : ToTable(Colors64);
    // The other types have no smaller lists; the empty table becomes all zeros in the caller.
    if (count != 256)
        return {};
    return type == cptSystemAndCube  ? SystemAndCube()
           : type == cptCubeAndTints ? StandardColors(8)
                                     : ToTable(Colors256);
}

/// One channel of a ramp, in steps with 24 bits of fraction.
uint8_t RampLevel(uint32_t from, uint32_t to, uint32_t index, uint32_t lastIndex)
{
    // Unsigned arithmetic carries falling ramps too: the step is then a negative number modulo
    // 2^32, and the sum wraps back into range. `lastIndex` must not be 0.
    const uint32_t start = from << 24, end = to << 24;
    const uint32_t step = end >= start ? (end - start) / lastIndex : -((start - end) / lastIndex);
    // Adding just under half a level rounds to the nearest, with halves going down: from 0 to 255
    // with a `lastIndex` of 2, the middle is 127.5 and gives 127. At palette sizes it also makes
    // up for what the division in `step` cuts off, so the last entry meets `to` exactly.
    return (start + 0x7FFFFF + index * step) >> 24;
}

} // namespace

void kuvFillColorPalette(void* entries, int count, Ekuv8bitColorPaletteType type, bool swapRedAndBlue,
                         bool fourByteEntries)
{
    if (count <= 0 || count > 256)
        return;
    TColorTable table = FixedTable(count, type);
    table.resize(count);
    const int entrySize = fourByteEntries ? 4 : 3;
    for (int i = 0; i < count; ++i) {
        if (swapRedAndBlue)
            std::swap(table[i].Red, table[i].Blue);
        // Three-byte entries lie packed, so entry 5 starts at byte 15; the fourth byte of the quad
        // is not copied.
        std::memcpy(static_cast<uint8_t*>(entries) + i * entrySize, &table[i], entrySize);
    }
}

void kuvFillGradientPalette(std::span<TRGBQuad> entries, TColor from, TColor to)
{
    // Also keeps a `lastIndex` of 0 away from `RampLevel`, which divides by it.
    if (entries.size() <= 1)
        return std::fill(entries.begin(), entries.end(), TRGBQuad());
    const uint32_t last = entries.size() - 1;
    for (uint32_t i = 0; i <= last; ++i)
        entries[i] = {RampLevel(GetBValue(from), GetBValue(to), i, last),
                      RampLevel(GetGValue(from), GetGValue(to), i, last),
                      RampLevel(GetRValue(from), GetRValue(to), i, last)};
}

TPaletteHandle kuvCreateGradientPalette(int count, TColor from, TColor to)
{
    TColorTable ramp(static_cast<uint16_t>(count));
    kuvFillGradientPalette(ramp, from, to);
    return CreatePalette(ramp);
}

void kuvExpandPalette(std::span<TRGBQuad> entries, int count)
{
    // Without a first entry there is no darkest one, and with a full table nothing is left to
    // fill.
    if (count < 1 || count >= std::ssize(entries))
        return;
    // Darkness is the plain sum of the channels: full blue and full red tie at 255, and the
    // earlier entry wins.
    const auto isDarker = [](TRGBQuad one, TRGBQuad other) {
        return one.Blue + one.Green + one.Red < other.Blue + other.Green + other.Red;
    };
    std::fill(entries.begin() + count, entries.end(),
              *std::min_element(entries.begin(), entries.begin() + count, isDarker));
}
