/*
 * Reads and writes a group 4 raster behind a 1024-byte header, and converts the placement in that
 * header to and from a 4x4 matrix. A read checks the header before keeping it, then makes the
 * bytes after it the page's one strip. FHeader carries the state between calls: setting or
 * clearing the matrix changes it in place, and the next write puts it in front of the strip with
 * the current sides.
 */
#include "imaging/formats/kuvCIT.h"

#include "imaging/core/kuvErrors.h"
#include "imaging/core/kuvSettings.h"
#include "imaging/formats/kuvFormatSupport.h"
#include "platform/runtime/Stream.h"

namespace {

// The header is read and written as raw bytes, so its layout is the file's. Rotation at 196 is not
// on a multiple of 8 and holds its place only through the packing.
static_assert(sizeof(CCitHeader) == 1024 && offsetof(CCitHeader, Rotation) == 196);

/// From this version on the header's matrix holds, whatever the angles say.
constexpr int MatrixVersion = 3;

// The result already has rows that count downwards, so it must not go through kuvWithRowsReversed
// as well. With both angles 0 and both scales 2, m[0] is 2, m[1] and m[4] are 0 and m[5] is -2.
TkuvGeoTieMatrix MatrixFromAngles(const CCitHeader& header)
{
    const double cosR = std::cos(header.Rotation), sinR = std::sin(header.Rotation);
    const double cosS = std::cos(header.Skew), sinS = std::sin(header.Skew);
    TkuvGeoTieMatrix m{};
    m[0] = header.ScaleX * cosR;
    m[1] = header.ScaleX * (cosR * sinS + sinR * cosS);
    m[3] = header.OriginX;
    m[4] = header.ScaleY * sinR;
    m[5] = header.ScaleY * (sinR * sinS - cosR * cosS);
    m[7] = header.OriginY;
    m[10] = m[15] = 1;
    m[11] = header.OriginZ;
    return m;
}

// Before version 3 the stored matrix counts only if it is not empty and both angles are 0.
// Otherwise the angles and scales decide, and the stored matrix must be empty or repeat the plain
// scales; one that says something else is refused, not ignored.
TkuvGeoTieMatrix MatrixOf(const CCitHeader& header)
{
    TkuvGeoTieMatrix m;
    std::memcpy(m.data(), header.Matrix, sizeof m);
    const bool upright = m[1] == 0 && m[4] == 0, empty = upright && m[0] == 0 && m[5] == 0;
    const bool plain = upright && m[0] == header.ScaleX && m[5] == header.ScaleY;
    const bool rotated = header.Rotation != 0 || header.Skew != 0;
    if (header.Version >= MatrixVersion || (!rotated && !empty))
        return kuvWithRowsReversed(m);
    kuvRequire(empty || plain, "tifeCITIncorrectMatrix");
    return MatrixFromAngles(header);
}

/// Takes the rounding of sines and cosines away.
double Snapped(double value)
{
    if (std::abs(value) <= 1e-32)
        return 0;
    // Only magnitudes next to 1 are rounded: -0.9999999999999999 becomes -1, while 0.5 stays as it
    // is.
    return std::abs(std::abs(value) - 1) <= 1e-14 ? std::copysign(1.0, value) : value;
}

// Keeps the matrix in the header's upward row order, which MatrixOf turns back. The angles go to 0
// because the matrix now holds any rotation.
void Place(CCitHeader& header, std::span<const double> m)
{
    std::memcpy(header.Matrix, kuvWithRowsReversed(m).data(), sizeof header.Matrix);
    header.Rotation = header.Skew = 0;
    header.ScaleX = m[0];
    header.ScaleY = m[5];
    header.OriginX = m[3];
    header.OriginY = m[7];
    header.OriginZ = m[11];
}

void Check(const CCitHeader& header, int64_t fileSize)
{
    // The least of 510 words gives 2 * (510 + 2) = 1024 bytes, so a header that passes covers at
    // least the whole struct.
    if (header.TypeCode != header.ValidTypeCode || header.WordsToFollow < header.LeastWordsToFollow ||
        header.GetSize() > fileSize)
        throw EkuvInvalidGraphic("tifeCITInvalidHeader");
    if (header.Orientation != header.RowsFromTopLeft && !kuvTIFFSkipNotCriticalErrors)
        throw EkuvInvalidGraphic("tifeCITUnsuppOrient");
    if (header.HasScanlineHeaders)
        throw EkuvInvalidGraphic("tifeCITScanlineHeaders");
    kuvCheckImageSize(header.PixelsPerLine, header.NumberOfLines, "tifeCITInvalidHeader");
}

} // namespace

