/*
 * Converts colours between sRGB bytes, Lab and several hue-based models. The Lab conversions pass
 * through linear light and XYZ, with tables in place of the sRGB curve. The hue models all build
 * on hc_to_rgb_f, which gives a colour whose lowest channel is 0, and then add grey to reach the
 * wanted value, lightness or luma. The functions that return CRgbF may leave channels outside 0 to
 * 1; ToBytes and Encode bring them into range.
 */
#include "imaging/pixels/kuvColorSpaces.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The D65 white point, with Y as 1.
constexpr double WhiteX = 0.95047, WhiteZ = 1.08883;
// The scale spreads L* from 0 to 100 over the whole byte, 0 to 255.
constexpr double LabOffset = 16.0 / 116, LabSlope = 7.787, LightnessScale = 2.55;

/// The linear light of the levels `offset`, `offset` + 1 and so on.
template <size_t Count>
std::array<double, Count> LinearLevels(double offset)
{
    std::array<double, Count> table;
    for (size_t i = 0; i < Count; ++i) {
        const double level = (i + offset) / 255;
        table[i] = level <= 0.04045 ? level / 12.92 : std::pow((level + 0.055) / 1.055, 2.4);
    }
    return table;
}

double Decode(uint8_t level)
{
    static const auto table = LinearLevels<256>(0);
    return table[level];
}

uint8_t Encode(double linear)
{
    // Linear light halfway between neighbouring levels. The count of thresholds at or below the
    // value is the nearest level, found without a power. With 255 thresholds the count runs from 0
    // to 255, so values out of range need no clamping.
    static const auto thresholds = LinearLevels<255>(0.5);
    return std::upper_bound(thresholds.begin(), thresholds.end(), linear) - thresholds.begin();
}

// The cube root grows too steep near 0, so a straight line takes over there. Expand undoes both
// parts, and its limit 0.206893 is the cube root of 0.008856.
double Compress(double t)
{
    return t > 0.008856 ? std::pow(t, 1.0 / 3) : LabSlope * t + LabOffset;
}

double Expand(double t)
{
    return t > 0.206893 ? t * t * t : (t - LabOffset) / LabSlope;
}

int RoundWithin(double value, int low, int high)
{
    // Clamped while still a double, so that a large value cannot overflow the int. Halves go up:
    // 2.5 gives 3 and -2.5 gives -2.
    return std::clamp<double>(std::floor(value + 0.5), low, high);
}

CRgb8 ToBytes(CRgbF color)
{
    const auto level = [](double value) { return uint8_t(RoundWithin(value * 255, 0, 255)); };
    return {level(color.R), level(color.G), level(color.B)};
}

CRgbF Lightened(CRgbF color, double amount)
{
    return {color.R + amount, color.G + amount, color.B + amount};
}

double Luma(CRgbF color)
{
    // The weights add up to 1, so adding an amount to all channels raises the luma by just that
    // amount; hcy_to_rgb_f depends on it.
    return 0.3 * color.R + 0.59 * color.G + 0.11 * color.B;
}

} // namespace

CLabF rgb_to_lab_f(CRgb8 color)
{
    const double r = Decode(color.R), g = Decode(color.G), b = Decode(color.B);
    const double x = Compress((0.4124 * r + 0.3576 * g + 0.1805 * b) / WhiteX);
    const double y = Compress(0.2126 * r + 0.7152 * g + 0.0722 * b);
    const double z = Compress((0.0193 * r + 0.1192 * g + 0.9505 * b) / WhiteZ);
    // White makes x, y and z about 1, which gives L = 100 * 2.55 = 255 with a and b near 0.
    return {(116 * y - 16) * LightnessScale, 500 * (x - y), 200 * (y - z)};
}

CLab8 rgb_to_lab(CRgb8 color)
{
    const CLabF lab = rgb_to_lab_f(color);
    return {uint8_t(RoundWithin(lab.L, 0, 255)), int8_t(RoundWithin(lab.a, -128, 127)),
            int8_t(RoundWithin(lab.b, -128, 127))};
}

CRgbF lab_to_linear_rgb(CLab8 color)
{
    // Runs rgb_to_lab_f backwards. Many Lab values lie outside sRGB and give channels below 0 or
    // above 1.
    const double fy = (color.L / LightnessScale + 16) / 116;
    const double x = Expand(fy + color.a / 500.0) * WhiteX, y = Expand(fy), z = Expand(fy - color.b / 200.0) * WhiteZ;
    return {3.2406 * x - 1.5372 * y - 0.4986 * z, -0.9689 * x + 1.8758 * y + 0.0415 * z,
            0.0557 * x - 0.204 * y + 1.057 * z};
}

