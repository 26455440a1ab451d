/*
 * Fills in the TIFF entries that describe a page, working from an image description and a table of
 * strip or tile positions. SetPageImageInfo takes a bit mask of groups and rewrites the entries of
 * the chosen groups, while SetStripsInfo writes the positions and byte counts afterwards known for
 * the pixel data. Both edit the tag list in place, so an entry that no longer applies has to be
 * removed as well as the new ones written. Small helpers hold that choice: set always, set or
 * remove, or set only where the value differs from what absence means.
 */
#include "imaging/formats/tiff/kuvTIFFTags.h"

#include "imaging/formats/tiff/kuvTIFFPageCodes.h"

namespace {

constexpr EkuvTIFFTagId TileSizeTags[] = {ttTileWidth, ttTileLength};

void SetNumber(TkuvTIFFTags& tags, EkuvTIFFTagId id, EkuvTIFFTagDataType type, uint32_t value)
{
    tags.ForceTag(id, type).SetAsInteger(value);
}

void SetOrRemove(TkuvTIFFTags& tags, bool wanted, EkuvTIFFTagId id, EkuvTIFFTagDataType type, uint32_t value)
{
    if (wanted)
        SetNumber(tags, id, type, value);
    else
        tags.RemoveTag(id);
}

/// The value that a missing entry stands for is written only into an entry that is there.
void SetOption(TkuvTIFFTags& tags, EkuvTIFFTagId id, EkuvTIFFTagDataType type, bool on, uint32_t onValue,
               uint32_t offValue)
{
    if (on || tags.FindByTagId(id))
        SetNumber(tags, id, type, on ? onValue : offValue);
}

void WriteDimensions(TkuvTIFFTags& tags, const TkuvImageInfo& info)
{
    // The stripped flag overrides a tiled layout, so such an image gets no tile sizes.
    const bool tiled = info.IsTiled() && !(info.Flags & tifStripped);
    // A missing RowsPerStrip means that the whole image is one strip, so the entry is needed only
    // for several strips. A height of 1000 with strips of 100 writes 100; with strips of 1000 the
    // entry is removed.
    const bool oneStrip = info.StripHeight == info.Height || (info.Flags & tifNoRowsPerStrip);
    SetNumber(tags, ttImageWidth, tdtLong, info.Width);
    SetNumber(tags, ttImageLength, tdtLong, info.Height);
    SetOrRemove(tags, !tiled && !oneStrip, ttRowsPerStrip, tdtLong, info.StripHeight);
    SetOrRemove(tags, tiled, ttTileWidth, tdtLong, info.StripWidth);
    SetOrRemove(tags, tiled, ttTileLength, tdtLong, info.StripHeight);
}

void WriteColors(TkuvTIFFTags& tags, const TkuvImageInfo& info, TColorSpan palette)
{
    SetNumber(tags, ttPhotometricInterpretation, tdtShort, info.Photometric);
    SetNumber(tags, ttSamplesPerPixel, tdtShort, info.SamplesPerPixel);
    // BitsPerSample holds one number per sample, all equal here: RGB with 8 bits becomes 8, 8, 8.
    TkuvTIFFTag& bits = tags.ForceTag(ttBitsPerSample, tdtShort, info.SamplesPerPixel);
    for (int sample = 0; sample < info.SamplesPerPixel; ++sample)
        bits.SetAsIntArray(sample, info.BitsPerSample);
    // Four samples need an extra-sample entry only in RGB, where three carry the colour; in other
    // four-sample images the entry is removed.
    SetOrRemove(tags, info.SamplesPerPixel == 4 && info.Photometric == tpiRGB, ttExtraSamples, tdtShort,
                info.HasAlpha ? tvUnassociatedAlpha : 0);
    SetOption(tags, ttPlanarConfiguration, tdtShort, info.IsPlanar(), tvPlanar, tvChunky);

    // These entries belong to the former pixels. The last two return below when the new
    // description supplies their contents.
    tags.RemoveTags(std::array{ttMinSampleValue, ttMaxSampleValue, ttJPEGTables, ttColorMap});
    if (const TkuvSharedBuffer& tables = info.AdditionalData; info.Compression == tcJPEG && !tables.IsEmpty())
        tags.ForceTag(ttJPEGTables, tdtUndefined).SetAsBytes({tables.GetPtr(), tables.Length()});
    // At most 256 colours are passed on: a palette of 300 is cut to its first 256, one of 16 goes
    // whole.
    if (info.Photometric == tpiPalette && !palette.empty())
        tags.ForceTag(ttColorMap, tdtShort).SetArrayFromPalette(palette.first(std::min<size_t>(palette.size(), 256)));
}

void WritePredictor(TkuvTIFFTags& tags, const TkuvImageInfo& info)
{
    if (TakesPredictor(info.Compression))
        SetOption(tags, ttPredictor, tdtShort, info.Options & tioPredictor, tvHorizontalPredictor, tvNoPredictor);
    else
        tags.RemoveTag(ttPredictor);
}

void WriteCompression(TkuvTIFFTags& tags, const TkuvImageInfo& info)
{
    SetOrRemove(tags, info.Compression != 0, ttCompression, tdtShort, info.Compression);
    SetOrRemove(tags, info.Flags & tifEncrypted, ttFileEncryptionKind, tdtShort, tvScrambledStripTable);
    SetOption(tags, ttFillOrder, tdtShort, info.Flags & tifReverseFillOrder, tvLowBitFirst, tvHighBitFirst);
    if (info.Compression == tcCCITT3)
        SetOption(tags, ttGroup3Options, tdtLong, info.Options & tioFillBits, tvGroup3FillBits, 0);
    else
        tags.RemoveTag(ttGroup3Options);
    // Options of an existing Group 4 page are left as they are; no value is written for them here.
    if (info.Compression != tcCCITT4)
        tags.RemoveTag(ttGroup4Options);
}

} // namespace