const TGraphicClass TkuvCIT::Class{"TkuvCIT", &TkuvSingleImageGraphic::Class, CreateGraphic<TkuvCIT>};

void TkuvCIT::ClearInternal()
{
    FHeader = {};
    TkuvSingleImageGraphic::ClearInternal();
}

void TkuvCIT::Assign(TGraphic* source)
{
    TkuvSingleImageGraphic::Assign(source);
    if (const auto* cit = dynamic_cast<TkuvCIT*>(source))
        FHeader = cit->FHeader;
}

void TkuvCIT::ReadInternal(TStream& stream, int64_t size)
{
    ClearInternal();
    const int64_t start = stream.GetPosition(), end = kuvFindImageEnd(stream, size, sizeof FHeader);
    CCitHeader header;
    stream.ReadBuffer(&header, sizeof header);
    Check(header, end - start);
    // Kept only after the check, so a refused header leaves the cleared one in place.
    FHeader = header;

    TkuvImageInfo info;
    info.SetSingleStripSize(header.PixelsPerLine, header.NumberOfLines);
    AdjustImageInfo(info);
    // Blocks after the first two are skipped: 766 words to follow put the strip 2 * 768 = 1536
    // bytes after the start.
    GetActivePage()->PrepareNew(info, {}, kuvSingleStrip(start + header.GetSize(), end));
    stream.SetPosition(end);
}

void TkuvCIT::WriteInternal(TStream& stream, bool bindAfter)
{
    // Further blocks are not kept from a read, so the count must go back to two blocks; a larger
    // one would make a reader skip the first bytes of the strip.
    FHeader.WordsToFollow = FHeader.LeastWordsToFollow;
    FHeader.PixelsPerLine = GetWidth();
    FHeader.NumberOfLines = GetHeight();
    stream.WriteBuffer(&FHeader, sizeof FHeader);
    GetActivePage()->WriteInternal(stream, bindAfter, TkuvGraphicProgress(*this));
}

bool TkuvCIT::AdjustImageInfo(TkuvImageInfo& info)
{
    // Only the sides survive; the rest is rebuilt, as the format has a single pixel layout.
    const TkuvImageInfo given = info;
    info = {};
    info.SetSingleStripSize(given.Width, given.Height);
    kuvDescribeSingleRun(info, tcCCITT4);
    info.Flags |= tifReverseFillOrder;
    info.SetFromPixelFormat(pf1bit, tpiWhiteIsZero);
    return info != given;
}

int TkuvCIT::GetGeoTieMatrix(std::span<double> aMatr, uint16_t& coord_units_id, uint32_t geotie_source,
                             bool* b_pixel_is_point)
{
    kuvRequire(aMatr.size() == kuvGeoTieMatrixSize);
    const int found = TkuvSingleImageGraphic::GetGeoTieMatrix(aMatr, coord_units_id, geotie_source, b_pixel_is_point);
    // The header answers only if the base class found nothing and the caller accepts embedded
    // sources.
    if (found != 0 || !(geotie_source & gtsEmbedded))
        return found;
    const TkuvGeoTieMatrix matrix = MatrixOf(FHeader);
    std::transform(matrix.begin(), matrix.end(), aMatr.begin(), Snapped);
    coord_units_id = 0;
    if (b_pixel_is_point)
        *b_pixel_is_point = false;
    return gtsEmbedded;
}

int TkuvCIT::SetGeoTieMatrix(std::span<const double> aMatr, uint16_t coord_units_id, uint32_t geotie_source,
                             bool b_pixel_is_point)
{
    kuvRequire(aMatr.size() == kuvGeoTieMatrixSize);
    const int written = TkuvSingleImageGraphic::SetGeoTieMatrix(aMatr, coord_units_id, geotie_source, b_pixel_is_point);
    if (!(geotie_source & gtsEmbedded))
        return written;
    Place(FHeader, aMatr);
    // Makes MatrixOf use the stored matrix even if it is empty or the file came with an older
    // version.
    FHeader.Version = MatrixVersion;
    return written | gtsEmbedded;
}

void TkuvCIT::ClearGeoTieMatrix(bool b_clear_all)
{
    TkuvSingleImageGraphic::ClearGeoTieMatrix(b_clear_all);
    Place(FHeader, TkuvGeoTieMatrix());
}
