/*
 * Reads and writes single pixel values after checking the depth or the position, and fills areas
 * of one value. FloodFill works on whole horizontal runs, with a list of seeds in place of
 * recursion, so a large area cannot exhaust the stack.
 */
#include "imaging/pixels/kuvDibSamples.h"

#include "imaging/core/kuvErrors.h"

uint32_t GetSampleFromDibRow(const uint8_t* row, ptrdiff_t index, int bits)
{
    kuvRequire(IsDibBitCount(bits));
    return ReadDibSample(row, index, bits);
}

void SetSampleInDibRow(uint8_t* row, ptrdiff_t index, int bits, uint32_t value)
{
    kuvRequire(IsDibBitCount(bits));
    WriteDibSample(row, index, bits, value);
}

uint32_t GetSampleFromDib(const CDib& dib, int x, int y)
{
    kuvRequire(dib.GetBounds().Contains({x, y}));
    return ReadDibSample(dib.MemoryRow(y), x, dib.GetBitCount());
}

void SetSampleInDib(CDib& dib, int x, int y, uint32_t value)
{
    kuvRequire(dib.GetBounds().Contains({x, y}));
    WriteDibSample(dib.MemoryRow(y), x, dib.GetBitCount(), value);
}

TRect FloodFill(CDib& dib, int x, int y, uint32_t value)
{
    const int bits = dib.GetBitCount();
    const uint32_t target = GetSampleFromDib(dib, x, y);
    const auto isTarget = [&](int column, int row) {
        return dib.GetBounds().Contains({column, row}) && ReadDibSample(dib.MemoryRow(row), column, bits) == target;
    };

    TRect changed{x, y, x, y};
    std::vector<TPoint> seeds;
    // Compared as it will be stored: at 1 bit, 3 counts as 1. If the pixels already have the
    // value, nothing is seeded and the result is empty; filled pixels would otherwise go on
    // matching the target.
    if ((value & (UINT32_MAX >> (32 - bits))) != target)
        seeds.push_back({x, y});
    while (!seeds.empty()) {
        auto [left, row] = seeds.back();
        seeds.pop_back();
        // An earlier run may have filled this seed since it was added.
        if (!isTarget(left, row))
            continue;
        while (isTarget(left - 1, row))
            --left;
        int right = left;
        for (; isTarget(right, row); ++right) {
            // One seed for each run above and below.
            for (const int neighbour : {row - 1, row + 1})
                if (isTarget(right, neighbour) && (right == left || !isTarget(right - 1, neighbour)))
                    seeds.push_back({right, neighbour});
            WriteDibSample(dib.MemoryRow(row), right, bits, value);
        }
        // `right` has stopped one past the run, so Right and Bottom are exclusive.
        changed = {std::min(changed.Left, left), std::min(changed.Top, row), std::max(changed.Right, right),
                   std::max(changed.Bottom, row + 1)};
    }
    return changed;
}
