#pragma once

#include <cstdint>

/// Divides unsigned 64-bit numbers by one divisor through a multiplication, with the quotient of a division.
///
/// With c = ⌈2^64 / d⌉ and e = c · d − 2^64 (so 0 ≤ e < d), n · c / 2^64 = n / d + n · e / (d · 2^64). While
/// n · e < 2^64 the last term is below 1 / d, and the fraction of n / d is at most (d − 1) / d, so the sum never
/// reaches the next whole number: ⌊n · c / 2^64⌋ = ⌊n / d⌋. A larger numerator is divided.
class CExactDivisor {
public:
    explicit CExactDivisor(uint64_t divisor = 0) : FDivisor(divisor)
    {
        // 1 and 0 keep the division for every numerator but 0.
        if (divisor < 2)
            return;
        FFactor = UINT64_MAX / divisor + 1;
        // c · d lies between 2^64 and 2^64 + d, so the product wraps to e.
        const uint64_t excess = FFactor * divisor;
        FLimit = excess == 0 ? UINT64_MAX : UINT64_MAX / excess;
    }

    uint64_t Divisor() const { return FDivisor; }

    uint64_t Divide(uint64_t numerator) const
    {
        __extension__ using TWide = unsigned __int128;
        return numerator <= FLimit ? uint64_t(TWide(numerator) * FFactor >> 64) : numerator / FDivisor;
    }

private:
    uint64_t FDivisor, FFactor = 0, FLimit = 0;
};