void TkuvTIFFTags::SetPageImageInfo(const TkuvImageInfo& info, TColorSpan palette, int groups)
{
    if (groups & tgDimensions)
        WriteDimensions(*this, info);
    if (groups & tgColor)
        WriteColors(*this, info, palette);
    if (groups & tgCompression)
        WriteCompression(*this, info);
    // A page loses its predictor with its compression, and with its 8-bit samples.
    if (groups & (tgColor | tgCompression))
        WritePredictor(*this, info);
}

void TkuvTIFFTags::SetStripsInfo(const TkuvImageStripsInfo& strips, bool tiled)
{
    // Strips and tiles keep their positions under different tag pairs. The other pair is removed,
    // along with the size entries of the other layout, so that a page does not describe both.
    const CPortionTags own(tiled), other(!tiled);
    RemoveTags(std::array{other.Offsets, other.ByteCounts});
    if (tiled)
        RemoveTag(ttRowsPerStrip);
    else
        RemoveTags(TileSizeTags);

    // Both arrays start as 64-bit values, and are narrowed once all the numbers are known.
    TkuvTIFFTagValue offsets(tdtLong8, strips.GetCount()), byteCounts = offsets;
    uint64_t usedBits = 0;
    for (int i = 0; i < strips.GetCount(); ++i) {
        offsets.SetAsUint64Array(i, strips.GetOffsets(i));
        byteCounts.SetAsUint64Array(i, strips.GetByteCounts(i));
        // The OR of all values exceeds 32 bits exactly when at least one value does. Offsets 8 and
        // 0x100000000 give 0x100000008, so both arrays stay 64-bit, even if the byte counts are
        // small.
        usedBits |= strips.GetOffsets(i) | strips.GetByteCounts(i);
    }
    if (usedBits <= UINT32_MAX) {
        offsets.SetType(tdtLong);
        byteCounts.SetType(tdtLong);
    }
    SetValue(own.Offsets, offsets);
    SetValue(own.ByteCounts, byteCounts);
}
