#pragma once

#include "imaging/palettes/kuvAdaptivePaletteBuilder.h"

#include <optional>

class TStringList;

enum EkuvAdaptivePaletteType : int {
    aptDefault,            ///< what `kuvDefaultAdaptivePaletteType` names
    aptStandardAndDefault, ///< the sixteen standard colours first
    aptOctree,
    apt15BitCharts,
    apt18BitCharts,
    apt18BitPhoto,
    apt18BitLabCharts,
    apt18BitLabPhoto,
    apt24BitCharts,
    apt24BitPhoto,
    apt19BitCharts,
    apt19BitLabPhoto,
    apt19BitPhoto,
    aptDithered, ///< gives what the next one gives, but has no selection settings
    apt18BitChartsDithered,
};

inline EkuvAdaptivePaletteType kuvDefaultAdaptivePaletteType = apt18BitCharts;

struct CSelectionSettings {
    EAdaptiveSelectionSearchMode Search;
    EAdaptiveSelectionWeightMode Weight;
    bool Dither = false;
};

/// None for the types that `TkuvAdaptivePaletteBuilder` does not make on its own.
std::optional<CSelectionSettings> kuvGetAdaptiveSelectionPaletteType(EkuvAdaptivePaletteType type);

/// Both fill every entry with a colour that suits the pixels, or with black.
void kuvFillAdaptivePalette(EkuvAdaptivePaletteType type, std::span<TRGBQuad> palette, const CPixelRows& pixels);
void kuvFillAdaptiveSelectionPalette(std::span<TRGBQuad> palette, const CPixelRows& pixels,
                                     const CSelectionSettings& settings);
/// `count` colours for a 24- or 32-bit bitmap.
TColorTable kuvMakeAdaptivePalette(const CDib& dib, int count, EkuvAdaptivePaletteType type = aptDefault);

using TkuvAdaptivePaletteFunction = std::function<void(std::span<TRGBQuad> palette, const CPixelRows& pixels)>;
/// Empty for a value that is no type.
TkuvAdaptivePaletteFunction GetAdaptivePaletteFunctionByType(EkuvAdaptivePaletteType type);
/// The types that a user may choose from: their names, with the type as each line's object.
void kuvBuildAdaptivePaletteTypeList(TStringList& list);
