/*
 * Turns the raw entries of a directory into the description of a page, its table of strips or
 * tiles, and its sample limits, and raises EkuvTIFFInvalidTag with the tags at fault when they
 * contradict each other. GetPageImageInfo fills one TkuvImageInfo in steps whose order matters:
 * later steps rely on the size, compression, sample layout and tiling found by earlier ones.
 * GetStripsInfo then needs that finished description. Require is for faults that cannot be worked
 * with, and Expect for those that kuvTIFFSkipNotCriticalErrors lets pass.
 */
#include "imaging/formats/tiff/kuvTIFFTags.h"

#include "imaging/core/kuvSettings.h"
#include "imaging/formats/tiff/kuvTIFFPageCodes.h"

namespace {

template <class... Ids>
void Require(bool condition, Ids... culprits)
{
    if (!condition)
        throw EkuvTIFFInvalidTag(culprits...);
}

/// For faults that a tolerant reader lets pass.
template <class... Ids>
void Expect(bool condition, Ids... culprits)
{
    Require(condition || kuvTIFFSkipNotCriticalErrors, culprits...);
}

uint32_t ReadSide(const TkuvTIFFTags& tags, EkuvTIFFTagId id)
{
    const uint32_t side = tags.GetRequiredNumber(id);
    // The upper limit lets the side fit a signed int, and also catches negative numbers, which
    // have become huge on their way to unsigned.
    Require(side > 0 && side <= INT32_MAX, id);
    return side;
}

int ReadBitsPerSample(const TkuvTIFFTags& tags, uint32_t samples)
{
    const TkuvTIFFTag* bits = tags.FindByTagId(ttBitsPerSample);
    // A tolerant reader accepts a differing number of values, since only the first is used below.
    Expect(!bits || bits->GetCount() == samples, ttSamplesPerPixel, ttBitsPerSample);
    // Without the tag a sample has one bit, the default of TIFF.
    return bits ? bits->GetAsIntArray(0) : 1;
}

void ReadSamples(const TkuvTIFFTags& tags, TkuvImageInfo& info)
{
    info.SamplesPerPixel = tags.GetNumber(ttSamplesPerPixel, 1);
    const int bits = info.BitsPerSample = ReadBitsPerSample(tags, info.SamplesPerPixel);
    Require((bits >= 1 && bits <= 8) || bits == 16, ttBitsPerSample);
    // Needs Compression to be set already: samples of 16 bits are taken only uncompressed.
    Require(bits != 16 || info.Compression == tcNone, ttCompression, ttBitsPerSample);
}

bool SamplesSuitPhotometric(const TkuvImageInfo& info)
{
    const int samples = info.SamplesPerPixel;
    switch (info.Photometric) {
    case tpiWhiteIsZero:
    case tpiBlackIsZero:
        // Extra samples pass here for a tolerant reader; ReadPhotometric turns three or four of
        // them into RGB, and ReadArrangement still refuses two.
        return samples == 1 || kuvTIFFSkipNotCriticalErrors;
    case tpiRGB:
        return samples == 3 || samples == 4;
    case tpiPalette:
        return samples == 1;
    case tpiMask:
        return samples == 1 && info.BitsPerSample == 1;
    case tpiCMYK:
        return samples == 4;
    case tpiYCbCr:
        // Only the JPEG codec turns it into RGB.
        return samples == 3 && info.Compression == tcJPEG;
    case tpiCIELab:
        return samples == 3;
    default:
        return false;
    }
}

void ReadPhotometric(const TkuvTIFFTags& tags, TkuvImageInfo& info)
{
    // Photometric then keeps its initial value, for which ReadColors may find a substitute.
    if (!tags.FindByTagId(ttPhotometricInterpretation))
        return;
    info.Photometric = tags.GetRequiredNumber(ttPhotometricInterpretation);
    // A palette image must have a colour map, and no other kind may have one.
    Require((info.Photometric == tpiPalette) == (tags.FindByTagId(ttColorMap) != nullptr), ttPhotometricInterpretation,
            ttColorMap);
    Require(SamplesSuitPhotometric(info), ttPhotometricInterpretation);
    // Reached only by a tolerant reader, as SamplesSuitPhotometric otherwise holds grayscale to
    // one sample.
    if (info.IsGrayscale() && (info.SamplesPerPixel == 3 || info.SamplesPerPixel == 4))
        info.Photometric = tpiRGB;
    // The fourth sample counts as alpha only if the file declares it unassociated; without
    // ttExtraSamples it does not.
    if (info.Photometric == tpiRGB && info.SamplesPerPixel == 4)
        info.HasAlpha = tags.GetNumber(ttExtraSamples, 0) == tvUnassociatedAlpha;
}

void ReadColors(const TkuvTIFFTags& tags, TkuvImageInfo& info)
{
    ReadPhotometric(tags, info);
    info.SetScreenByFileColorSpace();
    const TkuvTIFFTag* colorMap = tags.FindByTagId(ttColorMap);
    if (colorMap) {
        // The map holds a run of equal length for each of red, green and blue: 768 values are 256
        // colours.
        const uint32_t colors = colorMap->GetCount() / 3;
        Expect(info.SamplesPerPixel <= 1, ttColorMap, ttSamplesPerPixel);
        Require(colors <= 256, ttColorMap);
        // Every possible sample value needs its colour, no more and no fewer: 4 bits ask for 16
        // colours, thus 48 values.
        Require(colors == 1u << info.BitsPerSample, ttColorMap, ttBitsPerSample);
    }
    // Guesses the meaning of a single sample when the file is silent: a colour map suggests a
    // palette, fax compression white as zero, anything else black as zero.
    if (kuvTIFFSkipMissingPhotometricErrors && info.SamplesPerPixel == 1 && info.Photometric == tpiUndefined) {
        const bool isFax = info.Compression == tcCCITT3 || info.Compression == tcCCITT4;
        info.Photometric = colorMap ? tpiPalette : isFax ? tpiWhiteIsZero : tpiBlackIsZero;
    }
}

void ReadCodingOptions(const TkuvTIFFTags& tags, TkuvImageInfo& info)
{
    const uint32_t predictor = tags.GetNumber(ttPredictor, tvNoPredictor);
    // Horizontal prediction with a compression that does not take it lands in the other branch,
    // where a tolerant reader carries on without the option.
    if (predictor == tvHorizontalPredictor && TakesPredictor(info.Compression))
        info.Options |= tioPredictor;
    else
        Expect(predictor == tvNoPredictor, ttPredictor);

    if (info.Compression == tcCCITT3) {
        const uint32_t options = tags.GetNumber(ttGroup3Options, 0);
        // Fill bits are the one option supported; any other bit, alone or beside it, is refused.
        Require(options == 0 || options == tvGroup3FillBits, ttGroup3Options);
        info.Options |= options != 0 ? tioFillBits : 0;
    }
    Require(info.Compression != tcCCITT4 || tags.GetNumber(ttGroup4Options, 0) == 0, ttGroup4Options);
}

void ReadPortionSize(const TkuvTIFFTags& tags, TkuvImageInfo& info)
{
    // The tile length alone decides between tiles and strips. A tile width without it is refused
    // further down.
    const bool tiled = tags.FindByTagId(ttTileLength), hasRows = tags.FindByTagId(ttRowsPerStrip);
    const CPortionTags own(tiled), other(!tiled);
    // Offsets or byte counts of the other kind would make the layout ambiguous; a tolerant reader
    // ignores them and uses its own kind.
    for (const EkuvTIFFTagId id : {other.Offsets, other.ByteCounts})
        Expect(!tags.FindByTagId(id), own.Offsets, id);

    if (tiled) {
        Expect(!hasRows, ttRowsPerStrip, ttTileOffsets);
        info.Flags |= tifTiled;
        info.StripWidth = tags.GetRequiredNumber(ttTileWidth);
        info.StripHeight = tags.GetRequiredNumber(ttTileLength);
        // With a multiple of 8 pixels a tile row fills whole bytes at any bit depth: 104 passes,
        // 100 does not.
        Require(info.StripWidth % 8 == 0, ttTileWidth);
        Require(info.StripHeight % 8 == 0, ttTileLength);
    } else {
        Require(!tags.FindByTagId(ttTileWidth), ttTileWidth);
        info.Flags |= tifStripped | (hasRows ? 0 : tifNoRowsPerStrip);
        info.StripWidth = info.Width;
        // Without the tag the whole image is one strip. A larger number is cut to the height, so
        // 8192 rows per strip in an image of 600 rows become 600.
        info.StripHeight = std::min(tags.GetNumber(ttRowsPerStrip, info.Height), info.Height);
    }
}

/// The old tag counts the kinds from 1; the new one has a bit for each but the first.
void CheckSubfileType(const TkuvTIFFTags& tags)
{
    const uint32_t kind = tags.GetNumber(ttSubfileType, 1);
    Require(kind >= 1 && kind <= 3, ttSubfileType);
    // Kind 3 needs bit value 2 in the new tag, kind 2 needs 1, and kind 1 needs none. If the new
    // tag is missing, the wanted bits stand in for it and the test passes.
    const uint32_t wanted = kind - 1, bits = tags.GetNumber(ttNewSubfileType, wanted);
    Require((bits & wanted) == wanted, ttSubfileType, ttNewSubfileType);
    Require(bits <= 7, ttNewSubfileType);
}

void ReadArrangement(const TkuvTIFFTags& tags, TkuvImageInfo& info)
{
    const uint32_t fillOrder = tags.GetNumber(ttFillOrder, tvHighBitFirst);
    Require(fillOrder == tvHighBitFirst || fillOrder == tvLowBitFirst, ttFillOrder);
    info.SetFlag(tifReverseFillOrder, fillOrder == tvLowBitFirst);

    const uint32_t planes = tags.GetNumber(ttPlanarConfiguration, tvChunky), samples = info.SamplesPerPixel;
    Require(planes == tvChunky || planes == tvPlanar, ttPlanarConfiguration);
    // Separate planes make no sense for a single sample.
    Require(planes == tvChunky || samples != 1, ttPlanarConfiguration, ttSamplesPerPixel);
    info.SetFlag(tifPlanar, planes == tvPlanar);
    // Applies to tolerant readers too, so nothing after this meets another number of samples.
    Require(samples == 1 || samples == 3 || samples == 4, ttSamplesPerPixel);

    const uint32_t encryption = tags.GetNumber(ttFileEncryptionKind, 0);
    Require(encryption <= tvScrambledStripTable, ttFileEncryptionKind);
    info.SetFlag(tifEncrypted, encryption != 0);

    if (planes == tvPlanar) {
        Require(info.Compression == tcNone, ttPlanarConfiguration);
        // Relies on ReadPortionSize having set the tiled flag.
        const EkuvTIFFTagId offsetsId = CPortionTags(info.IsTiled()).Offsets;
        const TkuvTIFFTag* offsets = tags.FindByTagId(offsetsId);
        // Each sample has its own set of strips or tiles, so with three samples 12 offsets are
        // fine and 13 are not.
        Expect(!offsets || offsets->GetCount() % samples == 0, ttPlanarConfiguration, ttSamplesPerPixel, offsetsId);
    }
}

uint64_t UnpackedSizeOf(TkuvImageInfo info, int strip)
{
    // The description came by value, so the strip's own number of rows can replace the common
    // height without changing the caller's.
    info.StripHeight = info.GetStripRows(strip);
    return info.CalcUnpackedStripFileSize();
}

} // namespace

