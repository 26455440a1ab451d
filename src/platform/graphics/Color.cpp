/*
 * Turns colour values into plain RGB or Qt colours. A negative value names a theme colour and is
 * looked up in the application's palette at every call, so results follow a change of theme; other
 * values hold their red, green and blue parts.
 */
#include "platform/graphics/Color.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

QColor ThemeColor(TColor color)
{
    static constexpr std::pair<TColor, QPalette::ColorRole> roles[] = {
        {clWindow, QPalette::Base},        {clWindowFrame, QPalette::Shadow},
        {clWindowText, QPalette::Text},    {clHighlight, QPalette::Highlight},
        {clBtnFace, QPalette::Window},     {clHighlightText, QPalette::HighlightedText},
        {clBtnShadow, QPalette::Dark},     {clBtnText, QPalette::ButtonText},
        {clBtnHighlight, QPalette::Light}, {clInfoText, QPalette::ToolTipText},
        {clInfoBk, QPalette::ToolTipBase}};
    const QPalette palette = QGuiApplication::palette();
    // Kept out of the table, whose entries are read from the active group, because this one needs
    // the disabled group.
    if (color == clGrayText)
        return palette.color(QPalette::Disabled, QPalette::Text);
    for (const auto& [name, role] : roles)
        if (name == color)
            return palette.color(QPalette::Active, role);
    // A name that the table lacks comes out black.
    return Qt::black;
}

} // namespace

TColor ColorToRGB(TColor color)
{
    return color < 0 ? FromQColor(ThemeColor(color)) : color;
}

QColor ToQColor(TColor color)
{
    if (color == clNone)
        return Qt::transparent;
    return color < 0 ? ThemeColor(color) : QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

TColor FromQColor(const QColor& color)
{
    // Alpha is dropped, so a transparent colour does not survive the way back.
    return RGB(color.red(), color.green(), color.blue());
}
