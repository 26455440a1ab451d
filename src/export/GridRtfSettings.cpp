/*
 * Loads and stores the grid export settings through two tables that pair option keys with members.
 * Read and Write walk the same tables, so a number or flag added there is handled in both
 * directions, while the font name is handled by hand in each.
 */
#include "export/GridRtfSettings.h"

#include "Common/options/Options.h"

// Copied into an exporter when CreateSaveGridObject makes it, so a later change affects only
// exporters made afterwards.
QString g_GridExportFooter;

namespace {

constexpr auto Section = "GridRtfSettings";

constexpr struct {
    const char* SubSection;
    const char* Key;
    // The member pointer lets one loop read or write any of the numbers.
    int CGridRtfSettings::*Member;
} NumberKeys[] = {
    {"Paper", "Width", &CGridRtfSettings::PaperWidth},      {"Paper", "Height", &CGridRtfSettings::PaperHeight},
    {"Paper", "LeftMargin", &CGridRtfSettings::LeftMargin}, {"Paper", "RightMargin", &CGridRtfSettings::RightMargin},
    {"Paper", "TopMargin", &CGridRtfSettings::TopMargin},   {"Paper", "BottomMargin", &CGridRtfSettings::BottomMargin},
    {"Table", "LeftShift", &CGridRtfSettings::LeftShift},   {"Table", "RightShift", &CGridRtfSettings::RightShift},
    {"Table", "FontSize", &CGridRtfSettings::FontSize},
};

/// A key is true while its option is off.
constexpr std::pair<const char*, TSaveGridOption> FlagKeys[] = {{"ShowCaptions", sgoHideCaptions},
                                                                {"ShowRowNumbers", sgoHideRowNumbers},
                                                                {"WriteOriginalMemoData", sgoHideOriginalMemoData}};

} // namespace

CGridRtfSettings CGridRtfSettings::Read(TCustomOptions& options)
{
    CGridRtfSettings settings;
    // The member still holds its default here and is passed as the fallback: without a
    // "LeftMargin" key the margin stays 1134.
    for (const auto& [subSection, key, member] : NumberKeys)
        settings.*member = options.ReadInteger(Section, subSection, key, settings.*member);
    settings.FontName = options.ReadString(Section, "Table", "FontName", settings.FontName);
    // The sense is reversed: "ShowCaptions" stored as false includes sgoHideCaptions, and a
    // missing key counts as true and hides nothing.
    for (const auto& [key, option] : FlagKeys)
        settings.TableOptions.Include(option, !options.ReadBool(Section, "Table", key, true));
    return settings;
}

// Defaults are written as well, so after this the stored values win over defaults changed in the
// code.
void CGridRtfSettings::Write(TCustomOptions& options) const
{
    for (const auto& [subSection, key, member] : NumberKeys)
        options.WriteInteger(Section, subSection, key, this->*member);
    options.WriteString(Section, "Table", "FontName", FontName);
    for (const auto& [key, option] : FlagKeys)
        options.WriteBool(Section, "Table", key, !TableOptions.Contains(option));
}
