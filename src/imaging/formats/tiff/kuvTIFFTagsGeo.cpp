/*
 * Converts between a matrix that maps pixels to model coordinates and the tags that can carry it:
 * a packet, a transformation, or tie points with a pixel scale. The table GeoSources ties each
 * flag to its tag, reader and writer, and its order is the order of preference when reading.
 * GetGeoTieMatrix stops at the first source that is asked for and present, while SetGeoTieMatrix
 * clears the old tags and writes every form asked for. The key directory goes alongside and tells
 * the linear units and whether pixels are points or areas. Elements 0, 1 and 3 give X from column
 * and row, and 4, 5 and 7 give Y.
 */
#include "imaging/formats/tiff/kuvTIFFTags.h"

#include "imaging/core/kuvSettings.h"
#include "imaging/formats/kuvFormatSupport.h"

namespace {

using TOptionalMatrix = std::optional<TkuvGeoTieMatrix>;

/// The key directory and the packets are both made of records of four words; the first of the former is its header.
constexpr int RecordWords = 4;
constexpr uint32_t RasterTypeKey = 1025, LinearUnitsKey = 2052;
constexpr uint32_t PixelIsArea = 1, PixelIsPoint = 2;
constexpr uint32_t PacketMark = 2, MatrixPacket = 10, MatrixWords = sizeof(TkuvGeoTieMatrix) / 2;

// A record that runs past the end of the tag raises ERangeError through GetAsIntArray, so callers
// need not test the length first.
std::array<uint32_t, RecordWords> RecordAt(const TkuvTIFFTagValue& words, int64_t first)
{
    std::array<uint32_t, RecordWords> record;
    for (int i = 0; i < RecordWords; ++i)
        record[i] = words.GetAsIntArray(first + i);
    return record;
}

struct CGeoKeys {
    explicit CGeoKeys(const TkuvTIFFTag* directory)
    {
        // The fourth word of the header is the number of keys. A missing or too short directory
        // counts as having none, which leaves units of 0 and pixels as areas.
        const int64_t keyCount = directory && directory->GetCount() >= RecordWords ? RecordAt(*directory, 0)[3] : 0;
        // Starts at 1 because record 0 is the header.
        for (int64_t i = 1; i <= keyCount; ++i) {
            const auto [key, location, count, value] = RecordAt(*directory, i * RecordWords);
            // Location 0 with a count of 1 means that the fourth word is the value itself and not
            // an index into another tag.
            Take(key, location == 0 && count == 1, value);
        }
    }

    // Keys other than the two known ones pass unnoticed. A known key in a form that cannot be used
    // raises, or is ignored by a tolerant reader, which then keeps the default.
    void Take(uint32_t key, bool isInPlace, uint32_t value)
    {
        if (key == RasterTypeKey && isInPlace && (value == PixelIsArea || value == PixelIsPoint))
            PixelsArePoints = value == PixelIsPoint;
        else if (key == LinearUnitsKey && isInPlace)
            LinearUnits = value;
        else if (key == RasterTypeKey && !kuvTIFFSkipNotCriticalErrors)
            throw EkuvTIFFInvalidTag(ttGeoKeyDirectory, "Can't understand GTRasterTypeGeoKey ");
        else if (key == LinearUnitsKey && !kuvTIFFSkipNotCriticalErrors)
            throw EkuvTIFFInvalidTag(ttGeoKeyDirectory);
    }

    uint16_t LinearUnits = 0;
    bool PixelsArePoints = false;
};

TOptionalMatrix ReadPackets(const TkuvTIFFTags&, const TkuvTIFFTag& words)
{
    // Walks from packet to packet by their lengths. A tag of another type skips the loop and gives
    // no matrix.
    for (int64_t at = 0; words.GetType() == tdtShort && at < words.GetCount();) {
        const auto [mark, kind, lengthLow, lengthHigh] = RecordAt(words, at);
        // The length counts the words behind the record and is split in two: low 64 and high 0
        // make 64, low 0 and high 1 make 65536.
        const int64_t length = lengthLow | lengthHigh << 16;
        at += RecordWords;
        // A foreign mark means that the walk has lost its footing, and a matrix packet that is too
        // short cannot fill the array, so both end the search.
        if (mark != PacketMark || (kind == MatrixPacket && length < MatrixWords))
            break;
        if (kind == MatrixPacket) {
            std::array<uint16_t, MatrixWords> data;
            for (uint16_t& word : data)
                word = words.GetAsIntArray(at++);
            // Packets hold the rows in the opposite order; WritePackets applies the same reversal.
            TkuvGeoTieMatrix matrix = kuvWithRowsReversed(std::bit_cast<TkuvGeoTieMatrix>(data));
            // Set whatever the packet says, so that these two diagonal elements agree with those
            // from ReadTiePoints.
            matrix[10] = matrix[15] = 1;
            return matrix;
        }
        at += length;
    }
    return {};
}

TOptionalMatrix ReadTransformation(const TkuvTIFFTags&, const TkuvTIFFTag& values)
{
    TkuvGeoTieMatrix matrix;
    // Must come before the copy, which takes a full matrix from the vector without looking at its
    // size.
    if (values.GetCount() != matrix.size())
        return {};
    std::copy_n(values.CopyArrayToDoubles().begin(), matrix.size(), matrix.begin());
    return matrix;
}

/// A pixel and where it lies in the model.
struct CTiePoint {
    static constexpr size_t ValueCount = 6;