CRgb8 lab_to_rgb(CLab8 color)
{
    const CRgbF linear = lab_to_linear_rgb(color);
    return {Encode(linear.R), Encode(linear.G), Encode(linear.B)};
}

double GetLabColorDistanceSqrFromRGB(CRgb8 one, CRgb8 other)
{
    // Measured before rounding to bytes, so close colours still differ. The scaled L weighs more
    // than in the usual Lab distance.
    const CLabF first = rgb_to_lab_f(one), second = rgb_to_lab_f(other);
    const double L = first.L - second.L, a = first.a - second.a, b = first.b - second.b;
    return L * L + a * a + b * b;
}

CRgbF hc_to_rgb_f(double hue, double chroma)
{
    // std::fmod keeps the sign, so a hue of -60 gives -1 and becomes sector 5.
    double sector = std::fmod(hue / 60, 6);
    if (sector < 0)
        sector += 6;
    // Hue 90 is sector 1.5, where x is half the chroma: red at half, green full, blue 0.
    const double c = chroma, x = chroma * (1 - std::abs(std::fmod(sector, 2) - 1));
    const CRgbF sectors[] = {{c, x, 0}, {x, c, 0}, {0, c, x}, {0, x, c}, {x, 0, c}, {c, 0, x}};
    // Adding 6 to a tiny negative sector can round to 6 itself, which is the same hue as 0.
    return sectors[sector < 6 ? int(sector) : 0];
}

CRgbF hsv_to_rgb_f(double hue, double saturation, double value)
{
    const double chroma = value * saturation;
    return Lightened(hc_to_rgb_f(hue, chroma), value - chroma);
}

CRgbF hsl_to_rgb_f(double hue, double saturation, double lightness)
{
    // Chroma has its peak at lightness 0.5. Lightness 0.75 at full saturation allows 0.5, so the
    // channels run from 0.5 to 1.
    const double chroma = (1 - std::abs(2 * lightness - 1)) * saturation;
    return Lightened(hc_to_rgb_f(hue, chroma), lightness - chroma / 2);
}

CRgbF hcy_to_rgb_f(double hue, double chroma, double luma)
{
    const CRgbF color = hc_to_rgb_f(hue, chroma);
    return Lightened(color, luma - Luma(color));
}

CRgbF hsvy_to_rgb_f(double hue, double saturation, double luma)
{
    // Luma grows in proportion to value, so one division finds it. Full blue reaches only 0.11, so
    // a luma of 0.5 is held at value 1.
    return hsv_to_rgb_f(hue, saturation, std::clamp(luma / Luma(hsv_to_rgb_f(hue, saturation, 1)), 0.0, 1.0));
}

CRgbF hsly_to_rgb_f(double hue, double saturation, double luma)
{
    const double middle = Luma(hsl_to_rgb_f(hue, saturation, 0.5));
    // Luma rises along two straight lines that meet at lightness 0.5. For full blue the middle is
    // 0.11, and luma 0.555 gives 1 - 0.445 * 0.5 / 0.89 = 0.75.
    const double lightness = luma < middle ? luma * 0.5 / middle : 1 - (1 - luma) * 0.5 / (1 - middle);
    return hsl_to_rgb_f(hue, saturation, std::clamp(lightness, 0.0, 1.0));
}

CRgb8 hsv_to_rgb(double hue, double saturation, double value)
{
    return ToBytes(hsv_to_rgb_f(hue, saturation, value));
}

CRgb8 hsl_to_rgb(double hue, double saturation, double lightness)
{
    return ToBytes(hsl_to_rgb_f(hue, saturation, lightness));
}

CRgb8 hcy_to_rgb(double hue, double chroma, double luma)
{
    // Clamping can shift the luma here: full chroma blue at luma 0.5 has a blue channel of 1.39,
    // stored as 255.
    return ToBytes(hcy_to_rgb_f(hue, chroma, luma));
}

CRgb8 hsvy_to_rgb(double hue, double saturation, double luma)
{
    return ToBytes(hsvy_to_rgb_f(hue, saturation, luma));
}

CRgb8 hsly_to_rgb(double hue, double saturation, double luma)
{
    return ToBytes(hsly_to_rgb_f(hue, saturation, luma));
}
