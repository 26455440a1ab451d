#pragma once

#include "imaging/core/kuvTypes.h"
#include "imaging/formats/tiff/kuvTIFFTagDescr.h"

/// The values and pairs of tags on which the reading and the writing of a page's description agree.

constexpr uint32_t tvNoPredictor = 1, tvHorizontalPredictor = 2;
constexpr uint32_t tvChunky = 1, tvPlanar = 2;
constexpr uint32_t tvHighBitFirst = 1, tvLowBitFirst = 2;
constexpr uint32_t tvUnassociatedAlpha = 2;
constexpr uint32_t tvGroup3FillBits = 4;
constexpr uint32_t tvScrambledStripTable = 1;
constexpr uint32_t tvReducedImage = 1; ///< a bit of `ttNewSubfileType`

/// The tags that say where the portions of a page lie.
struct CPortionTags {
    explicit CPortionTags(bool tiled)
        : Offsets(tiled ? ttTileOffsets : ttStripOffsets), ByteCounts(tiled ? ttTileByteCounts : ttStripByteCounts)
    {
    }

    EkuvTIFFTagId Offsets, ByteCounts;
};

constexpr bool TakesPredictor(uint16_t compression)
{
    return compression == tcLZW || compression == tcZIP || compression == tcZIPObsolete;
}
