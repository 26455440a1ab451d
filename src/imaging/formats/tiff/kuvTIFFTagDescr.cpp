/*
 * Holds the table of known tags with the value types that they may have, looks tags up in it, and
 * words the errors about unusable directories. A number that is not in the table is no error: the
 * lookup gives null and the message shows the number. The exception constructors pass their text
 * to the one that takes only a text, and then record the tags at fault.
 */
#include "imaging/formats/tiff/kuvTIFFTagDescr.h"

#include "platform/runtime/Text.h"

namespace {

// Each mask is the bit that `CkuvTIFFTagDescr::Allows` tests. `Short | Long` is 8 + 16 = 24, and
// shifting it right by `tdtLong`, which is 4, leaves 1, so longs are allowed.
constexpr uint32_t Ascii = 1 << tdtAscii, Short = 1 << tdtShort, Long = 1 << tdtLong, Rational = 1 << tdtRational,
                   Undefined = 1 << tdtUndefined, Double = 1 << tdtDouble, Long8 = 1 << tdtLong8;

/// In the order of their numbers.
constexpr CkuvTIFFTagDescr kuvTIFFTagDescriptions[] = {
    {254, "NewSubfileType", Long},
    {255, "SubfileType", Short, false},
    {256, "ImageWidth", Short | Long},
    {257, "ImageLength", Short | Long},
    {258, "BitsPerSample", Short, true, true},
    {259, "Compression", Short},
    {262, "PhotometricInterpretation", Short},
    {263, "Threshholding", Short},
    {264, "CellWidth", Short},
    {265, "CellLength", Short},
    {266, "FillOrder", Short},
    {269, "DocumentName", Ascii},
    {270, "ImageDescription", Ascii},
    {271, "Make", Ascii},
    {272, "Model", Ascii},
    {273, "StripOffsets", Short | Long | Long8},
    {274, "Orientation", Short, false},
    {277, "SamplesPerPixel", Short},
    {278, "RowsPerStrip", Short | Long},
    {279, "StripByteCounts", Short | Long | Long8},
    {280, "MinSampleValue", Short},
    {281, "MaxSampleValue", Short},
    {282, "XResolution", Rational},
    {283, "YResolution", Rational},
    {284, "PlanarConfiguration", Short},
    {285, "PageName", Ascii},
    {286, "XPosition", Rational},
    {287, "YPosition", Rational},
    {288, "FreeOffsets", Long, false},
    {289, "FreeByteCounts", Long, false},
    {290, "GrayResponseUnit", Short},
    {291, "GrayResponseCurve", Short},
    {292, "Group3Options", Long},
    {293, "Group4Options", Long},
    {296, "ResolutionUnit", Short},
    {297, "PageNumber", Short},
    {301, "ColorResponseCurves", Short},
    {305, "Software", Ascii},
    {306, "DateTime", Ascii},
    {315, "Artist", Ascii},
    {316, "HostComputer", Ascii},
    {317, "Predictor", Short},
    {318, "WhitePoint", Rational},
    {319, "PrimaryChromaticities", Rational},
    {320, "ColorMap", Short},
    {322, "TileWidth", Short | Long},
    {323, "TileLength", Short | Long},
    {324, "TileOffsets", Short | Long | Long8},
    {325, "TileByteCounts", Short | Long | Long8},
    {338, "ExtraSamples (Description)", Short},
    {347, "JPEGTables", Undefined},
    {33550, "ModelPixelScaleTag", Double},
    {33918, "INGRPacketDataTag", Short},
    {33922, "ModelTiepointTag", Double},
    {34264, "ModelTransformationTag", Double},
    {34735, "GeoKeyDirectory", Short},
    {34736, "GeoDoubleParams", Double},
    {34737, "GeoAsciiParams", Ascii},
    {57021, "FileEncryptionKind", Short},
};

// Used for messages only; a type without a name here is shown by its number, as "<type:9>".
constexpr std::pair<EkuvTIFFTagDataType, const char*> TypeNames[] = {
    {tdtByte, "Byte"},         {tdtAscii, "Ascii"},   {tdtShort, "Short"},         {tdtLong, "Long"},
    {tdtRational, "Rational"}, {tdtDouble, "Double"}, {tdtUndefined, "Undefined"}, {tdtLong8, "Long8"}};

} // namespace

const CkuvTIFFTagDescr* FindTiffTagDescr(int id)
{
    const auto end = std::end(kuvTIFFTagDescriptions);
    // The binary search needs the table sorted by number; an entry out of place could make it miss
    // known tags. Only `Id` is compared, so the probe needs no name or types. A search for 260
    // stops at 262, fails the test for equality below and gives null.
    const auto found = std::lower_bound(kuvTIFFTagDescriptions, end, CkuvTIFFTagDescr{id, "", 0});
    return found != end && found->Id == id ? found : nullptr;
}

QString TiffTagIdentToStr(int id)
{
    const CkuvTIFFTagDescr* description = FindTiffTagDescr(id);
    // Tag 256 gives "ImageWidth", and 339, which has no entry, gives "<tag:339>".
    return description ? description->Name : "<tag:" + QString::number(id) + ">";
}

QString TiffTagDataTypeToStr(int type)
{
    for (const auto& [code, name] : TypeNames)
        if (code == type)
            return name;
    return "<type:" + QString::number(type) + ">";
}

EkuvTIFFInvalidTag::EkuvTIFFInvalidTag(const QString& text) : EkuvInvalidGraphic(text, false) {}

EkuvTIFFInvalidTag::EkuvTIFFInvalidTag(EkuvTIFFTagId id)
    : EkuvTIFFInvalidTag("kuvTIFF: Invalid tag value " + TiffTagIdentToStr(id))
{
    // Assigned in the body, because a constructor that delegates cannot initialise members itself.
    // The other two places stay `ttNone`.
    Tags = {id};
}

EkuvTIFFInvalidTag::EkuvTIFFInvalidTag(EkuvTIFFTagId first, EkuvTIFFTagId second, EkuvTIFFTagId third)
    : EkuvTIFFInvalidTag("kuvTIFF: Incompatible or invalid tag values " + TiffTagIdentToStr(first) + "," +
                         TiffTagIdentToStr(second) + (third != ttNone ? "," + TiffTagIdentToStr(third) : ""))
{
    // A third tag that was not given is left out of the message and stored as `ttNone`.
    Tags = {first, second, third};
}

// The text is trimmed, so callers may end it with a space: "Duplicate Tag " with 256 reads
// "kuvTIFF: Duplicate Tag ImageWidth".
EkuvTIFFInvalidTag::EkuvTIFFInvalidTag(EkuvTIFFTagId id, const QString& text)
    : EkuvTIFFInvalidTag("kuvTIFF: " + Trim(text) + " " + TiffTagIdentToStr(id))
{
    Tags = {id};
}
