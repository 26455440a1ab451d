/*
 * Translates colours to text and back through one table that both directions search from its
 * start. Theme colours are looked up as the negative numbers they are and are not resolved first,
 * so a theme colour that is written by name reads back as the same theme entry, not as the shade
 * it has at the moment. What the table cannot translate is treated as a number.
 */
#include "platform/graphics/ColorNames.h"

#include "platform/runtime/Numbers.h"

namespace {

// No value and no name occurs twice, so the order of the entries does not affect a result. If a
// value were repeated, ColorToString would write the name that stands first.
constexpr std::pair<TColor, const char*> ColorNames[] = {{clBlack, "clBlack"},
                                                         {clMaroon, "clMaroon"},
                                                         {clGreen, "clGreen"},
                                                         {clOlive, "clOlive"},
                                                         {clNavy, "clNavy"},
                                                         {clPurple, "clPurple"},
                                                         {clTeal, "clTeal"},
                                                         {clGray, "clGray"},
                                                         {clSilver, "clSilver"},
                                                         {clRed, "clRed"},
                                                         {clLime, "clLime"},
                                                         {clYellow, "clYellow"},
                                                         {clBlue, "clBlue"},
                                                         {clFuchsia, "clFuchsia"},
                                                         {clAqua, "clAqua"},
                                                         {clWhite, "clWhite"},
                                                         {clNone, "clNone"},
                                                         {clDefault, "clDefault"},
                                                         {clWindow, "clWindow"},
                                                         {clWindowFrame, "clWindowFrame"},
                                                         {clWindowText, "clWindowText"},
                                                         {clHighlight, "clHighlight"},
                                                         {clHighlightText, "clHighlightText"},
                                                         {clBtnFace, "clBtnFace"},
                                                         {clBtnShadow, "clBtnShadow"},
                                                         {clGrayText, "clGrayText"},
                                                         {clBtnText, "clBtnText"},
                                                         {clBtnHighlight, "clBtnHighlight"},
                                                         {clInfoText, "clInfoText"},
                                                         {clInfoBk, "clInfoBk"}};

} // namespace

QString ColorToString(TColor color)
{
    for (const auto& [value, name] : ColorNames)
        if (value == color)
            return name;
    // The cast keeps the bit pattern of a negative colour, so clSystemColor | 1, which has no
    // entry, is written as $FF000001.
    return "$" + IntToHex(static_cast<uint32_t>(color), 8);
}

TColor StringToColor(const QString& text)
{
    // The whole text has to match. Spaces around a name are not trimmed, so such text goes on to
    // the number parser.
    for (const auto& [value, name] : ColorNames)
        if (text.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return value;
    return StrToInt(text);
}
