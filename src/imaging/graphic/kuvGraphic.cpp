/*
 * Keeps an image's geo-referencing in two text files beside it: a world file with six numbers and
 * a clip file with polygons. Both names are derived from FImageFileName, so an image without a
 * name or with an extension not in the table has no such files, and the getters and setters return
 * 0. They also return 0 unless the gtsSideFile bit is asked for. For the clip, a caller first gets
 * the counts from GetGeoTieClpPtsCount and then passes arrays of exactly that size to
 * GetGeoTieClipCoords.
 */
#include "imaging/graphic/kuvGraphic.h"

#include "imaging/core/kuvSettings.h"
#include "platform/runtime/Encoding.h"
#include "platform/runtime/FileStream.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Paths.h"
#include "platform/runtime/Text.h"

#include <QLocale>

namespace {

/// The matrix elements in the order of a world file's lines.
constexpr int WorldFileElements[] = {0, 4, 1, 5, 3, 7};

/// The side files' extensions are the stem and "w" (world file) or "x" (clip file). Empty when the image has none.
QString SideFileName(const QString& imageName, char kind)
{
    // "map.jpeg" thus has the world file "map.jgw" and the clip file "map.jgx".
    static constexpr std::pair<const char*, const char*> stems[] = {{".jpg", ".jg"}, {".jpeg", ".jg"}, {".bmp", ".bp"},
                                                                    {".tif", ".tf"}, {".tiff", ".tf"}, {".gif", ".gf"},
                                                                    {".png", ".pg"}};
    for (const auto& [extension, stem] : stems)
        if (SameText(ExtractFileExt(imageName), QString(extension)))
            return ChangeFileExt(imageName, QString(stem) + kind);
    return {};
}

QString ExistingWorldFile(const QString& imageName)
{
    const QString usual = SideFileName(imageName, 'w');
    if (usual.isEmpty() || FileExists(usual))
        return usual;
    // The second spelling adds the letter to the full extension: "map.tif" gives "map.tifw". Both
    // JPEG extensions lead to "map.jpgw".
    const QString other = usual.endsWith(".jgw") ? ChangeFileExt(imageName, ".jpgw") : imageName + 'w';
    return FileExists(other) ? other : QString();
}

QStringList ReadLines(const QString& fileName)
{
    return FileExists(fileName) ? SplitLines(DecodeTextFile(LoadFile(fileName))) : QStringList();
}

void WriteLines(const QString& fileName, const QStringList& lines)
{
    SaveFile(fileName, (lines.join("\r\n") + "\r\n").toLatin1());
}

// A file that is not there counts as deleted; only a deletion that fails throws.
void DeleteSideFile(const QString& fileName)
{
    if (FileExists(fileName) && !DeleteFile(fileName))
        throw EFileStreamError(TranslateMessage("Can't delete file"));
}

// Takes a decimal comma as well as a point, whatever the system's locale: "0,5" gives 0.5.
std::optional<double> ReadNumber(QString text)
{
    return TryStrToFloat(text.replace(',', '.'), InvariantFormatSettings());
}

// Text that is no number gives 0, which the callers reject as a count.
int ReadCount(const QString& text)
{
    return StrToIntDef(Trim(text), 0);
}

struct CClipCounts {
    int Shapes = 0, Points = 0;
};

/// "! shapes, points", or the "/ points" of an only shape. Zeros unless both counts are positive.
CClipCounts ReadClipCounts(const QString& firstLine)
{
    // "! 2, 9" gives 2 shapes with 9 points, and "/ 4" gives 1 shape with 4.
    const QString line = Trim(firstLine), rest = line.mid(1);
    CClipCounts counts;
    if (line.startsWith('!'))
        counts = {ReadCount(rest.section(',', 0, 0)), ReadCount(rest.section(',', 1))};
    else if (line.startsWith('/'))
        counts = {1, ReadCount(rest)};
    return counts.Shapes > 0 && counts.Points > 0 ? counts : CClipCounts();
}

bool ReadPoint(const QString& line, std::span<double> point)
{
    // A space is preferred to a tab as the separator. With neither, gap is -1 and the test below
    // refuses the line.
    const qsizetype gap = line.indexOf(line.contains(' ') ? ' ' : '\t');
    const auto x = ReadNumber(line.left(gap)), y = ReadNumber(Trim(line.mid(gap + 1)));
    if (gap < 0 || !x || !y || point.size() < 2)
        return false;
    point[0] = *x;
    point[1] = *y;
    return true;
}

// Both spans shrink from the front as they are filled, so their first element is always the next
// free one. When the result is false they may already hold part of the file.
bool ReadShapes(const QStringList& lines, std::span<double> coordinates, std::span<int> shapeLengths)
{
    int pointsDue = 0;
    for (const QString& text : lines) {
        const QString line = Trim(text);
        if (line.isEmpty())
            continue;
        if (pointsDue > 0) {
            if (!ReadPoint(line, coordinates))
                return false;
            // ReadPoint has made sure that two elements are there to cut off.
            coordinates = coordinates.subspan(2);
            --pointsDue;
        } else {
            // Between shapes a line must be "/ n" with n above zero; anything else ends the
            // reading with false.
            pointsDue = line.startsWith('/') ? ReadCount(line.mid(1)) : 0;
            if (pointsDue <= 0 || shapeLengths.empty())
                return false;
            shapeLengths[0] = pointsDue;
            shapeLengths = shapeLengths.subspan(1);
        }
    }
    // False if the file ends in the middle of a shape.
    return pointsDue == 0;
}

} // namespace

