#pragma once

#include <utility>

/// What valclass and valclassl answer.
enum TFloatClass {
    FloatSignallingNan = 1,
    FloatQuietNan = 2,
    FloatNegativeInfinity = 4,
    FloatNegativeNormal = 8,
    FloatNegativeDenormal = 16,
    FloatNegativeZero = 32,
    FloatPositiveZero = 64,
    FloatPositiveDenormal = 128,
    FloatPositiveNormal = 256,
    FloatPositiveInfinity = 512,
};

int valclass(double value);
/// 0 for a bit pattern that is no value of the extended format.
int valclassl(long double value);

/// The neighbouring value above or below, which is never a denormal or an infinity.
double nextval(double value);
double prevval(double value);
long double nextvall(long double value);
long double prevvall(long double value);

/// Halves go towards plus infinity; negative `digits` round to tens, hundreds and so on.
double RoundToDigits(double value, int digits);

/// The largest value below pi, so that its sine is still positive.
extern const long double ML_PI;
extern const long double ML_PI_2;
extern const long double ML_DEG2RAD;
extern const long double ML_RAD2DEG;

template <class T>
void SwapValues(T*& first, T*& second)
{
    std::swap(first, second);
}
