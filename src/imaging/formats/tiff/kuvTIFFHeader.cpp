/*
 * Reads and writes the first bytes of a TIFF file and converts numbers between the file's byte
 * order and the machine's. The byte order and version decide how later numbers are swapped and how
 * wide offsets are, so they must be loaded or set before other values pass through.
 */
#include "imaging/formats/tiff/kuvTIFFHeader.h"

#include "Common/numbers/Int64Routines.h"
#include "platform/runtime/Stream.h"

void TkuvTIFFHeader::LoadFromStream(TStream& stream)
{
    Base = stream.GetPosition();
    stream.ReadBuffer(&FByteOrder, sizeof FByteOrder);
    FVersion = ReadNumber(stream, 2);
    if (GetIsBigTIFF()) {
        const int offsetSize = ReadNumber(stream, 2), reserved = ReadNumber(stream, 2);
        // A mismatch raises nothing here; version 0 makes `IsValidTIFF` return false.
        if (offsetSize != GetOffsetSize() || reserved != 0)
            FVersion = 0;
    }
}

void TkuvTIFFHeader::SaveToStream(TStream& stream)
{
    Base = stream.GetPosition();
    stream.WriteBuffer(&FByteOrder, sizeof FByteOrder);
    WriteNumber(stream, FVersion, 2);
    if (GetIsBigTIFF()) {
        WriteNumber(stream, GetOffsetSize(), 2);
        WriteNumber(stream, 0, 2);
    }
}

bool TkuvTIFFHeader::IsValidTIFF() const
{
    return (FByteOrder == LittleEndian || FByteOrder == BigEndian) && (FVersion == ClassicVersion || GetIsBigTIFF());
}

void TkuvTIFFHeader::ValidValue(void* value, int size) const
{
    if (GetInvertByteOrder())
        std::reverse(static_cast<uint8_t*>(value), static_cast<uint8_t*>(value) + size);
}

void TkuvTIFFHeader::ValidData(void* data, int64_t size, EkuvTIFFTagDataType type) const
{
    // A rational is two longs, so its halves are swapped separately: 300/1 stays 300/1 and does
    // not become 1/300.
    const int unit = TiffElementSize(type == tdtRational ? tdtLong : type);
    for (int64_t at = 0; unit > 1 && at + unit <= size; at += unit)
        ValidValue(static_cast<uint8_t*>(data) + at, unit);
}

uint64_t TkuvTIFFHeader::ReadNumber(TStream& stream, int size) const
{
    // Bytes above `size` stay zero, so a short number comes back zero-extended.
    uint64_t number = 0;
    stream.ReadBuffer(&number, size);
    ValidValue(&number, size);
    return number;
}

void TkuvTIFFHeader::WriteNumber(TStream& stream, uint64_t number, int size) const
{
    ValidValue(&number, size);
    stream.WriteBuffer(&number, size);
}

void TkuvTIFFHeader::WriteOffset(TStream& stream, int64_t offset) const
{
    WriteNumber(stream, GetIsBigTIFF() ? offset : CheckedInt64ToUint32(offset), GetOffsetSize());
}