TkuvImageInfo TkuvTIFFTags::GetPageImageInfo(bool bigEndian) const
{
    TkuvImageInfo info;
    info.Width = ReadSide(*this, ttImageWidth);
    info.Height = ReadSide(*this, ttImageLength);
    info.SetFlag(tifBigEndian, bigEndian);
    info.Compression = GetRequiredNumber(ttCompression);
    ReadSamples(*this, info);
    ReadColors(*this, info);
    ReadCodingOptions(*this, info);
    ReadPortionSize(*this, info);
    CheckSubfileType(*this);
    ReadArrangement(*this, info);
    // The tables matter to the JPEG codec alone and are passed over for any other compression.
    if (const TkuvTIFFTag* tables = FindByTagId(ttJPEGTables); tables && info.Compression == tcJPEG)
        info.AdditionalData.CreateBuffer(std::min<int64_t>(tables->TotalSize(), INT32_MAX), tables->ArrayPtr());
    return info;
}

TkuvImageStripsInfo TkuvTIFFTags::GetStripsInfo(const TkuvImageInfo& info) const
{
    const CPortionTags ids(info.IsTiled());
    const TkuvTIFFTag *offsets = FindByTagId(ids.Offsets), *byteCounts = FindByTagId(ids.ByteCounts);
    const uint32_t count = offsets ? offsets->GetCount() : 0;
    // Byte counts may be missing only for uncompressed data, where they can be worked out from the
    // image's dimensions. If present, there must be one for each offset.
    Require(count > 0 && (byteCounts ? byteCounts->GetCount() == count : info.Compression == tcNone), ids.Offsets,
            ids.ByteCounts);
    if (info.IsTiled())
        Require(count >= info.CalcStripsCount(), ttTileWidth, ttTileLength, ttTileByteCounts);
    else
        Require(count >= info.CalcStripsCount(), ttRowsPerStrip, ttStripByteCounts);

    const bool wideOffsets = offsets->GetType() == tdtLong8;
    // Byte counts are 64 bits wide if their tag is. Without the tag they follow the offsets, or go
    // wide when the computed size exceeds 32 bits.
    TkuvImageStripsInfo strips(count, wideOffsets,
                               byteCounts ? byteCounts->GetType() == tdtLong8
                                          : wideOffsets || info.CalcUnpackedStripFileSize() > UINT32_MAX);
    for (int i = 0; i < strips.GetCount(); ++i) {
        strips.SetOffsets(i, offsets->GetAsUint64Array(i));
        strips.SetByteCounts(i, byteCounts ? byteCounts->GetAsUint64Array(i) : UnpackedSizeOf(info, i));
    }
    return strips;
}

