/*
 * Builds a palette in two stages: pixels are first counted by colour, on a grid or exactly, and
 * then entries are picked one at a time by weight. Counts pile up over several calls, finishing
 * turns them into one list of colours, and the picker works on its own copy of that list. Each
 * pick refreshes the distances, so colours close to a picked one lose weight and the next pick
 * tends to fall elsewhere. A prefix and a sorting function, shared by all builders, shape the
 * result as well.
 */
#include "imaging/palettes/kuvAdaptivePaletteBuilder.h"

#include "imaging/pixels/kuvColorSpaces.h"
#include "platform/runtime/Exception.h"

#include <cmath>

namespace {

using CCountedColor = TkuvAdaptivePaletteBuilder::CCountedColor;

// A channel is rounded to the nearest multiple of 3, so 0 to 255 gives levels 0 to 85: 100 becomes
// 101 / 3 = 33, which stands for 99.
constexpr uint32_t Levels86 = 86;

TkuvAdaptivePalettePrefix Prefix;

/// While picking, a colour's three bytes may hold L, a and b.
CLab8 AsLab(TRGBQuad color)
{
    return {color.Blue, int8_t(color.Green), int8_t(color.Red)};
}

/// Picks one colour after another, each the heaviest of those that are left.
class CColorPicking {
public:
    CColorPicking(const std::vector<CCountedColor>& colors, EAdaptiveSelectionWeightMode mode)
        : FMode(mode), FInLab(mode == aswmLabCharts || mode == aswmLabPhoto)
    {
        for (auto [count, color] : colors) {
            if (FInLab) {
                const CLab8 lab = rgb_to_lab({color.Red, color.Green, color.Blue});
                color = {lab.L, uint8_t(lab.a), uint8_t(lab.b)};
            }
            FCandidates.push_back({count, color});
        }
    }

    void Fill(std::span<TRGBQuad> palette, bool dither)
    {
        constexpr size_t pruningPeriod = 24;
        std::fill(palette.begin(), palette.end(), TRGBQuad());
        for (size_t k = 0; k < palette.size(); ++k) {
            CCandidate* chosen =
                k == 0 ? TakeMostFrequent() : TakeHeaviest(palette[k - 1], dither && k < palette.size() / 3);
            if (!chosen)
                break;
            // The colour is copied before pruning, which moves the candidates that the pointer
            // refers to.
            palette[k] = chosen->Color;
            if (k > 0 && k % pruningPeriod == 0)
                Prune(palette.size() - k);
        }
        if (FInLab)
            for (TRGBQuad& entry : palette) {
                const CRgb8 color = lab_to_rgb(AsLab(entry));
                entry = {color.B, color.G, color.R};
            }
    }

private:
    struct CCandidate {
        uint64_t Count;
        TRGBQuad Color;
        uint32_t Distance = INT32_MAX; ///< to the nearest colour picked
        uint64_t Weight = INT64_MAX;
    };

    CCandidate* TakeMostFrequent()
    {
        const auto isRarer = [](const CCandidate& one, const CCandidate& other) { return one.Count < other.Count; };
        const auto found = std::max_element(FCandidates.begin(), FCandidates.end(), isRarer);
        return Take(found != FCandidates.end() ? &*found : nullptr);
    }

    CCandidate* TakeHeaviest(TRGBQuad lastPicked, bool byDistance)
    {
        CCandidate* best = nullptr;
        uint64_t bestKey = 0;
        for (CCandidate& candidate : FCandidates) {
            // The stored distance already covers the earlier picks, so only the last one has to be
            // compared. The first comparison always replaces the initial distance, as three RGB
            // channels give at most 3 * 255³ = 49,744,125.
            if (const uint32_t distance = Distance(lastPicked, candidate.Color); distance < candidate.Distance) {
                candidate.Distance = distance;
                candidate.Weight = Weight(candidate.Count, distance);
            }
            // A key of 0 never wins, so a picked colour or its equal is not taken, and null comes
            // back when nothing else is left.
            if (const uint64_t key = byDistance ? candidate.Distance : candidate.Weight; key > bestKey) {
                bestKey = key;
                best = &candidate;
            }
        }
        return Take(best);
    }

