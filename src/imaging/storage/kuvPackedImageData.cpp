/*
 * Manages where a page's strips lie and which levels apply to them, and hands out codecs that are
 * ready to use. Strip tables that come from outside are checked against the stream before their
 * bytes are copied, and the claimed page size is checked before a codec is given out for reading.
 * The colour map is a cache of the levels: changing the levels empties it, and the next read
 * through create_bit_stream builds it again. Copies of the object share the stream through a
 * shared pointer, but each has its own strip table, levels and description.
 */
#include "imaging/storage/kuvPackedImageData.h"

#include "Common/streams/BlockMemStream.h"
#include "imaging/codecs/BitStreamCustom.h"
#include "imaging/codecs/BitStreamRegistry.h"
#include "imaging/core/kuvErrors.h"
#include "imaging/core/kuvSettings.h"
#include "imaging/pixels/kuvColorMaps.h"

namespace {

/// Up to this many bytes a page may claim what it likes.
constexpr int64_t BytesOnTrust = 64 << 20;

void RefuseLevelsInFile(const TkuvMinMaxLevelsInfo& levels)
{
    kuvRequire(levels.IsEmpty(), "Can't save to fStream when min/max are set");
}

/// The sum of the byte counts, each of which is checked against the stream.
int64_t CheckedStripBytes(const TkuvImageStripsInfo& strips, int64_t streamSize)
{
    // Strips may share bytes, but a small file must not multiply itself that way.
    const int64_t limit = std::max(BytesOnTrust, 4 * streamSize);
    // The sum is compared after each addition, so it stops soon after passing the limit. A stream
    // of 10 MiB may claim 64 MiB in all, and one of 100 MiB may claim 400 MiB.
    int64_t total = 0;
    for (int i = 0; i < strips.GetCount(); ++i)
        if (!strips.FitsInto(i, streamSize) || (total += strips.GetByteCounts(i)) > limit)
            throw EkuvInvalidGraphic("tifeIncorrectStripLength");
    return total;
}

/// Strips that follow one another in the source go in one copy.
TkuvImageStripsInfo CopyStrips(TStream& source, const TkuvImageStripsInfo& strips, TStream& target)
{
    const int64_t sourcePosition = source.GetPosition();
    TkuvImageStripsInfo copied = strips;
    // The new offsets may need 64 bits wherever the target's position is high; the byte counts do
    // not change and keep their width.
    copied.SetWidths(true, strips.IsByteCounts64());
    for (int i = 0; i < strips.GetCount();) {
        const uint64_t runStart = strips.GetOffsets(i), targetStart = target.GetPosition();
        uint64_t runLength = 0;
        // The first strip of a run always matches, so the outer loop moves on. Offsets 100, 150
        // and 400 with byte counts 50, 30 and 20 give one copy of 80 bytes and one of 20; in an
        // empty target the strips then start at 0, 50 and 80.
        for (; i < strips.GetCount() && strips.GetOffsets(i) == runStart + runLength; ++i) {
            copied.SetOffsets(i, targetStart + runLength);
            runLength += strips.GetByteCounts(i);
        }
        source.SetPosition(runStart);
        if (runLength > 0)
            target.CopyFrom(source, runLength);
    }
    source.SetPosition(sourcePosition);
    return copied;
}

} // namespace

void TkuvPackedImageData::AttachStream(std::unique_ptr<TStream> stream)
{
    FStream = std::move(stream);
}

TkuvPackedImageData TkuvPackedImageData::BoundTo(TStream& stream) const
{
    TkuvPackedImageData bound = *this;
    // The deleter does nothing: the stream stays the caller's and must outlive this copy and any
    // copy made of it.
    bound.FStream = {&stream, [](TStream*) {}};
    return bound;
}

void TkuvPackedImageData::DeleteStream()
{
    // Gives up this object's share only; another copy can go on reading. The description and the
    // levels stay as they are.
    FStream.reset();
    FStripsInfo.Clear();
    HasOwnEncoding = false;
}

void TkuvPackedImageData::CreateMemoryStream()
{
    AttachStream(std::make_unique<TBlockMemStream>());
}

void TkuvPackedImageData::CreateMemoryStream(TStream& source, const TkuvImageStripsInfo& strips)
{
    auto memory = std::make_unique<TBlockMemStream>();
    memory->SetSize(CheckedStripBytes(strips, source.GetSize()));
    FStripsInfo = CopyStrips(source, strips, *memory);
    // Must come last, because the source may be the very stream that this object holds until now.
    AttachStream(std::move(memory));
}

TkuvImageStripsInfo TkuvPackedImageData::SaveDataToStream(TStream& stream) const
{
    RefuseLevelsInFile(FMinMaxLevels);
    kuvRequire(HasStream());
    // Checks the whole table first, so that a bad strip is found before anything is written.
    CheckedStripBytes(FStripsInfo, FStream->GetSize());
    return CopyStrips(*FStream, FStripsInfo, stream);
}

void TkuvPackedImageData::SetStripsInfo(const TkuvImageStripsInfo& strips, bool tiled)
{
    FStripsInfo = strips;
    ImageInfo.SetFlag(tifTiled, tiled);
}

TPoint TkuvPackedImageData::GetPortionPos(int index) const
{
    const TRect rect = index == kuvWholePage ? TRect() : ImageInfo.GetStripRect(index);
    return {rect.Left, rect.Top};
}

void TkuvPackedImageData::CheckPortionExists(int index, int64_t streamSize) const
{
    // When errors are to be skipped, a portion that the stream's end cuts short passes here, and
    // the codec has to cope with the missing bytes.
    if (!FStripsInfo.FitsInto(index, kuvTIFFSkipNotCriticalErrors ? INT64_MAX / 2 : streamSize))
        throw EkuvInvalidGraphic("tifeIncorrectStripLength");
}

