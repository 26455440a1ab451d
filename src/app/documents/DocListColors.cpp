/*
 * Loads and stores the contract list's colours, and turns stored style bits into a font style.
 * Reading and writing both walk the settings through ForEachSetting, so their section and key
 * names can't drift apart.
 */
#include "app/documents/DocListColors.h"

#include "Common/options/Options.h"

CDocListColors g_DocListColors;

namespace {

const char* const Section = "ColorOptions";

/// Calls `visit(subSection, key, value)` for each stored number.
template <class Colors, class Visit>
void ForEachSetting(Colors& colors, Visit visit)
{
    // The number of days shares its subsection with the row colours of LeftDays.
    visit("LeftDays", "Days", colors.Days);
    for (const auto& [group, row] : {std::pair{"LeftDays", &colors.LeftDays}, std::pair{"Completed", &colors.Completed},
                                     std::pair{"Canceled", &colors.Canceled}, std::pair{"Project", &colors.Project}}) {
        visit(group, "FontColor", row->FontColor);
        visit(group, "FontColorHL", row->FontColorHL);
        visit(group, "BackgroundColor", row->BackgroundColor);
        visit(group, "FontStyle", row->FontStyle);
    }
}

} // namespace

TFontStyles CDocRowColors::Styles() const
{
    // Each bit is tested by itself, so styles combine: 5 is 1 + 4, bold and struck out.
    TFontStyles styles;
    styles.Include(fsBold, FontStyle & drsBold);
    styles.Include(fsItalic, FontStyle & drsItalic);
    styles.Include(fsStrikeOut, FontStyle & drsStrikeOut);
    return styles;
}

CDocListColors CDocListColors::Read(TCustomOptions& options, CDocListColors colors)
{
    // The value comes by reference: it serves as the default and is then replaced in place.
    ForEachSetting(colors, [&](const char* group, const char* key, int& value) {
        value = options.ReadInteger(Section, group, key, value);
    });
    return colors;
}

void CDocListColors::Write(TCustomOptions& options) const
{
    ForEachSetting(*this, [&](const char* group, const char* key, int value) {
        options.WriteInteger(Section, group, key, value);
    });
}
