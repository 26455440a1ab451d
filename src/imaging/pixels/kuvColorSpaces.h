#pragma once

#include <cstdint>

/// Conversions to and from sRGB.

struct CRgb8 {
    uint8_t R = 0, G = 0, B = 0;

    bool operator==(const CRgb8&) const = default;
};

/// From 0 to 1, and not held there.
struct CRgbF {
    double R = 0, G = 0, B = 0;
};

/// CIE L*a*b* with L* multiplied by 2.55.
struct CLab8 {
    uint8_t L = 0;
    int8_t a = 0, b = 0;

    bool operator==(const CLab8&) const = default;
};

struct CLabF {
    double L = 0, a = 0, b = 0;
};

CLabF rgb_to_lab_f(CRgb8 color);
CLab8 rgb_to_lab(CRgb8 color);
CRgbF lab_to_linear_rgb(CLab8 color);
CRgb8 lab_to_rgb(CLab8 color);

inline double GetLabColorDistanceSqr(CLab8 one, CLab8 other)
{
    const int L = one.L - other.L, a = one.a - other.a, b = one.b - other.b;
    return L * L + a * a + b * b;
}
double GetLabColorDistanceSqrFromRGB(CRgb8 one, CRgb8 other);

/// Hues are in degrees and wrap around; the other arguments run from 0 to 1.
CRgbF hc_to_rgb_f(double hue, double chroma);
CRgbF hsv_to_rgb_f(double hue, double saturation, double value);
CRgbF hsl_to_rgb_f(double hue, double saturation, double lightness);
CRgbF hcy_to_rgb_f(double hue, double chroma, double luma);
/// HSV and HSL with the value or lightness that gives the luma.
CRgbF hsvy_to_rgb_f(double hue, double saturation, double luma);
CRgbF hsly_to_rgb_f(double hue, double saturation, double luma);

CRgb8 hsv_to_rgb(double hue, double saturation, double value);
CRgb8 hsl_to_rgb(double hue, double saturation, double lightness);
CRgb8 hcy_to_rgb(double hue, double chroma, double luma);
CRgb8 hsvy_to_rgb(double hue, double saturation, double luma);
CRgb8 hsly_to_rgb(double hue, double saturation, double luma);
