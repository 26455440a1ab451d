/*
 * Takes a PNG chunk header apart and puts whole chunks together, with numbers in big-endian order
 * both ways.
 */
#include "imaging/codecs/PngChunk.h"

#include "imaging/core/kuvErrors.h"
#include "imaging/pixels/kuvImageSampleUtils.h"

#include <QtEndian>

CPngChunkHeader::CPngChunkHeader(const uint8_t* bytes) : Length(qFromBigEndian<int32_t>(bytes))
{
    std::memcpy(Type, bytes + sizeof Length, sizeof Type);
    // The length is read as signed, so a top bit that is set shows as a negative number.
    if (Length < 0)
        throw EkuvInvalidGraphic("tifePNGChunkInvalidData");
}

bool CPngChunkHeader::Is(const char (&type)[5]) const
{
    return std::memcmp(Type, type, sizeof Type) == 0;
}

void AppendBigEndian(QByteArray& bytes, uint32_t value)
{
    value = qToBigEndian(value);
    bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

QByteArray MakePngChunk(const char (&type)[5], QByteArrayView data)
{
    QByteArray chunk;
    AppendBigEndian(chunk, data.size());
    // The CRC covers type and data but not the length.
    const qsizetype checkedFrom = chunk.size();
    chunk.append(type).append(data);
    AppendBigEndian(chunk, kuvEvaluateCRC(chunk.constData() + checkedFrom, chunk.size() - checkedFrom));
    return chunk;
}
