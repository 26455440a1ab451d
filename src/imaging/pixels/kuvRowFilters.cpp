/*
 * Takes the prediction of each byte from its left, upper and upper-left neighbours out of a row,
 * or adds it back, modulo 256. One predictor lambda serves both directions: Apply walks backwards
 * byte by byte, while Reverse walks forwards, because a byte needs the restored one before it. For
 * pixels of 3 and 4 bytes Reverse lets ReversePixels do most of the row in vector registers and
 * finishes the tail with Predict. The upward filter has no dependence within the row, so it has a
 * plain loop of its own.
 */
#include "imaging/pixels/kuvRowFilters.h"

#include <cstring>

namespace {

/// The bytes of one pixel, side by side in a vector register.
using TPixel = int16_t __attribute__((vector_size(16)));
using TPixelBytes = uint8_t __attribute__((vector_size(8)));
using TByteVector = uint8_t __attribute__((vector_size(16)));

template <class T>
T Magnitude(T value)
{
    // For a vector the comparison gives a mask, and the choice is made lane by lane.
    return value > -value ? value : -value;
}

/// The predictors take plain numbers and whole pixels alike.
constexpr auto Sub = [](auto left, auto, auto) { return left; };
// The sum can reach 510, so pixels must be widened to 16-bit lanes before they get here.
constexpr auto Average = [](auto left, auto above, auto) { return (left + above) >> 1; };
// With left 10, above 20 and corner 12 the distances are 8, 2 and 6, so above is chosen. The
// comparisons are strict: on a tie left wins over above, and both win over corner.
constexpr auto Paeth = [](auto left, auto above, auto corner) {
    const auto toLeft = Magnitude(above - corner), toAbove = Magnitude(left - corner);
    const auto toCorner = Magnitude(left + above - corner - corner);
    const auto nearer = toAbove < toLeft ? above : left, distance = toAbove < toLeft ? toAbove : toLeft;
    return toCorner < distance ? corner : nearer;
};

using TWords = uint64_t __attribute__((vector_size(16)));

TPixel LoadPixel(const uint8_t* bytes)
{
    // Through a register: filling half of a vector in memory and reading it whole stalls every pixel.
    uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    const auto loaded = TByteVector(TWords{word, 0});
    const TByteVector zeros{};
    // Pairs each byte with a zero byte, which on a little-endian machine makes a 16-bit lane from
    // 0 to 255.
    return TPixel(__builtin_shufflevector(loaded, zeros, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23));
}

/// Returns how many bytes it has done; a load reaches 8 bytes, so the row's end is left over.
template <int Distance, class Predictor>
ptrdiff_t ReversePixels(uint8_t* row, const uint8_t* prior, ptrdiff_t length, Predictor predict)
{
    constexpr ptrdiff_t reach = Distance + sizeof(TPixelBytes);
    if (length < reach)
        return 0;
    TPixel left{}, corner{}, filtered = LoadPixel(row);
    ptrdiff_t i = 0;
    // With a distance of 3 and a length of 30, i runs from 0 to 18 and 21 is returned. One more
    // step would load bytes 24 to 31, past the row's end.
    for (; i + reach <= length; i += Distance) {
        const TPixel above = prior ? LoadPixel(prior + i) : TPixel{};
        // The mask is the wrap modulo 256, and it keeps the lanes in range for the next
        // prediction.
        left = (filtered + predict(left, above, corner)) & 0xFF;
        corner = above;
        filtered = LoadPixel(row + i + Distance);
        const auto bytes = __builtin_convertvector(left, TPixelBytes);
        // The lanes past Distance belong to the following pixels and must not be stored.
        std::memcpy(row + i, &bytes, Distance);
    }
    return i;
}

template <class Predictor>
int Predict(const uint8_t* row, const uint8_t* prior, int distance, ptrdiff_t i, Predictor predict)
{
    const bool hasLeft = i >= distance;
    return predict(hasLeft ? row[i - distance] : 0, prior ? prior[i] : 0, hasLeft && prior ? prior[i - distance] : 0);
}

template <class Predictor>
void Reverse(uint8_t* row, const uint8_t* prior, int distance, ptrdiff_t length, Predictor predict)
{
    ptrdiff_t i = 0;
    if (distance == 3)
        i = ReversePixels<3>(row, prior, length, predict);
    else if (distance == 4)
        i = ReversePixels<4>(row, prior, length, predict);
    else if (distance == 1)
        for (int left = 0, corner = 0; i < length; ++i) {
            const int above = prior ? prior[i] : 0;
            left = row[i] += predict(left, above, corner);
            corner = above;
        }
    for (; i < length; ++i)
        row[i] += Predict(row, prior, distance, i, predict);
}

/// From the end, so that the neighbours are still unfiltered.
template <class Predictor>
void Apply(uint8_t* row, const uint8_t* prior, int distance, ptrdiff_t length, Predictor predict)
{
    for (ptrdiff_t i = length - 1; i >= 0; --i)
        row[i] -= Predict(row, prior, distance, i, predict);
}

} // namespace

void ApplySubFilter(uint8_t* row, int distance, ptrdiff_t length)
{
    Apply(row, nullptr, distance, length, Sub);
}

void ReverseSubFilter(uint8_t* row, int distance, ptrdiff_t length)
{
    Reverse(row, nullptr, distance, length, Sub);
}

void ReverseUpFilter(uint8_t* row, const uint8_t* prior, ptrdiff_t length)
{
    // A missing row above counts as zeros, so there is nothing to add.
    if (!prior)
        return;
    ptrdiff_t i = 0;
    for (TByteVector own, above; i + ptrdiff_t(sizeof own) <= length; i += sizeof own) {
        std::memcpy(&own, row + i, sizeof own);
        std::memcpy(&above, prior + i, sizeof above);
        own += above;
        std::memcpy(row + i, &own, sizeof own);
    }
    for (; i < length; ++i)
        row[i] += prior[i];
}

void ReverseAverageFilter(uint8_t* row, const uint8_t* prior, int distance, ptrdiff_t length)
{
    Reverse(row, prior, distance, length, Average);
}

void ApplyPaethFilter(uint8_t* row, const uint8_t* prior, int distance, ptrdiff_t length)
{
    Apply(row, prior, distance, length, Paeth);
}

void ReversePaethFilter(uint8_t* row, const uint8_t* prior, int distance, ptrdiff_t length)
{
    // Without a row above, above and corner are 0 and Paeth picks left, just as Sub does.
    Reverse(row, prior, distance, length, Paeth);
}
