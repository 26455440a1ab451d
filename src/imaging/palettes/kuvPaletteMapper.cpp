/*
 * Maps 24- and 32-bit rows to palette indices, with or without error-diffusion dithering. The
 * colour cube is cut into cells, and a cell gets its short list of candidate entries the first
 * time a colour falls into it, so later look-ups there compare only those. A mapper serves one
 * picture and carries dithering errors and direction from line to line, so dithered lines must
 * come in order. The whole-bitmap function and the start, line and finish functions drive the same
 * mapper.
 */
#include "imaging/palettes/kuvPaletteMapper.h"

#include "imaging/core/kuvErrors.h"
#include "imaging/core/kuvSettings.h"

#include <cmath>

namespace {

using TChannels = SIndicesListNodes::TChannels;

int64_t Distance(const TChannels& one, const TChannels& other)
{
    // Dithered channels can lie about 2^24 outside the byte range, so the squares need 64 bits.
    const int64_t blue = one[0] - other[0], green = one[1] - other[1], red = one[2] - other[2];
    return blue * blue + green * green + red * red;
}

/// Finer cells have shorter lists, but pay off only with many pixels.
int CellShiftFor(int64_t pixels)
{
    // A shift of 4 makes cells 16 wide, 16 per channel and 4096 in all; a picture of 1000 by 1000
    // pixels gets that one.
    return pixels > 20'000'000 ? 2 : pixels > 1'500'000 ? 3 : pixels > 100'000 ? 4 : pixels > 8'000 ? 5 : 6;
}

TColorSpan CheckedPalette(TColorSpan palette, int bits)
{
    kuvRequire((bits == 1 || bits == 4 || bits == 8) && !palette.empty() && std::ssize(palette) <= 1 << bits);
    return palette;
}

} // namespace

SIndicesListNodes::SIndicesListNodes(TColorSpan palette, int shift, int excludedIndex)
    : FShift(shift), FCells(size_t(1) << (24 - 3 * shift))
{
    for (const TRGBQuad entry : palette) {
        const int index = FPalette.size();
        FPalette.push_back({entry.Blue, entry.Green, entry.Red});
        const auto isSame = [&](int earlier) { return FPalette[earlier] == FPalette[index]; };
        // The palette keeps all entries so that indices hold, but only the first of equal colours
        // is searched. A twin of the excluded entry stays usable, as the excluded one is never in
        // the list.
        if (index != excludedIndex && std::none_of(FUsable.begin(), FUsable.end(), isSame))
            FUsable.push_back(index);
    }
}

int SIndicesListNodes::NearestAmong(std::span<const uint8_t> indices, const TChannels& color) const
{
    int nearest = 0;
    int64_t smallest = INT64_MAX;
    for (const int index : indices)
        if (const int64_t distance = Distance(color, FPalette[index]); distance < smallest) {
            smallest = distance;
            nearest = index;
        }
    return nearest;
}

int SIndicesListNodes::FindNearest(const TChannels& color)
{
    // Dithering can push a channel below 0 or above 255, where there are no cells, so the usable
    // entries are all compared.
    if ((color[0] | color[1] | color[2]) & ~0xFF)
        return NearestAmong(FUsable, color);
    const int levelBits = 8 - FShift;
    // With a shift of 4, blue 200, green 100 and red 50 give 12 | 6 << 4 | 3 << 8 = 876.
    SIndicesListNode& cell =
        FCells[color[0] >> FShift | color[1] >> FShift << levelBits | color[2] >> FShift << 2 * levelBits];
    if (cell.Count == 0)
        cell = BuildCell(color);
    return cell.Count == 1 ? FCandidates[cell.First] : NearestAmong({&FCandidates[cell.First], cell.Count}, color);
}

/// The entry nearest to the cell's centre, and each other one whose border with it passes through the cell.
SIndicesListNodes::SIndicesListNode SIndicesListNodes::BuildCell(const TChannels& color)
{
    TChannels centre;
    for (int k = 0; k < 3; ++k)
        centre[k] = color[k] >> FShift << FShift | 1 << (FShift - 1);
    const int head = NearestAmong(FUsable, centre);
    const TChannels& nearest = FPalette[head];
    // The half diagonal is kept squared: for cells 16 wide it is 3 * 8 * 8 = 192.
    const int64_t headDistance = Distance(centre, nearest), halfDiagonal = 3 << 2 * (FShift - 1);
    const int64_t reach = std::ceil(std::sqrt(3.0 * headDistance) * (1 << FShift)) + headDistance + halfDiagonal;

    const uint32_t first = FCandidates.size();
    FCandidates.push_back(head);
    for (const int index : FUsable) {
        const int64_t distance = Distance(centre, FPalette[index]), lead = distance - headDistance;
        // The border plane between two entries lies lead / (2 * their distance) from the centre;
        // the last test compares squares to avoid the root. With a lead of 1000 and entries 50
        // apart that is 10, within the 13.9 of a cell 16 wide, so the entry passes it.
        if (index != head && distance <= reach && lead * lead <= 4 * Distance(nearest, FPalette[index]) * halfDiagonal)
            FCandidates.push_back(index);
    }
    return {first, uint32_t(FCandidates.size() - first)};
}