const TGraphicClass TkuvGraphic::Class{"TkuvGraphic", &TGraphic::Class};

TkuvGraphic::TkuvGraphic()
    : StretchMode(TkuvImageDefaults.StretchMode), Password(TkuvImageDefaults.Password),
      HighQualityStretch(TkuvImageDefaults.HighQualityStretch),
      DrawWithAlphaTransparency(TkuvImageDefaults.DrawWithAlphaTransparency)
{
}

int TkuvGraphic::GetGeoTieMatrix(std::span<double> aMatr, uint16_t& coord_units_id, uint32_t geotie_source,
                                 bool* b_pixel_is_point)
{
    if (!(geotie_source & gtsSideFile))
        return 0;
    coord_units_id = 0;
    if (b_pixel_is_point)
        *b_pixel_is_point = false;
    const QStringList lines = ReadLines(ExistingWorldFile(FImageFileName));
    // Six lines are needed; any after them are ignored.
    if (aMatr.size() != kuvGeoTieMatrixSize || lines.size() < std::ssize(WorldFileElements))
        return 0;

    std::fill(aMatr.begin(), aMatr.end(), 0);
    // The third and fourth diagonal elements make the 4 by 4 matrix leave the third coordinate as
    // it is; a world file says nothing about them.
    aMatr[10] = aMatr[15] = 1;
    const auto terms = std::span(lines).first(std::size(WorldFileElements));
    // All six are checked before the first is stored, so no mixture of read and missing terms
    // comes out. The matrix has been overwritten with the fixed elements by then.
    if (!std::all_of(terms.begin(), terms.end(), [](const QString& line) { return ReadNumber(line).has_value(); }))
        return 0;
    for (size_t i = 0; i < terms.size(); ++i)
        aMatr[WorldFileElements[i]] = *ReadNumber(terms[i]);
    return gtsSideFile;
}

int TkuvGraphic::SetGeoTieMatrix(std::span<const double> aMatr, uint16_t, uint32_t geotie_source, bool)
{
    // Writes under the usual name, which ExistingWorldFile tries first, so the new file wins over
    // one with the longer extension.
    const QString fileName = SideFileName(FImageFileName, 'w');
    if (!(geotie_source & gtsSideFile) || fileName.isEmpty() || aMatr.size() != kuvGeoTieMatrixSize)
        return 0;
    QStringList lines;
    // Plain notation without an exponent, with as many digits as are needed to read back the same
    // double.
    for (const int element : WorldFileElements)
        lines << QString::number(aMatr[element], 'f', QLocale::FloatingPointShortest);
    WriteLines(fileName, lines);
    return gtsSideFile;
}

