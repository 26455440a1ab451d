#pragma once

#include "imaging/core/kuvErrors.h"

enum EkuvTIFFTagDataType : uint16_t {
    tdtByte = 1,
    tdtAscii = 2,
    tdtShort = 3,
    tdtLong = 4,
    tdtRational = 5,
    tdtUndefined = 7,
    tdtDouble = 12,
    tdtLong8 = 16,
};

/// The bytes of one element, by type; 0 for the types that are not kept.
constexpr uint8_t kuvTIFFTagValueSizes[] = {0, 1, 1, 2, 4, 8, 0, 1, 0, 0, 0, 0, 8, 0, 0, 0, 8};

constexpr int TiffElementSize(EkuvTIFFTagDataType type)
{
    return type < std::size(kuvTIFFTagValueSizes) ? kuvTIFFTagValueSizes[type] : 0;
}

/// The tags that the code names. Any other number is a tag too.
enum EkuvTIFFTagId : uint16_t {
    ttNone = 0,
    ttNewSubfileType = 254,
    ttSubfileType = 255,
    ttImageWidth = 256,
    ttImageLength = 257,
    ttBitsPerSample = 258,
    ttCompression = 259,
    ttPhotometricInterpretation = 262,
    ttFillOrder = 266,
    ttStripOffsets = 273,
    ttSamplesPerPixel = 277,
    ttRowsPerStrip = 278,
    ttStripByteCounts = 279,
    ttMinSampleValue = 280,
    ttMaxSampleValue = 281,
    ttPlanarConfiguration = 284,
    ttGroup3Options = 292,
    ttGroup4Options = 293,
    ttPredictor = 317,
    ttColorMap = 320,
    ttTileWidth = 322,
    ttTileLength = 323,
    ttTileOffsets = 324,
    ttTileByteCounts = 325,
    ttExtraSamples = 338,
    ttSampleFormat = 339,
    ttJPEGTables = 347,
    ttYCbCrSubSampling = 530,
    ttReferenceBlackWhite = 532,
    ttModelPixelScale = 33550,
    ttINGRPacketData = 33918,
    ttModelTiepoint = 33922,
    ttModelTransformation = 34264,
    ttGeoKeyDirectory = 34735,
    ttGeoDoubleParams = 34736,
    ttGeoAsciiParams = 34737,
    ttFileEncryptionKind = 57021,
};

/// The library does not read these, but they say what a file's strips mean: they are written as long as those are.
constexpr EkuvTIFFTagId kuvTIFFStripMeaningTags[] = {ttSampleFormat, ttYCbCrSubSampling, ttReferenceBlackWhite};

/// What the library knows of a tag.
struct CkuvTIFFTagDescr {
    int Id;
    const char* Name;
    uint32_t Types;           ///< bit n allows type n
    bool Saved = true;        ///< else it is read, but not written
    bool EqualValues = false; ///< all its values must be the same

    bool Allows(EkuvTIFFTagDataType type) const { return type < 32 && (Types >> type & 1); }
    bool operator<(const CkuvTIFFTagDescr& other) const { return Id < other.Id; }
};

/// Null for a tag that is not known.
const CkuvTIFFTagDescr* FindTiffTagDescr(int id);
QString TiffTagIdentToStr(int id);
QString TiffTagDataTypeToStr(int type);

/// A directory that cannot be used; the message names the tags at fault.
class EkuvTIFFInvalidTag : public EkuvInvalidGraphic {
public:
    explicit EkuvTIFFInvalidTag(EkuvTIFFTagId id);
    EkuvTIFFInvalidTag(EkuvTIFFTagId first, EkuvTIFFTagId second, EkuvTIFFTagId third = ttNone);
    EkuvTIFFInvalidTag(EkuvTIFFTagId id, const QString& text);
    explicit EkuvTIFFInvalidTag(const QString& text);

    std::array<EkuvTIFFTagId, 3> Tags = {};
};
