/*
 * Turns samples between a minimum and a maximum into bytes, bent by a gamma, by building lookup
 * tables once and running rows of pixels through them. CreateColorMapFromLevels sizes the buffer,
 * and kuvCalcColorMapValues fills it block by block with FillCurve. Samples of up to 8 bits index
 * full blocks directly. Wider ones go through a CWideColorMap, whose levels must be those its
 * tables were built from, since they give both the place of each block and the range check. The
 * CMYK functions look up inks in the same way, and StoreInks turns the inks into light.
 */
#include "imaging/pixels/kuvColorMaps.h"

#include "imaging/core/kuvErrors.h"
#include "imaging/pixels/kuvColorSpaces.h"
#include "imaging/pixels/kuvImageSampleUtils.h"

#include <cmath>

namespace {

constexpr int FullBlock = 256, BlackSample = 3;

size_t CompactBlockSize(const CSampleLevels& levels)
{
    // Widened before the arithmetic, so that the range 0 to 4294967295 counts 2^32 entries and
    // does not wrap to 0.
    return size_t(levels.Max) - levels.Min + 1;
}

/// The entries from the minimum to the maximum.
void FillCurve(uint8_t* entries, const CSampleLevels& levels)
{
    // Must be above 0, as it is a divisor below; kuvCalcColorMapValues rejects levels whose
    // minimum is not under their maximum.
    const uint64_t span = levels.Max - levels.Min;
    const double gamma = levels.Gamma;
    if (gamma == 1) {
        // Adding 0.5 before the cut to a byte rounds to nearest: with levels 10 to 20, the entry
        // for 15 is 127.5 + 0.5 = 128.
        for (uint64_t x = 0; x <= span; ++x)
            entries[x] = x * 255.0 / span + 0.5;
    } else if (span < 256) {
        for (uint64_t x = 0; x <= span; ++x)
            entries[x] = std::pow(double(x) / span, 1 / gamma) * 255 + 0.5;
    } else {
        // A power for each of the 255 steps, not for each of the many entries.
        uint64_t x = 0;
        // Solves the curve backwards: `end` is the first entry that rounds to more than `level`.
        // With gamma 2 and a span of 65535, level 0 ends at 1 and level 1 at 3, so entry 0 holds 0
        // and entries 1 and 2 hold 1. `x` carries on from level to level, so each entry is written
        // once.
        for (int level = 0; level < 255; ++level)
            for (const uint64_t end = std::ceil(std::pow((level + 0.5) / 255, gamma) * span); x < end; ++x)
                entries[x] = level;
        std::fill(entries + x, entries + span + 1, 255);
    }
}

/// The map's first sample.
uint8_t MapWideSample(const CWideColorMap& map, const uint8_t* src, ptrdiff_t index, int bits)
{
    const CSampleLevels& levels = map.Levels[0];
    const uint32_t value = kuvReadSample(src, index, bits, map.SwapBytes);
    // Both range checks come before the lookup, because a compact block has no entries outside its
    // levels and the unsigned subtraction would wrap below the minimum.
    return value < levels.Min ? 0 : value > levels.Max ? 255 : map.Tables[value - levels.Min];
}

// Takes one sample of the pixel at a time, so that its block is located once and not for every
// value. With three samples and `startSample` 1, positions 0, 3, 6 use block 1, positions 1, 4, 7
// block 2, and positions 2, 5, 8 block 0.
void MapWideSamples(uint8_t* dest, int destStep, const uint8_t* src, ptrdiff_t count, int startSample,
                    const CWideColorMap& map, int bits)
{
    const int samples = map.Levels.size();
    for (int first = 0; first < samples; ++first) {
        const CWideColorMap own = map.OfSample((startSample + first) % samples);
        for (ptrdiff_t i = first; i < count; i += samples)
            dest[i * destStep] = MapWideSample(own, src, i, bits);
    }
}

// The inks come by value, so they are all read before `dest` is written; this lets the
// plane-merging callers pass the same memory for both.
void StoreInks(uint8_t* dest, std::array<uint8_t, 3> inks, uint8_t black)
{
    // Black counts for nine tenths, rounded: full black gives 230, which alone leaves 255 - 230 =
    // 25 in each channel. Any further ink of 25 or more brings the channel to 0.
    const int darkening = (9 * black + 5) / 10;
    for (int i = 0; i < 3; ++i)
        dest[i] = std::max(255 - inks[i] - darkening, 0);
}

void RequireRgbLevels(const TkuvMinMaxLevelsInfo& levels)
{
    kuvRequire(levels.GetSamplesPerPixel() == 3 || levels.GetSamplesPerPixel() == 4, "tifeSampleMinMaxBadCnt");
}

} // namespace

