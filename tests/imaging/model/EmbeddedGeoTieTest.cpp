// Geo-tie matrices kept inside the image: TIFF entries and the CIT header.

#include "imaging/core/kuvErrors.h"
#include "imaging/formats/kuvCIT.h"
#include "imaging/formats/tiff/kuvTIFF.h"
#include "imaging/formats/tiff/kuvTIFFTags.h"
#include "imaging/model/RawGraphic.h"

#include <numbers>

namespace {

using TMatrix = std::array<double, kuvGeoTieMatrixSize>;

// The entry is declared with the number of values given, so a test can also write one of a wrong
// length.
void SetDoubles(TkuvTIFFTags& tags, EkuvTIFFTagId id, const std::vector<double>& values)
{
    TkuvTIFFTag& tag = tags.AddTag(id, {tdtDouble, uint32_t(values.size())});
    for (size_t i = 0; i < values.size(); ++i)
        tag.SetAsDoubleArray(i, values[i]);
}

void SetWords(TkuvTIFFTags& tags, EkuvTIFFTagId id, const std::vector<uint32_t>& values)
{
    TkuvTIFFTag& tag = tags.AddTag(id, {tdtShort, uint32_t(values.size())});
    for (size_t i = 0; i < values.size(); ++i)
        tag.SetAsIntArray(i, values[i]);
}

/// X, Y of columns and rows and the origin: elements 0, 1, 3, 4, 5 and 7.
std::array<double, 6> Terms(const TMatrix& m)
{
    return {m[0], m[1], m[3], m[4], m[5], m[7]};
}

// Places column c and row r at (xScale * c + x, yScale * r + y). The matrix is stored by rows, so
// the origin sits in elements 3 and 7. A negative `yScale` makes the rows run downwards.
TMatrix Upright(double xScale, double yScale, double x, double y)
{
    TMatrix m{};
    m[0] = xScale;
    m[5] = yScale;
    m[3] = x;
    m[7] = y;
    m[10] = m[15] = 1;
    return m;
}

// The header's bytes in memory are taken as the start of the file, so `CCitHeader` must have
// exactly the file's layout.
QByteArray CitFile(const CCitHeader& header)
{
    QByteArray bytes(reinterpret_cast<const char*>(&header), sizeof header);
    return bytes + QByteArray(16, '\0');
}

} // namespace

TEST(TiffGeoTie, TiePointsAndScalesMakeTheMatrix)
{
    TkuvTIFFTags tags;
    TMatrix m{};
    uint16_t units = 9;
    // Without entries the answer is 0, meaning that no source was found.
    EXPECT_EQ(tags.GetGeoTieMatrix(m, units, gtsModelTiepoint, nullptr), 0);
    SetDoubles(tags, ttModelTiepoint, {10, 20, 0, 1000, 2000, 0});
    SetDoubles(tags, ttModelPixelScale, {0.5, 0.5, 0});
    EXPECT_EQ(tags.GetGeoTieMatrix(m, units, gtsModelTiepoint | gtsModelTransformation, nullptr), gtsModelTiepoint);
    // Column 10, row 20 lies at (1000, 2000), so the origin is 1000 - 10 * 0.5 = 995 and 2000 + 20
    // * 0.5 = 2010. Rows go down while Y goes up, hence -0.5.
    EXPECT_EQ(Terms(m), (std::array<double, 6>{0.5, 0, 995, 0, -0.5, 2010}));
    EXPECT_EQ(std::tuple(m[10], m[15], units), std::tuple(1.0, 1.0, uint16_t(0)));

    // Two points give the scales between them; points on one raster line give none.
    tags.RemoveTag(ttModelTiepoint);
    SetDoubles(tags, ttModelTiepoint, {0, 0, 0, 100, 200, 0, 10, 20, 0, 120, 160, 0});
    EXPECT_EQ(tags.GetGeoTieMatrix(m, units, gtsModelTiepoint, nullptr), gtsModelTiepoint);
    // The scales are (120 - 100) / 10 = 2 and (160 - 200) / 20 = -2. The pixel scale of 0.5 is
    // still among the tags, but two points outweigh it.
    EXPECT_EQ(Terms(m), (std::array<double, 6>{2, 0, 100, 0, -2, 200}));
    tags.RemoveTag(ttModelTiepoint);
    SetDoubles(tags, ttModelTiepoint, {0, 0, 0, 100, 200, 0, 0, 20, 0, 120, 160, 0});
    // Both points have column 0, so no X scale follows from them, and the pixel scale is not used
    // in its place.
    EXPECT_EQ(tags.GetGeoTieMatrix(m, units, gtsModelTiepoint, nullptr), 0);

    // A pixel scale of the wrong length is no matrix.
    tags.RemoveTag(ttModelTiepoint);
    tags.RemoveTag(ttModelPixelScale);
    SetDoubles(tags, ttModelTiepoint, {10, 20, 0, 1000, 2000, 0});
    SetDoubles(tags, ttModelPixelScale, {0.5, 0.5});
    EXPECT_EQ(tags.GetGeoTieMatrix(m, units, gtsModelTiepoint, nullptr), 0);
}