void TkuvGraphic::ClearGeoTieMatrix(bool)
{
    DeleteSideFile(ExistingWorldFile(FImageFileName));
}

int TkuvGraphic::GetGeoTieClpPtsCount(int& aTotalPtsCount, int& aShpCount, uint32_t geotie_source)
{
    const QString fileName = SideFileName(FImageFileName, 'x');
    CClipCounts counts;
    if ((geotie_source & gtsSideFile) && FileExists(fileName)) {
        // The counts stand in the first line, so 63 bytes are read instead of a file that may list
        // many points. The buffer is cut to what was really read.
        QByteArray start(63, 0);
        start.resize(TFileStream(fileName, fmOpenRead).Read(start.data(), start.size()));
        counts = ReadClipCounts(SplitLines(DecodeTextFile(start)).value(0));
    }
    // Set in every case, so the caller sees zeros when there is no usable clip file.
    aTotalPtsCount = counts.Points;
    aShpCount = counts.Shapes;
    return counts.Shapes > 0 ? gtsSideFile : 0;
}

int TkuvGraphic::GetGeoTieClipCoords(std::span<double> aCoordArray, std::span<int> aShpLenArray, uint32_t geotie_source)
{
    QStringList lines = geotie_source & gtsSideFile ? ReadLines(SideFileName(FImageFileName, 'x')) : QStringList();
    const CClipCounts counts = ReadClipCounts(lines.value(0));
    // The sizes must match exactly, with two coordinates per point. The product is formed in 64
    // bits so that a large count from the file cannot overflow.
    if (counts.Shapes == 0 || std::ssize(aShpLenArray) != counts.Shapes ||
        std::ssize(aCoordArray) != 2 * int64_t(counts.Points))
        return 0;
    // The "!" line only sums up. In a file with one shape the first line is that shape's own "/ n"
    // and has to stay.
    if (Trim(lines.first()).startsWith('!'))
        lines.removeFirst();
    return ReadShapes(lines, aCoordArray, aShpLenArray) ? gtsSideFile : 0;
}

int TkuvGraphic::SetGeoTieClipCoords(std::span<const double> aCoordArray, std::span<const int> aShpLenArray,
                                     uint32_t geotie_source)
{
    const QString fileName = SideFileName(FImageFileName, 'x');
    if (!(geotie_source & gtsSideFile) || fileName.isEmpty())
        return 0;
    QStringList lines;
    // Counts single coordinates, not points.
    size_t used = 0;
    const auto next = [&] { return FloatToStr(aCoordArray[used++], InvariantFormatSettings()); };
    for (const int length : aShpLenArray) {
        // Dividing what is left avoids an overflow in doubling the length: of 8 coordinates with 4
        // used, 2 points remain and a length of 3 is refused. Nothing has been written yet, so an
        // existing file survives the refusal.
        if (length < 0 || size_t(length) > (aCoordArray.size() - used) / 2)
            return 0;
        lines << "/ " + IntToStr(length);
        for (int i = 0; i < length; ++i) {
            const QString x = next();
            lines << x + ' ' + next();
        }
    }
    // Shapes of 4 and 5 points get "! 2, 9" in front. A single shape needs no such line, as
    // ReadClipCounts takes both counts from its "/ n".
    if (aShpLenArray.size() > 1)
        lines.prepend("! " + IntToStr(aShpLenArray.size()) + ", " + IntToStr(used / 2));
    WriteLines(fileName, lines);
    return gtsSideFile;
}

void TkuvGraphic::ClearGeoTieClip(bool)
{
    DeleteSideFile(SideFileName(FImageFileName, 'x'));
}