    static CCandidate* Take(CCandidate* candidate)
    {
        if (candidate)
            *candidate = {0, candidate->Color, 0, 0};
        return candidate;
    }

    /// Drops those that the most frequent colours would outweigh at any distance.
    void Prune(size_t slotsLeft)
    {
        if (slotsLeft >= FCandidates.size())
            return;
        std::vector<uint64_t> counts;
        for (const CCandidate& candidate : FCandidates)
            counts.push_back(candidate.Count);
        // A weight only falls as more colours are picked, so a candidate no heavier than the
        // threshold cannot rise again. The threshold is the weight at distance 1 of the candidate
        // that ranks `slotsLeft` by count; picked colours weigh 0 and go too.
        std::nth_element(counts.begin(), counts.begin() + slotsLeft - 1, counts.end(), std::greater());
        const uint64_t threshold = Weight(counts[slotsLeft - 1], 1);
        std::erase_if(FCandidates, [=](const CCandidate& candidate) { return candidate.Weight <= threshold; });
    }

    uint32_t Distance(TRGBQuad one, TRGBQuad other) const
    {
        if (FInLab)
            return GetLabColorDistanceSqr(AsLab(one), AsLab(other));
        // One big difference outweighs several small ones: 30 in one channel gives 27,000, while
        // 10 in each of three gives 3,000.
        const auto cube = [](int difference) { return std::abs(difference) * difference * difference; };
        return cube(one.Blue - other.Blue) + cube(one.Green - other.Green) + cube(one.Red - other.Red);
    }

    uint64_t Weight(uint64_t count, uint32_t distance) const
    {
        // For 100 pixels at distance 4 the photo mode gives 400, the charts mode 10 * 4 * 2 = 80,
        // the Lab photo mode 40 and the Lab charts mode 12, its fraction cut off.
        if (FMode == aswmPhoto)
            return count * distance;
        const long double root = std::sqrt(static_cast<long double>(count));
        if (FMode == aswmCharts)
            return root * distance * std::sqrt(static_cast<long double>(distance));
        return (FMode == aswmLabCharts ? std::sqrt(root) : root) * distance;
    }

    EAdaptiveSelectionWeightMode FMode;
    bool FInLab;
    std::vector<CCandidate> FCandidates;
};

} // namespace

std::function<void(std::span<TRGBQuad>)> kuvSortPaletteFunction = [](std::span<TRGBQuad> palette) {
    std::sort(palette.begin(), palette.end(), [](TRGBQuad one, TRGBQuad other) { return one.Value() > other.Value(); });
};

void kuvSetAdaptivePalettePrefix(TColorSpan colors)
{
    Prefix.assign(colors.begin(), colors.end());
}

int kuvGetAdaptivePalettePrefix(std::span<TRGBQuad> dest)
{
    return dest.size() >= Prefix.size() ? std::copy(Prefix.begin(), Prefix.end(), dest.begin()) - dest.begin() : 0;
}

int kuvGetAdaptivePalettePrefixLength()
{
    return Prefix.size();
}

void TkuvAdaptivePaletteBuilder::Clear()
{
    Start(FMode);
}

void TkuvAdaptivePaletteBuilder::Start(EAdaptiveSelectionSearchMode mode)
{
    *this = {};
    FMode = mode;
}

template <class CellOf>
void TkuvAdaptivePaletteBuilder::CountOnGrid(const CPixelRows& pixels, size_t cells, CellOf cellOf)
{
    // Resizing to the size it already has keeps the counts, so the pieces of a picture add up.
    FCellCounts.resize(cells);
    pixels.ForEach([&](TRGBQuad color) { ++FCellCounts[cellOf(color)]; });
}