std::pair<int64_t, int64_t> TkuvPackedImageData::GetPortionBytes(int index) const
{
    const uint64_t offset = FStripsInfo.GetOffsets(index);
    return {offset, offset + FStripsInfo.GetByteCounts(index)};
}

void TkuvPackedImageData::CheckPlausibleSize() const
{
    // Far beyond what any codec makes of a blank sheet.
    constexpr double bestRatio = 65536;
    // Computed in double, so huge dimensions cannot overflow. A page of 100000 by 100000 pixels at
    // 24 bits unpacks to 30 billion bytes and needs a stream of about 458 KB to be believed.
    const double unpacked =
        double(GetDibRowSize(std::max(ImageInfo.Width, ImageInfo.StripWidth), ImageInfo.GetScreenBPP())) *
        ImageInfo.Height;
    if (unpacked > BytesOnTrust && unpacked > bestRatio * FStream->GetSize())
        throw EkuvInvalidGraphic("tifeIncorrectStripLength");
}

std::unique_ptr<TBitStreamCustom> TkuvPackedImageData::create_bit_stream(bool write)
{
    kuvRequire(HasStream());
    if (write)
        RefuseLevelsInFile(FMinMaxLevels);
    else
        CheckPlausibleSize();
    // Must precede the handing over of the map below. Where no levels apply, the map stays empty.
    if (!write && FColorMap.IsEmpty())
        UpdateColorMapData();

    auto codec = kuvRequireBitStream(ImageInfo);
    // Only CMYK may have more samples than its rows have room for, and each tile must start on a byte.
    const bool samplesFit =
        ImageInfo.SamplesPerPixel == ImageInfo.ScreenSamplesPerPixel ||
        (ImageInfo.Photometric == tpiCMYK && ImageInfo.SamplesPerPixel == 4 && ImageInfo.ScreenSamplesPerPixel == 3);
    // OperateOnArea finds a tile's first byte by dividing its bit position by 8. Tiles 20 pixels
    // wide at 1 bit per pixel would start within a byte and are refused; a width of 24 is
    // accepted.
    const bool tilesFit =
        ImageInfo.CalcStripsAcross() <= 1 || int64_t(ImageInfo.StripWidth) * ImageInfo.GetScreenBPP() % 8 == 0;
    kuvRequire(samplesFit && tilesFit && codec->IsBitSizeSatisfy(write), "tifeBadBitSize");
    kuvRequire(codec->GetScreenBits() == ImageInfo.ScreenBitsPerSample);
    if (!write)
        codec->SetSampleMinMaxLevelsInfo(GetEffectiveLevels(), FColorMap);
    // The codec gets a bare pointer, so this object, or a copy that shares the stream, must
    // outlive it.
    codec->SetStream(FStream.get());
    return codec;
}

/// Null for levels that the page can take.
const char* TkuvPackedImageData::ObjectionTo(const TkuvMinMaxLevelsInfo& levels) const
{
    // This comes first, so a paletted page refuses even empty levels; ClearMinMaxInfo does not
    // ask.
    if (ImageInfo.Photometric == tpiPalette)
        return "Can't apply min/max info to image data: image is paletted";
    if (!levels.IsValid(ImageInfo.BitsPerSample))
        return "tifeSampleMinMaxBad";
    return levels.IsEmpty() || levels.GetSamplesPerPixel() == ImageInfo.SamplesPerPixel ? nullptr
                                                                                        : "tifeSampleMinMaxBadCnt";
}

void TkuvPackedImageData::SetMinMaxLevelsInfo(const TkuvMinMaxLevelsInfo& levels)
{
    if (const char* objection = ObjectionTo(levels))
        throw EkuvInvalidGrOper(objection);
    // Setting equal levels again keeps the map that has been built.
    if (levels != FMinMaxLevels) {
        FMinMaxLevels = levels;
        FColorMap.Clear();
    }
}

void TkuvPackedImageData::ClearMinMaxInfo()
{
    FMinMaxLevels.Clear();
    FColorMap.Clear();
}

/// Wide samples and CMYK cannot be shown without levels.
TkuvMinMaxLevelsInfo TkuvPackedImageData::GetEffectiveLevels() const
{
    const bool needed = ImageInfo.BitsPerSample > 8 || ImageInfo.Photometric == tpiCMYK;
    return FMinMaxLevels.IsEmpty() && needed ? TkuvMinMaxLevelsInfo(ImageInfo.SamplesPerPixel, ImageInfo.BitsPerSample)
                                             : FMinMaxLevels;
}

void TkuvPackedImageData::UpdateColorMapData()
{
    FColorMap.Clear();
    const TkuvMinMaxLevelsInfo levels = GetEffectiveLevels();
    if (levels.IsEmpty())
        return;
    kuvRequire(ImageInfo.Photometric != tpiPalette);
    kuvRequire(!ObjectionTo(levels), "tifeSampleMinMaxBad");
    const int bits = ImageInfo.BitsPerSample;
    const bool unmapped = ImageInfo.Flags & tifUnmappedSamples;
    // An 8-bit page gets a map unless its samples are flagged as unmapped. With that flag the
    // levels reach the codec without a map, and a page of fewer bits with levels is accepted only
    // that way.
    if (bits > 8 || ImageInfo.Photometric == tpiCMYK || (bits == 8 && !unmapped))
        FColorMap = CreateColorMapFromLevels(levels, bits);
    else
        kuvRequire(unmapped, "tifeSampleMinMaxNotImpl");
}