// The error rows have a spare column at each end, so that spreading at the edges needs no check.
SPaletteMapper::SPaletteMapper(int destWidth, int destHeight, int destBits, int sourceWidth, bool fourBytePixels,
                               const CPaletteMapping& mapping)
    : FPixelSize(fourBytePixels ? 4 : 3), FDestBits(destBits), FWidth(std::min(destWidth, sourceWidth)),
      FExcludedIndex(mapping.ExcludedIndex), FDither(mapping.Dither),
      FCells(CheckedPalette(mapping.Palette, destBits), CellShiftFor(int64_t(destWidth) * destHeight), FExcludedIndex),
      FErrors(FDither ? FWidth + 2 : 0), FNextErrors(FErrors)
{
}

void SPaletteMapper::ProcessNextLine(uint8_t* destRow, const uint8_t* sourceRow)
{
    if (FDither)
        return DitherLine(destRow, sourceRow);
    for (int x = 0; x < FWidth; ++x, sourceRow += FPixelSize) {
        const bool transparent = UsesAlpha() && sourceRow[3] < 128;
        WriteDibSample(destRow, x, FDestBits,
                       transparent ? FExcludedIndex : FCells.FindNearest({sourceRow[0], sourceRow[1], sourceRow[2]}));
    }
}

/// Floyd-Steinberg, with the direction changing from line to line.
void SPaletteMapper::DitherLine(uint8_t* destRow, const uint8_t* sourceRow)
{
    // A palette that cannot reach a colour lets its error grow for ever.
    constexpr int largestError = 1 << 24;
    std::fill(FNextErrors.begin(), FNextErrors.end(), TErrors{});
    const int ahead = FRightToLeft ? -1 : 1;
    for (int done = 0, x = FRightToLeft ? FWidth - 1 : 0; done < FWidth; ++done, x += ahead) {
        const uint8_t* pixel = sourceRow + ptrdiff_t(x) * FPixelSize;
        const int column = x + 1;
        const auto adjusted = [&](int k) { return pixel[k] + FErrors[column][k] / 16; };
        // Errors are stored in sixteenths and divided on reading: an error of 32 gives 14 ahead,
        // then 6, 10 and 2 on the next line. The clamp keeps a sum of sixteen shares within 2^28.
        const auto spread = [&](int k, int error) {
            error = std::clamp(error, -largestError, largestError);
            FErrors[column + ahead][k] += 7 * error;
            FNextErrors[column - ahead][k] += 3 * error;
            FNextErrors[column][k] += 5 * error;
            FNextErrors[column + ahead][k] += error;
        };

        const int alpha = UsesAlpha() ? adjusted(3) : 255;
        const bool transparent = alpha < 128;
        // Alpha is dithered between 0 and 255: 100 turns transparent and passes on 100, 200 turns
        // opaque and passes on -55. A transparent pixel passes on no colour error.
        spread(3, transparent ? alpha : alpha - 255);
        int index = FExcludedIndex;
        if (!transparent) {
            const TChannels color{adjusted(0), adjusted(1), adjusted(2)};
            index = FCells.FindNearest(color);
            for (int k = 0; k < 3; ++k)
                spread(k, color[k] - FCells.GetEntry(index)[k]);
        }
        WriteDibSample(destRow, x, FDestBits, index);
    }
    FErrors.swap(FNextErrors);
    FRightToLeft = !FRightToLeft;
}

void kuvMapToPalette(CDib& dest, const CDib& source, const CPaletteMapping& mapping,
                     const TkuvGraphicProgress& progress)
{
    const QString message = "kuvMapToPalette";
    kuvRequire(source.GetBitCount() >= 24);
    progress.Progress(0, message);
    SPaletteMapper mapper(dest.GetWidth(), dest.GetHeight(), dest.GetBitCount(), source.GetWidth(),
                          source.GetBitCount() == 32, mapping);
    // Rows and columns that the source lacks are left as they are in the destination.
    const int rows = std::min(dest.GetHeight(), source.GetHeight());
    TkuvGraphicProgressCounter counter({progress, 0.1, 1}, rows, message);
    for (int y = 0; y < rows; ++y) {
        counter.Advance();
        mapper.ProcessNextLine(dest.Row(y), source.Row(y));
    }
}

void kuvMapToPaletteStart(SPaletteMapper*& mapper, int destWidth, int destHeight, int destBits, int sourceWidth,
                          bool fourBytePixels, const TRGBQuad* entries, int count, bool dither, int excludedIndex)
{
    // The caller owns the mapper until the finish call. The entries are copied into it, so the
    // array need not outlive this call.
    mapper = new SPaletteMapper(destWidth, destHeight, destBits, sourceWidth, fourBytePixels,
                                {TColorSpan(entries, count), dither, excludedIndex});
}

void kuvMapToPaletteProcessNextLine(SPaletteMapper* mapper, uint8_t* destRow, const uint8_t* sourceRow)
{
    mapper->ProcessNextLine(destRow, sourceRow);
}

void kuvMapToPaletteFinish(SPaletteMapper*& mapper)
{
    // The pointer is cleared, so a second call does nothing.
    delete std::exchange(mapper, nullptr);
}

bool kuvShouldMapToPalette(int destBits, int sourceBits, bool dithering)
{
    // One-bit output comes this way only when dithered, and the setting turns the whole path off.
    return kuvTIFFAlternativeMapToPalette && sourceBits >= 24 &&
           (destBits == 8 || destBits == 4 || (destBits == 1 && dithering));
}