    CTiePoint operator-(const CTiePoint& other) const { return {I - other.I, J - other.J, X - other.X, Y - other.Y}; }

    double I, J, X, Y;
};

/// These fill the elements 0, 1, 4 and 5; false when the points do not decide them.
bool ScaleFromTag(TkuvGeoTieMatrix& m, const TkuvTIFFTag* scale)
{
    // A missing scale is fine and means steps of 1 and -1; a scale without exactly three values is
    // not.
    if (scale && scale->GetCount() != 3)
        return false;
    m[0] = scale ? scale->GetAsDoubleArray(0) : 1;
    // The tag gives the size of a step, while Y normally falls as rows go down, hence the -1
    // unless the setting says that the sign is already right.
    m[5] = scale ? scale->GetAsDoubleArray(1) * (kuvTIFFModelPixelScaleTagYNotInverted ? 1 : -1) : -1;
    return true;
}

bool ScaleFromStep(TkuvGeoTieMatrix& m, const CTiePoint& step)
{
    // Two points can only settle a scale along each axis, and need to differ in both column and
    // row as both differences are divisors. A step of 100 columns over 50 units gives 0.5.
    if (step.I == 0 || step.J == 0)
        return false;
    m[0] = step.X / step.I;
    m[5] = step.Y / step.J;
    return true;
}

bool AxesFromSteps(TkuvGeoTieMatrix& m, const CTiePoint& first, const CTiePoint& second)
{
    // Solves m0 * I + m1 * J = X and m4 * I + m5 * J = Y for the two steps by Cramer's rule. Steps
    // (0, 1) to (0, -2) and (1, 0) to (2, 0) have the determinant -1 and give 2, 0, 0, -2. It is 0
    // when the three points lie on one line.
    const double determinant = first.I * second.J - second.I * first.J;
    if (determinant == 0)
        return false;
    m[0] = (second.J * first.X - first.J * second.X) / determinant;
    m[1] = (first.I * second.X - second.I * first.X) / determinant;
    m[4] = (second.J * first.Y - first.J * second.Y) / determinant;
    m[5] = (first.I * second.Y - second.I * first.Y) / determinant;
    return true;
}

TOptionalMatrix ReadTiePoints(const TkuvTIFFTags& tags, const TkuvTIFFTag& tag)
{
    const std::vector<double> values = tag.CopyArrayToDoubles();
    std::vector<CTiePoint> points;
    // Each point is I, J, K, X, Y, Z, of which K and Z are passed over. An incomplete point at the
    // end is dropped: 13 values make two points.
    for (size_t at = 0; at + CTiePoint::ValueCount <= values.size(); at += CTiePoint::ValueCount)
        points.push_back({values[at], values[at + 1], values[at + 3], values[at + 4]});
    if (points.empty())
        return {};

    TkuvGeoTieMatrix m{};
    const CTiePoint origin = points[0];
    // The number of points picks the method; points after the third are not used.
    if (!(points.size() == 1   ? ScaleFromTag(m, tags.FindByTagId(ttModelPixelScale))
          : points.size() == 2 ? ScaleFromStep(m, points[1] - origin)
                               : AxesFromSteps(m, points[1] - origin, points[2] - origin)))
        return {};
    // Chosen so that the first point maps exactly: column 10 at X 500 with a step of 2 and no
    // rotation puts column 0 at 480.
    m[3] = origin.X - origin.I * m[0] - origin.J * m[1];
    m[7] = origin.Y - origin.I * m[4] - origin.J * m[5];
    m[10] = m[15] = 1;
    return m;
}

void SetDoubles(TkuvTIFFTags& tags, EkuvTIFFTagId id, const std::vector<double>& values)
{
    TkuvTIFFTag& tag = tags.ForceTag(id, tdtDouble, values.size());
    // Overwrites the whole value, which matters because ForceTag may return an entry with its old
    // contents.
    std::memcpy(tag.ArrayPtr(), values.data(), tag.TotalSize());
}

void SetWords(TkuvTIFFTags& tags, EkuvTIFFTagId id, const std::vector<uint16_t>& words)
{
    TkuvTIFFTag& tag = tags.ForceTag(id, tdtShort, words.size());
    std::memcpy(tag.ArrayPtr(), words.data(), tag.TotalSize());
}

void WritePackets(TkuvTIFFTags& tags, std::span<const double> m)
{
    const auto data = std::bit_cast<std::array<uint16_t, MatrixWords>>(kuvWithRowsReversed(m));
    // The record that ReadPackets expects: mark, kind, then the length as low and high word.
    std::vector<uint16_t> words = {PacketMark, MatrixPacket, MatrixWords, 0};
    std::copy(data.begin(), data.end(), std::back_inserter(words));
    SetWords(tags, ttINGRPacketData, words);
}

void WriteTransformation(TkuvTIFFTags& tags, std::span<const double> m)
{
    SetDoubles(tags, ttModelTransformation, {m.begin(), m.end()});
}

void WriteTiePoints(TkuvTIFFTags& tags, std::span<const double> m)
{
    std::vector<double> values;
    const auto addPoint = [&](double i, double j) {
        for (const double value : {i, j, 0.0, m[3] + i * m[0] + j * m[1], m[7] + i * m[4] + j * m[5], 0.0})
            values.push_back(value);
    };
    addPoint(0, 0);
    // With rotation or shear, three points are needed to recover the axes, and their steps of one
    // column and one row keep the determinant at -1. Otherwise one point and a pixel scale are
    // enough.
    if (m[1] != 0 || m[4] != 0) {
        addPoint(0, 1);
        addPoint(1, 0);
    } else {
        // The sign of the Y step is turned, the counterpart of the factor -1 in ScaleFromTag.
        SetDoubles(tags, ttModelPixelScale, {m[0], -m[5], 0});
    }
    SetDoubles(tags, ttModelTiepoint, values);
}

// One way of storing the matrix. Read also gets the whole directory because tie points may need
// the pixel scale, which is a tag of its own.
struct CGeoSource {
    uint32_t Flag;
    EkuvTIFFTagId Tag;
    TOptionalMatrix (*Read)(const TkuvTIFFTags& tags, const TkuvTIFFTag& tag);
    void (*Write)(TkuvTIFFTags& tags, std::span<const double> matrix);
};

/// The first that is asked for and present decides.
constexpr CGeoSource GeoSources[] = {
    {gtsIngrPacket, ttINGRPacketData, ReadPackets, WritePackets},
    {gtsModelTransformation, ttModelTransformation, ReadTransformation, WriteTransformation},
    {gtsModelTiepoint, ttModelTiepoint, ReadTiePoints, WriteTiePoints},
};

} // namespace