// `tables` must have room for every block: 2^`bits` bytes for each sample when full, or its own
// range when compact. The blocks are written in the order of the samples.
void kuvCalcColorMapValues(int bits, bool compact, TLevelsSpan levels, uint8_t* tables)
{
    const uint64_t valueCount = uint64_t(1) << bits;
    for (size_t i = 0; i < levels.size(); ++i) {
        const CSampleLevels& sample = levels[i];
        // Written as a negated whole, so that a gamma that is not a number fails too.
        if (!(sample.Min < sample.Max && sample.Max < valueCount && sample.Gamma > 0))
            throw Exception("kuvCalcColorMapValues - incorrect color values");
        const size_t size = compact ? CompactBlockSize(sample) : valueCount;
        // Equal levels mean equal blocks of equal size, so the one just written is copied and its
        // powers are not worked out again.
        if (i > 0 && sample == levels[i - 1]) {
            std::copy_n(tables - size, size, tables);
        } else if (compact) {
            FillCurve(tables, sample);
        } else {
            // Values under the minimum show as 0 and those over the maximum as 255. FillCurve then
            // writes the entries between, both ends included.
            std::fill_n(tables, sample.Min, 0);
            std::fill(tables + sample.Max, tables + size, 255);
            FillCurve(tables + sample.Min, sample);
        }
        tables += size;
    }
}

TkuvSharedBuffer CreateColorMapFromLevels(const TkuvMinMaxLevelsInfo& levels, int bits)
{
    // A copy, so that multiplying in the additional gamma leaves the caller's levels as they were.
    std::vector<CSampleLevels> samples = levels.GetSamples();
    const bool compact = bits > 8;
    uint64_t size = 0;
    for (CSampleLevels& sample : samples) {
        sample.Gamma *= levels.GetAdditionalGamma();
        // Reversed or equal levels count as 0, since their block size could wrap to a huge number;
        // kuvCalcColorMapValues throws on them afterwards.
        size += !compact ? 1 << bits : sample.Min < sample.Max ? CompactBlockSize(sample) : 0;
    }
    // Checked before the buffer is made. A single 32-bit sample with its full range would already
    // need 2^32 bytes.
    kuvRequire(size <= INT32_MAX, "tifeSampleMinMaxBad");
    TkuvSharedBufferRW map(size);
    kuvCalcColorMapValues(bits, compact, samples, map.GetNCPtr());
    return map;
}

TkuvMinMaxLevelsInfo MakeLevelsInfoForRgbSamples(const TkuvMinMaxLevelsInfo& levels, bool fourSamples, bool reversed)
{
    RequireRgbLevels(levels);
    const int samples = fourSamples ? 4 : 3;
    if (levels.GetSamplesPerPixel() == samples && !reversed)
        return levels;
    // Only the first three samples are carried over, swapped end for end when `reversed`; a fourth
    // keeps what the constructor gave it.
    TkuvMinMaxLevelsInfo arranged(samples, 8);
    for (int i = 0; i < 3; ++i)
        arranged.SetSample(i, levels.GetSample(reversed ? 2 - i : i));
    arranged.SetAdditionalGamma(levels.GetAdditionalGamma());
    return arranged;
}