void TkuvAdaptivePaletteBuilder::Next(const CPixelRows& pixels)
{
    switch (FMode) {
    case assm15BitAverage:
        FCellSums.resize(1 << 15);
        return CountOnGrid(pixels, 1 << 15, [this](TRGBQuad color) {
            const int cell = color.Blue >> 3 | color.Green >> 3 << 5 | color.Red >> 3 << 10;
            FCellSums[cell][0] += color.Blue;
            FCellSums[cell][1] += color.Green;
            FCellSums[cell][2] += color.Red;
            return cell;
        });
    case assm86Levels:
        return CountOnGrid(pixels, Levels86 * Levels86 * Levels86, [](TRGBQuad color) {
            return (color.Blue + 1) / 3 + Levels86 * ((color.Green + 1) / 3 + Levels86 * ((color.Red + 1) / 3));
        });
    case assm18Bit:
        return CountOnGrid(pixels, 1 << 18, [](TRGBQuad color) {
            return color.Blue >> 2 | color.Green >> 2 << 6 | color.Red >> 2 << 12;
        });
    case assm24Bit:
        return pixels.ForEach([this](TRGBQuad color) { ++FExactCounts[color.Rgb()]; });
    default:
        throw Exception("TkuvAdaptivePaletteBuilder::Next: incorrect search mode");
    }
}

// Undoes the cell numbering, where blue is the lowest digit. Only cells with pixels are asked for,
// so the average never divides by zero.
TRGBQuad TkuvAdaptivePaletteBuilder::ColorOfCell(uint32_t cell) const
{
    const auto channel = [&](int k) -> uint8_t {
        if (FMode == assm15BitAverage)
            return FCellSums[cell][k] / FCellCounts[cell];
        if (FMode == assm86Levels)
            return 3 * (cell / (k == 0 ? 1 : k == 1 ? Levels86 : Levels86 * Levels86) % Levels86);
        const uint32_t level = cell >> 6 * k & 0x3F;
        // The upper bits fill the lower ones, so that 63 gives 255 and not 252; a channel of 100
        // is level 25 and comes back as 101.
        return level << 2 | level >> 4;
    };
    return {channel(0), channel(1), channel(2)};
}

void TkuvAdaptivePaletteBuilder::Finish()
{
    if (FMode < assm15BitAverage || FMode > assm24Bit)
        throw Exception("TkuvAdaptivePaletteBuilder::Finish: incorrect search mode");
    std::vector<CCountedColor> colors;
    for (const auto& [rgb, count] : FExactCounts)
        colors.push_back({count, TRGBQuad::FromValue(rgb)});
    // The map has no fixed order, and on equal weights the earlier colour is picked, so sorting
    // makes the palette repeatable.
    std::sort(colors.begin(), colors.end(),
              [](const auto& one, const auto& other) { return one.Color.Rgb() < other.Color.Rgb(); });
    for (uint32_t cell = 0; cell < FCellCounts.size(); ++cell)
        if (FCellCounts[cell] > 0)
            colors.push_back({FCellCounts[cell], ColorOfCell(cell)});
    // Clearing also empties the colour list, so the new one is moved in afterwards; the mode is
    // kept.
    Clear();
    FColors = std::move(colors);
}

void TkuvAdaptivePaletteBuilder::GetPalette(std::span<TRGBQuad> palette, EAdaptiveSelectionWeightMode mode, bool dither)
{
    constexpr size_t leastPicked = 8;
    if (mode < aswmCharts || mode > aswmLabPhoto)
        throw Exception("TkuvAdaptivePaletteBuilder::GetPalette: incorrect weight mode");
    // A prefix of 20 in 256 entries leaves 236 to pick; with 16 entries it is left out, as 16 < 20
    // + 8.
    const int fixed = palette.size() >= Prefix.size() + leastPicked ? kuvGetAdaptivePalettePrefix(palette) : 0;
    CColorPicking(FColors, mode).Fill(palette.subspan(fixed), dither);
    // The prefix is sorted in with the rest, so its colours need not stay in front.
    if (kuvSortPaletteFunction)
        kuvSortPaletteFunction(palette);
}