TEST(TiffGeoTie, EverySourceGivesBackWhatWasWritten)
{
    TMatrix rotated = Upright(0.8, -0.8, 5000, 7000);
    // With 0.8 and 0.6 the columns have length 1 and stand at right angles, so this is a pure turn
    // with the rows flipped.
    rotated[1] = 0.6;
    rotated[4] = 0.6;
    for (const TMatrix& written : {rotated, Upright(0.25, -0.5, 10, 20)})
        for (const uint32_t source : {gtsModelTransformation, gtsModelTiepoint, gtsIngrPacket}) {
            // Fresh tags for each source: the read below asks for all three and must name the one
            // that was written.
            TkuvTIFFTags tags;
            EXPECT_EQ(tags.SetGeoTieMatrix(written, 9001, source, false), int(source));
            TMatrix read{};
            uint16_t units = 0;
            // Starts as the opposite of what is expected, so the check fails if the call leaves it
            // alone.
            bool pixelIsPoint = true;
            EXPECT_EQ(tags.GetGeoTieMatrix(read, units, gtsModelTransformation | gtsModelTiepoint | gtsIngrPacket,
                                           &pixelIsPoint),
                      int(source));
            for (int i = 0; i < 6; ++i)
                EXPECT_NEAR(Terms(read)[i], Terms(written)[i], 1e-9) << source << ' ' << i;
            EXPECT_EQ(std::tuple(units, pixelIsPoint), std::tuple(uint16_t(9001), false)) << source;
        }

    TkuvTIFFTags tags;
    // A side file is no place inside the tags, so nothing is written and the answer is 0.
    EXPECT_EQ(tags.SetGeoTieMatrix(rotated, 0, gtsSideFile, false), 0);
    EXPECT_EQ(tags.GetCount(), 0);
    tags.SetGeoTieMatrix(rotated, 0, gtsModelTransformation | gtsModelTiepoint, false);
    // Clearing must take away each entry that setting added, the helper entries included, or the
    // count would not return to 0.
    tags.ClearGeoTieMatrix();
    EXPECT_EQ(tags.GetCount(), 0);
}

TEST(TiffGeoTie, PixelsThatArePointsMoveByHalfAPixel)
{
    TkuvTIFFTags tags;
    tags.SetGeoTieMatrix(Upright(2, -4, 100, 200), 0, gtsModelTransformation, true);
    TMatrix m{};
    uint16_t units = 0;
    bool pixelIsPoint = false;
    tags.GetGeoTieMatrix(m, units, gtsModelTransformation, &pixelIsPoint);
    EXPECT_EQ(std::tuple(pixelIsPoint, m[3], m[7]), std::tuple(true, 100.0, 200.0));
    // A caller that passes no flag can't learn that pixels are points, so the matrix itself is
    // moved by half a pixel: 100 - 2 / 2 = 99 and 200 + 4 / 2 = 202. With the flag it comes as
    // written.
    tags.GetGeoTieMatrix(m, units, gtsModelTransformation, nullptr);
    EXPECT_EQ(std::tuple(m[3], m[7]), std::tuple(99.0, 202.0));

    // The raster type must be a single value of 1 or 2.
    tags.RemoveTag(ttGeoKeyDirectory);
    // Four words of heading announce one key; the key 1025 is the raster type, stored in place
    // with the value 3.
    SetWords(tags, ttGeoKeyDirectory, {1, 1, 0, 1, 1025, 0, 1, 3});
    EXPECT_THROW(tags.GetGeoTieMatrix(m, units, gtsModelTransformation, nullptr), EkuvInvalidGraphic);
}