void ApplyLevelsToPaletteColors(std::span<TRGBQuad> colors, const TkuvMinMaxLevelsInfo& levels)
{
    if (colors.empty() || levels.IsEmpty())
        return;
    kuvRequire(levels.IsValid(8), "tifeSampleMinMaxBad");
    // A palette entry stores blue first, so the levels are reversed here and the mapping itself
    // runs with `reverse` off.
    const TkuvSharedBuffer map = CreateColorMapFromLevels(MakeLevelsInfoForRgbSamples(levels, false, true), 8);
    // As rows of one pixel, which leaves each entry's fourth byte alone.
    kuvMapColors8To8(reinterpret_cast<uint8_t*>(colors.data()), 1, colors.size(), sizeof(TRGBQuad), 3, map.GetPtr(),
                     false);
}

// Each sample gets a pass of its own over the row, with one block. Bytes past the last pixel of a
// row are left alone.
void kuvMapColors8To8(uint8_t* data, ptrdiff_t width, int height, ptrdiff_t lineStep, int samplesPerPixel,
                      const uint8_t* tables, bool reverse)
{
    if (lineStep < width * samplesPerPixel)
        throw Exception("kuvMapColors8To8 - incorrect line_step_bytes value");
    for (int y = 0; y < height; ++y)
        for (int sample = 0; sample < samplesPerPixel; ++sample) {
            const uint8_t* block = tables + sample * FullBlock;
            // With three samples and `reverse`, block 0 serves byte 2, block 1 byte 1 and block 2
            // byte 0.
            uint8_t* first = data + y * lineStep + (reverse ? samplesPerPixel - 1 - sample : sample);
            for (ptrdiff_t i = 0; i < width * samplesPerPixel; i += samplesPerPixel)
                first[i] = block[first[i]];
        }
}

void kuvMapColors4To4(uint8_t* data, ptrdiff_t width, int height, ptrdiff_t lineStep, const uint8_t* map)
{
    for (int y = 0; y < height; ++y) {
        uint8_t* row = data + y * lineStep;
        for (ptrdiff_t x = 0; x < width; ++x)
            WriteDibSample(row, x, 4, map[ReadDibSample(row, x, 4)]);
    }
}

// Compact blocks differ in size, so the start is found by adding up those before it: after levels
// 0 to 99 and 10 to 19, block 2 starts at 100 + 10 = 110. The result points into the same tables
// and levels, which must outlive it.
CWideColorMap CWideColorMap::OfSample(int sample) const
{
    const uint8_t* block = Tables;
    for (int i = 0; i < sample; ++i)
        block += CompactBlockSize(Levels[i]);
    return {block, Levels.subspan(sample, 1), SwapBytes};
}

void kuvMapColors16To8(uint8_t* dest, int destStep, const uint8_t* src, ptrdiff_t count, int startSample,
                       const CWideColorMap& map)
{
    MapWideSamples(dest, destStep, src, count, startSample, map, 16);
}

void kuvMapColors32To8(uint8_t* dest, int destStep, const uint8_t* src, ptrdiff_t count, int startSample,
                       const CWideColorMap& map)
{
    // std::ssize keeps the comparison signed, as `startSample` is an int.
    if (startSample >= std::ssize(map.Levels))
        throw Exception("kuvMapColors32To8 - incorrect start sample number");
    MapWideSamples(dest, destStep, src, count, startSample, map, 32);
}

void kuvMapColorsCmyk8ToRgb8(uint8_t* dest, const uint8_t* src, ptrdiff_t count, int destStep, const uint8_t* tables)
{
    for (ptrdiff_t i = 0; i < count; ++i) {
        // Ink 1 with the value 10 is found at entry 256 + 10 = 266.
        const auto ink = [&](int sample) { return tables[sample * FullBlock + src[4 * i + sample]]; };
        StoreInks(dest + i * destStep, {ink(0), ink(1), ink(2)}, ink(BlackSample));
    }
}

