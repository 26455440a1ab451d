#pragma once

#include <QColor>
#include <cstdint>

/// 0x00BBGGRR, and stored as that number. A negative value names a colour of the desktop's theme.
using TColor = int32_t;

constexpr TColor RGB(int red, int green, int blue)
{
    return (red & 0xFF) | (green & 0xFF) << 8 | (blue & 0xFF) << 16;
}

constexpr int GetRValue(TColor color)
{
    return color & 0xFF;
}

constexpr int GetGValue(TColor color)
{
    return color >> 8 & 0xFF;
}

constexpr int GetBValue(TColor color)
{
    return color >> 16 & 0xFF;
}

constexpr TColor clBlack = 0x000000, clMaroon = 0x000080, clGreen = 0x008000, clOlive = 0x008080;
constexpr TColor clNavy = 0x800000, clPurple = 0x800080, clTeal = 0x808000, clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0, clRed = 0x0000FF, clLime = 0x00FF00, clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000, clFuchsia = 0xFF00FF, clAqua = 0xFFFF00, clWhite = 0xFFFFFF;
constexpr TColor clNone = 0x1FFFFFFF, clDefault = 0x20000000;

constexpr TColor clSystemColor = static_cast<TColor>(0xFF000000);
constexpr TColor clWindow = clSystemColor | 5, clWindowFrame = clSystemColor | 6, clWindowText = clSystemColor | 8;
constexpr TColor clHighlight = clSystemColor | 13, clHighlightText = clSystemColor | 14;
constexpr TColor clBtnFace = clSystemColor | 15, clBtnShadow = clSystemColor | 16, clGrayText = clSystemColor | 17;
constexpr TColor clBtnText = clSystemColor | 18, clBtnHighlight = clSystemColor | 20;
constexpr TColor clInfoText = clSystemColor | 23, clInfoBk = clSystemColor | 24;

/// The plain value of a theme colour; any other colour is returned as it is.
TColor ColorToRGB(TColor color);
/// `clNone` is transparent.
QColor ToQColor(TColor color);
TColor FromQColor(const QColor& color);