TEST(CitGeoTie, TheHeaderPlacesTheDrawing)
{
    const auto read = [](const CCitHeader& header) {
        TkuvCIT cit;
        TMemoryStream stream(CitFile(header));
        cit.LoadFromStream(stream);
        TMatrix m;
        // Filled with a value that is never expected, so an element that the call does not write
        // shows in the comparison.
        m.fill(-7);
        uint16_t units = 9;
        const int source = cit.GetGeoTieMatrix(m, units, gtsSideFile | gtsEmbedded, nullptr);
        return std::tuple(source, m, units);
    };
    CCitHeader header;
    header.PixelsPerLine = 8;
    header.NumberOfLines = 1;
    header.ScaleX = 2;
    header.ScaleY = 3;
    header.OriginX = 10;
    header.OriginY = 20;
    // The header's positive Y scale of 3 comes out as -3, since the drawing's lines run downwards.
    EXPECT_EQ(read(header), std::tuple(int(gtsEmbedded), Upright(2, -3, 10, 20), uint16_t(0)));

    // A matrix of its own holds unless the angles turn the drawing; its rows run upwards.
    header.Matrix[0] = 4;
    header.Matrix[1] = 0.5;
    header.Matrix[5] = 6;
    const TMatrix own = std::get<1>(read(header));
    // The second column changes its sign: 0.5 becomes -0.5 and 6 becomes -6. The scales and the
    // origin set above play no part, so the origin is 0.
    EXPECT_EQ(Terms(own), (std::array<double, 6>{4, -0.5, 0, 0, -6, 0}));
    header.Rotation = 0.1;
    EXPECT_EQ(MessageRaisedBy([&] { read(header); }), "tifeCITIncorrectMatrix");
    // From version 3 on the angle is passed over and the same header reads again.
    header.Version = 3;
    EXPECT_EQ(std::get<1>(read(header)), own);

    // An empty matrix with angles: turned a quarter, lines run down the model's Y axis.
    header = {};
    header.PixelsPerLine = 8;
    header.NumberOfLines = 1;
    header.ScaleX = header.ScaleY = 2;
    // With a quarter turn the cosine is zero but for rounding, hence the tolerance on elements 0
    // and 5, while 1 and 4 get the full scale of 2.
    header.Rotation = std::numbers::pi / 2;
    const TMatrix turned = std::get<1>(read(header));
    EXPECT_EQ(std::tuple(turned[1], turned[4]), std::tuple(2.0, 2.0));
    EXPECT_NEAR(turned[0], 0, 1e-15);
    EXPECT_NEAR(turned[5], 0, 1e-15);
}