void kuvMapColorsCmyk16ToRgb8(uint8_t* dest, const uint8_t* src, ptrdiff_t count, int destStep,
                              const CWideColorMap& map)
{
    // Located once, ahead of the loop. The map needs levels for four samples.
    const CWideColorMap maps[] = {map.OfSample(0), map.OfSample(1), map.OfSample(2), map.OfSample(BlackSample)};
    for (ptrdiff_t i = 0; i < count; ++i) {
        const auto ink = [&](int sample) { return MapWideSample(maps[sample], src, 4 * i + sample, 16); };
        StoreInks(dest + i * destStep, {ink(0), ink(1), ink(2)}, ink(BlackSample));
    }
}

// Only black is looked up, but its block is still the fourth, 768 bytes in, so `tables` must hold
// all four.
void kuvMapColorsCmy8AndK8ToRgb8(uint8_t* dest, const uint8_t* cmy, const uint8_t* black, ptrdiff_t count, int step,
                                 const uint8_t* tables)
{
    for (ptrdiff_t i = 0, at = 0; i < count; ++i, at += step)
        StoreInks(dest + at, {cmy[at], cmy[at + 1], cmy[at + 2]}, tables[BlackSample * FullBlock + black[i]]);
}

void kuvMapColorsCmy8AndK16ToRgb8(uint8_t* dest, const uint8_t* cmy, const uint8_t* black, ptrdiff_t count, int step,
                                  const CWideColorMap& map)
{
    // The levels of the first three samples are needed even though those inks are not mapped,
    // because their sizes tell where black's block starts.
    const CWideColorMap blackMap = map.OfSample(BlackSample);
    for (ptrdiff_t i = 0, at = 0; i < count; ++i, at += step)
        StoreInks(dest + at, {cmy[at], cmy[at + 1], cmy[at + 2]}, MapWideSample(blackMap, black, i, 16));
}

void kuvMapColorsLabToRGB(uint8_t* data, ptrdiff_t width, int height, int pixelStep, ptrdiff_t lineStep)
{
    if (lineStep < width * pixelStep)
        throw Exception("kuvMapColorsLabToRGB - incorrect line_step_bytes value");
    for (int y = 0; y < height; ++y)
        for (ptrdiff_t x = 0; x < width; ++x) {
            uint8_t* pixel = data + y * lineStep + x * pixelStep;
            // The second and third bytes are signed: a stored 200 means -56. The colour is
            // complete before the pixel is overwritten.
            const CRgb8 color = lab_to_rgb({pixel[0], int8_t(pixel[1]), int8_t(pixel[2])});
            pixel[0] = color.B;
            pixel[1] = color.G;
            pixel[2] = color.R;
        }
}

double kuvGetGammaFromMinMaxMid(uint32_t minimum, uint32_t maximum, uint32_t middle)
{
    // Levels outside the open range would make the logarithm 0, infinite or undefined, so they
    // count as no bend.
    if (middle == kuvNoMidLevel || middle <= minimum || middle >= maximum)
        return 1;
    // Solves ((middle - minimum) / (maximum - minimum))^(1 / gamma) = 0.5. For 0, 100 and 25 that
    // is log 0.25 / log 0.5 = 2.
    return std::log(double(middle - minimum) / (maximum - minimum)) / std::log(0.5);
}

uint32_t kuvGetMidFromMinMaxGamma(uint32_t minimum, uint32_t maximum, double gamma)
{
    // The inverse: 0, 100 and gamma 2 give 0.25 * 100 = 25. Worked out as a double and
    // range-checked before the cast. Gamma 10 gives 0.09, cut to the minimum, so no middle level
    // is reported.
    const double middle = std::trunc(std::pow(0.5, gamma) * (double(maximum) - minimum) + minimum);
    return middle > minimum && middle < maximum ? uint32_t(middle) : kuvNoMidLevel;
}