TkuvMinMaxLevelsInfo TkuvTIFFTags::GetMinMaxLevelsInfo() const
{
    const uint32_t samples = GetNumber(ttSamplesPerPixel, 1);
    const int bits = ReadBitsPerSample(*this, samples);
    // Narrower than what GetPageImageInfo demands in one way and wider in another: 9 to 15 bits
    // pass here. The limit also keeps the shift below within an int.
    Require(bits >= 1 && bits <= 16, ttBitsPerSample);
    Require(samples >= 1 && samples <= UINT8_MAX, ttSamplesPerPixel);
    const auto valuesOf = [&](EkuvTIFFTagId id, uint32_t absent) {
        const TkuvTIFFTag* tag = FindByTagId(id);
        // A limit must be given for each sample or not at all; a missing tag yields the same
        // default for every sample.
        Require(!tag || tag->GetCount() == samples, id, ttSamplesPerPixel);
        return tag ? tag->CopyArrayToInts() : std::vector<uint32_t>(samples, absent);
    };
    const std::vector<uint32_t> minimums = valuesOf(ttMinSampleValue, 0);
    // The highest value that the bits can hold is the default maximum: 4095 for 12 bits. The
    // vector of maximums is a temporary that lives until the result has been built.
    return {int(samples), minimums.data(), valuesOf(ttMaxSampleValue, (1 << bits) - 1).data(), nullptr};
}