TEST(CitGeoTie, ASetMatrixIsWrittenIntoTheHeader)
{
    TkuvCIT cit;
    TMemoryStream source([] {
        CCitHeader header;
        header.PixelsPerLine = 8;
        header.NumberOfLines = 1;
        return CitFile(header);
    }());
    cit.LoadFromStream(source);
    TMatrix placed = Upright(0.5, -0.25, 1000, 2000);
    placed[1] = 0.125;
    // Not quite -1, to see that such a remainder of rounding is gone after the file is read again.
    placed[4] = -1 + 1e-15;
    placed[11] = 7;
    EXPECT_EQ(cit.SetGeoTieMatrix(placed, 0, gtsEmbedded, false), gtsEmbedded);
    // A matrix of fewer than 16 elements is refused, and the one set before must survive, as the
    // saved header shows.
    EXPECT_THROW(cit.SetGeoTieMatrix(std::span(placed).first(15), 0, gtsEmbedded, false), EkuvInvalidGrOper);

    TMemoryStream written;
    cit.SaveToStream(written);
    // Points into the stream's own bytes, so it is good only while `written` is not changed.
    const CCitHeader* header = reinterpret_cast<const CCitHeader*>(written.Bytes().constData());
    EXPECT_EQ(std::tuple(header->Version, header->ScaleX, header->ScaleY, header->OriginZ, header->Matrix[1]),
              std::tuple(3, 0.5, -0.25, 7.0, -0.125));

    TkuvCIT reread;
    written.SetPosition(0);
    reread.LoadFromStream(written);
    TMatrix m{};
    uint16_t units = 0;
    EXPECT_EQ(reread.GetGeoTieMatrix(m, units, gtsEmbedded, nullptr), gtsEmbedded);
    TMatrix expected = placed;
    expected[4] = -1;
    EXPECT_EQ(m, expected);
    EXPECT_THROW(reread.GetGeoTieMatrix(std::span(m).first(15), units, gtsEmbedded, nullptr), EkuvInvalidGrOper);

    // Unlike with TIFF tags, the header still counts as a source after clearing; it then gives a
    // matrix of zeros.
    reread.ClearGeoTieMatrix(false);
    EXPECT_EQ(reread.GetGeoTieMatrix(m, units, gtsEmbedded, nullptr), gtsEmbedded);
    EXPECT_EQ(m, TMatrix{});
}

TEST(TiffGeoTie, EveryLevelOfAPyramidIsPlacedAlike)
{
    TRawGraphic raw(NoiseDib(40, 20, 24));
    TkuvTIFF tiff;
    tiff.Assign(&raw);
    tiff.CreatePyramid({.Levels = 1});
    ASSERT_EQ(tiff.GetPagesCount(), 2);
    tiff.SetAutoChooseImage(true);
    const TMatrix placed = Upright(0.5, -0.25, 1000, 2000);
    // One call places both pages. The closing `true` does not come back as `pixelIsPoint`, which
    // is read as false below.
    EXPECT_EQ(tiff.SetGeoTieMatrix(placed, 0, gtsModelTransformation, true), int(gtsModelTransformation));

    // Through the resource form, which keeps the pages and their entries.
    TMemoryStream stream;
    tiff.SaveToDfm(stream);
    TkuvTIFF reread;
    stream.SetPosition(0);
    reread.LoadFromDfm(stream);
    ASSERT_EQ(reread.GetPagesCount(), 2);
    for (const int page : {0, 1}) {
        reread.SetPageIndex(page);
        TMatrix m{};
        uint16_t units = 0;
        bool pixelIsPoint = true;
        EXPECT_EQ(reread.GetGeoTieMatrix(m, units, gtsModelTransformation, &pixelIsPoint), int(gtsModelTransformation));
        // Page 1 has half the pixels each way, so one pixel covers twice the distance: 0.5 becomes
        // 1 and -0.25 becomes -0.5. The origin is the same corner and stays.
        const double factor = page == 0 ? 1 : 2;
        EXPECT_EQ(std::tuple(Terms(m), pixelIsPoint),
                  std::tuple(Terms(Upright(0.5 * factor, -0.25 * factor, 1000, 2000)), false))
            << page;
    }
    TMatrix m{};
    uint16_t units = 0;
    EXPECT_THROW(reread.GetGeoTieMatrix(std::span(m).first(15), units, gtsModelTransformation, nullptr),
                 EkuvInvalidGrOper);

    reread.SetPageIndex(1);
    // With `false` only the current page loses its matrix, so page 0 still answers; with `true`
    // page 0 is cleared as well.
    reread.ClearGeoTieMatrix(false);
    EXPECT_EQ(reread.GetGeoTieMatrix(m, units, gtsModelTransformation, nullptr), 0);
    reread.SetPageIndex(0);
    EXPECT_EQ(reread.GetGeoTieMatrix(m, units, gtsModelTransformation, nullptr), int(gtsModelTransformation));
    reread.ClearGeoTieMatrix(true);
    EXPECT_EQ(reread.GetGeoTieMatrix(m, units, gtsModelTransformation, nullptr), 0);
}