int TkuvTIFFTags::GetGeoTieMatrix(std::span<double> matrix, uint16_t& linearUnits, uint32_t sources,
                                  bool* pixelIsPoint) const
{
    kuvRequire(matrix.size() == TkuvGeoTieMatrix().size());
    // Read before any source is looked for, so linearUnits is set even when the result is 0, and a
    // bad key directory can raise without there being a matrix.
    const CGeoKeys keys(FindByTagId(ttGeoKeyDirectory));
    linearUnits = keys.LinearUnits;
    if (pixelIsPoint)
        *pixelIsPoint = false;
    for (const CGeoSource& source : GeoSources) {
        const TkuvTIFFTag* tag = FindByTagId(source.Tag);
        if (!tag || !(sources & source.Flag))
            continue;
        const TOptionalMatrix found = source.Read(*this, *tag);
        // A source that is present but unusable ends the search; a later one is not tried in its
        // place.
        if (!found)
            break;
        std::copy(found->begin(), found->end(), matrix.begin());
        if (pixelIsPoint) {
            *pixelIsPoint = keys.PixelsArePoints;
        } else if (keys.PixelsArePoints) {
            // Moves the origin back by half a column and half a row, from the pixel's centre to
            // its corner. With steps of 2 and -2 and no rotation, an origin of (100, 200) becomes
            // (99, 201).
            matrix[3] -= (matrix[0] + matrix[1]) / 2;
            matrix[7] -= (matrix[4] + matrix[5]) / 2;
        }
        return source.Flag;
    }
    return 0;
}

int TkuvTIFFTags::SetGeoTieMatrix(std::span<const double> matrix, uint16_t linearUnits, uint32_t sources,
                                  bool pixelIsPoint)
{
    kuvRequire(matrix.size() == TkuvGeoTieMatrix().size());
    // Comes first so that no older source is left to win over the new one when reading. With no
    // source asked for, clearing is all that happens.
    ClearGeoTieMatrix();
    int written = 0;
    for (const CGeoSource& source : GeoSources)
        if (sources & source.Flag) {
            source.Write(*this, matrix);
            written |= source.Flag;
        }
    if (written == 0)
        return 0;
    const uint16_t keyCount = linearUnits != 0 ? 2 : 1, rasterType = pixelIsPoint ? PixelIsPoint : PixelIsArea;
    // A header and two key records, the units last, so that the resize below can cut them off: 8
    // words remain when linearUnits is 0, else 12.
    std::vector<uint16_t> keys = {1, 1, 0,          keyCount, RasterTypeKey, 0, 1, rasterType, LinearUnitsKey,
                                  0, 1, linearUnits};
    keys.resize(RecordWords * (1 + keyCount));
    SetWords(*this, ttGeoKeyDirectory, keys);
    return written;
}

void TkuvTIFFTags::ClearGeoTieMatrix()
{
    // The double and ASCII parameters go as well, since they hold values that keys in the
    // directory point to.
    RemoveTags(std::array{ttINGRPacketData, ttModelTransformation, ttModelTiepoint, ttModelPixelScale,
                          ttGeoKeyDirectory, ttGeoDoubleParams, ttGeoAsciiParams});
}
