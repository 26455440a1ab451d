/*
 * Turns a palette type into a filled palette. The default type is first replaced by the type it
 * stands for; the selection types then go through a table of settings to the palette builder,
 * while the octree and the standard-colour types have their own branches. The bitmap and
 * function-object entry points lead to the same dispatch.
 */
#include "imaging/palettes/kuvAdaptivePaletteUtils.h"

#include "imaging/core/kuvErrors.h"
#include "imaging/palettes/kuvOctreePalette.h"
#include "platform/runtime/StringList.h"

namespace {

EkuvAdaptivePaletteType Resolved(EkuvAdaptivePaletteType type)
{
    return type == aptDefault ? kuvDefaultAdaptivePaletteType : type;
}

void FillAfterStandardColors(std::span<TRGBQuad> palette, const CPixelRows& pixels)
{
    const TColorTable standard = StandardColors(4);
    // A 256-entry palette gives 16 entries to the standard colours and fills the other 240; one of
    // 16 or fewer gets none of them. Only the rest is passed on, so a sort there leaves the
    // standard colours in front.
    if (palette.size() > standard.size()) {
        std::copy(standard.begin(), standard.end(), palette.begin());
        palette = palette.subspan(standard.size());
    }
    // When the default type is this very one, asking for the default would come back here without
    // end.
    const bool refersToItself = kuvDefaultAdaptivePaletteType == aptStandardAndDefault;
    kuvFillAdaptivePalette(refersToItself ? apt18BitCharts : aptDefault, palette, pixels);
}

} // namespace

std::optional<CSelectionSettings> kuvGetAdaptiveSelectionPaletteType(EkuvAdaptivePaletteType type)
{
    static constexpr std::pair<EkuvAdaptivePaletteType, CSelectionSettings> selections[] = {
        {apt15BitCharts, {assm15BitAverage, aswmCharts}},
        {apt18BitCharts, {assm18Bit, aswmCharts}},
        {apt18BitPhoto, {assm18Bit, aswmPhoto}},
        {apt18BitLabCharts, {assm18Bit, aswmLabCharts}},
        {apt18BitLabPhoto, {assm18Bit, aswmLabPhoto}},
        {apt24BitCharts, {assm24Bit, aswmCharts}},
        {apt24BitPhoto, {assm24Bit, aswmPhoto}},
        {apt19BitCharts, {assm86Levels, aswmCharts}},
        {apt19BitLabPhoto, {assm86Levels, aswmLabPhoto}},
        {apt19BitPhoto, {assm86Levels, aswmPhoto}},
        {apt18BitChartsDithered, {assm18Bit, aswmCharts, true}}};
    // The default is resolved for the lookup, so it gives the settings of the type it stands for.
    for (const auto& [known, settings] : selections)
        if (known == Resolved(type))
            return settings;
    return {};
}

void kuvFillAdaptiveSelectionPalette(std::span<TRGBQuad> palette, const CPixelRows& pixels,
                                     const CSelectionSettings& settings)
{
    TkuvAdaptivePaletteBuilder builder;
    builder.Start(settings.Search);
    builder.Next(pixels);
    builder.Finish();
    builder.GetPalette(palette, settings.Weight, settings.Dither);
}

void kuvFillAdaptivePalette(EkuvAdaptivePaletteType type, std::span<TRGBQuad> palette, const CPixelRows& pixels)
{
    type = Resolved(type);
    // The dithered type has no table entry and borrows the next one's here, so that the lookup
    // itself still reports none for it.
    if (const auto settings = kuvGetAdaptiveSelectionPaletteType(type == aptDithered ? apt18BitChartsDithered : type))
        kuvFillAdaptiveSelectionPalette(palette, pixels, *settings);
    else if (type == aptStandardAndDefault)
        FillAfterStandardColors(palette, pixels);
    else if (type == aptOctree)
        kuvFillOctreePalette(palette, pixels);
    else
        throw Exception("kuvFillAdaptivePalette");
}

TColorTable kuvMakeAdaptivePalette(const CDib& dib, int count, EkuvAdaptivePaletteType type)
{
    kuvRequire(dib.GetBitCount() >= 24, "tifeBadBitSize");
    TColorTable palette(count);
    kuvFillAdaptivePalette(type, palette, dib);
    return palette;
}

TkuvAdaptivePaletteFunction GetAdaptivePaletteFunctionByType(EkuvAdaptivePaletteType type)
{
    // The check leans on the first and last enumerators, so a type added outside them would get an
    // empty function.
    if (type < aptDefault || type > apt18BitChartsDithered)
        return {};
    // The default type is bound as it is and resolved at each call, so a later change of the
    // default takes effect.
    return std::bind_front(kuvFillAdaptivePalette, type);
}

void kuvBuildAdaptivePaletteTypeList(TStringList& list)
{
    static constexpr std::pair<const char*, EkuvAdaptivePaletteType> choices[] = {
        {"Selection avg 15 bit (charts)", apt15BitCharts},
        {"Selection 18 bit (charts)", apt18BitCharts},
        {"Selection (Lab) 18 bit (charts)", apt18BitLabCharts},
        {"Selection 19.3 bit (photo)", apt19BitPhoto},
        {"Selection (Lab) 19.3 bit (photo)", apt19BitLabPhoto},
        {"Selection 24 bit (photo)", apt24BitPhoto},
        {"Octree", aptOctree},
        {"Selection 18 bit (charts, dither)", apt18BitChartsDithered}};
    list.Clear();
    for (const auto& [name, type] : choices)
        list.Add(name, type);
}
