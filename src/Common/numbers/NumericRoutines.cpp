#include "Common/numbers/NumericRoutines.h"

#include <cstring>
#include <limits>
#include <numbers>

namespace {

/// The first bit of the fraction tells.
template <class Float>
bool IsQuiet(Float nan)
{
    constexpr int QuietBit = std::numeric_limits<Float>::digits - 2;
    std::uint8_t bytes[sizeof(Float)];
    std::memcpy(bytes, &nan, sizeof bytes);
    return bytes[QuietBit / 8] >> QuietBit % 8 & 1;
}

template <class Float>
int ClassOf(Float value)
{
    const bool negative = std::signbit(value);
    switch (std::fpclassify(value)) {
    case FP_NAN:
        return IsQuiet(value) ? FloatQuietNan : FloatSignallingNan;
    case FP_INFINITE:
        return negative ? FloatNegativeInfinity : FloatPositiveInfinity;
    case FP_ZERO:
        return negative ? FloatNegativeZero : FloatPositiveZero;
    case FP_SUBNORMAL:
        return negative ? FloatNegativeDenormal : FloatPositiveDenormal;
    default:
        return negative ? FloatNegativeNormal : FloatPositiveNormal;
    }
}

/// An 80-bit value whose exponent asks for an integer bit that is not there.
bool IsUnnormal(long double value)
{
    if (std::numeric_limits<long double>::digits != 64)
        return false;
    std::uint16_t words[sizeof value / 2];
    std::memcpy(words, &value, sizeof words);
    return (words[4] & 0x7FFF) != 0 && (words[3] & 0x8000) == 0;
}

/// `direction` is 1 or -1.
template <class Float>
Float Neighbour(Float value, Float direction)
{
    using Limits = std::numeric_limits<Float>;
    if (!std::isfinite(value))
        return value;
    if (!std::isnormal(value))
        return value * direction < 0 ? 0 : direction * Limits::min();
    const Float next = std::nextafter(value, direction * Limits::max());
    return std::isnormal(next) ? next : std::copysign(Float(0), value);
}

long double PiFromBelow()
{
    const long double nearest = std::numbers::pi_v<long double>;
    return std::sin(nearest) < 0 ? prevvall(nearest) : nearest;
}

} // namespace

const long double ML_PI = PiFromBelow();
const long double ML_PI_2 = ML_PI * 0.5L;
const long double ML_DEG2RAD = ML_PI / 180;
const long double ML_RAD2DEG = 180 / ML_PI;

int valclass(double value)
{
    return ClassOf(value);
}

int valclassl(long double value)
{
    return IsUnnormal(value) ? 0 : ClassOf(value);
}

double nextval(double value)
{
    return Neighbour(value, 1.0);
}

double prevval(double value)
{
    return Neighbour(value, -1.0);
}

long double nextvall(long double value)
{
    return Neighbour(value, 1.0L);
}

long double prevvall(long double value)
{
    return Neighbour(value, -1.0L);
}

double RoundToDigits(double value, int digits)
{
    if (digits == 0)
        return std::floor(value + 0.5);
    // The step up makes good for a decimal half whose binary form lies just below it.
    const double above = nextval(value);
    if (digits < 0 && digits >= -6) {
        const double unit = std::pow(10.0, -digits);
        return std::floor(above / unit + 0.5) * unit;
    }
    const double scale = std::pow(10.0, digits);
    return std::floor(above * scale + 0.5) / scale;
}
