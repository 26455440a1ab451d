#pragma once

#include "imaging/formats/tiff/kuvTIFFTagDescr.h"

class TStream;

/// The first bytes of a file, up to the offset of its first directory, and the byte order and widths that they set.
class TkuvTIFFHeader {
public:
    /// Both take the stream's position as `Base`.
    void LoadFromStream(TStream& stream);
    void SaveToStream(TStream& stream);
    bool IsValidTIFF() const;

    /// Whether the file is big-endian.
    bool GetInvertByteOrder() const { return FByteOrder == BigEndian; }
    void SetInvertByteOrder(bool value) { FByteOrder = value ? BigEndian : LittleEndian; }
    bool GetIsBigTIFF() const { return FVersion == BigVersion; }
    void SetIsBigTIFF(bool value) { FVersion = value ? BigVersion : ClassicVersion; }

    /// The bytes of an offset, which are also those of an entry's count and of its value field.
    int GetOffsetSize() const { return GetIsBigTIFF() ? 8 : 4; }
    int GetEntryCountSize() const { return GetIsBigTIFF() ? 8 : 2; }
    int GetEntrySize() const { return 4 + 2 * GetOffsetSize(); }

    /// Turn one value, or each element of a buffer, from the file's byte order to ours, or back.
    void ValidValue(void* value, int size) const;
    void ValidData(void* data, int64_t size, EkuvTIFFTagDataType type) const;
    /// Unsigned numbers of up to 8 bytes in the file's order.
    uint64_t ReadNumber(TStream& stream, int size) const;
    void WriteNumber(TStream& stream, uint64_t number, int size) const;
    /// Raises `EConvertError` when a classic file cannot hold it.
    void WriteOffset(TStream& stream, int64_t offset) const;

    /// The stream position from which the file's offsets count.
    int64_t Base = 0;

private:
    static constexpr uint16_t LittleEndian = 0x4949, BigEndian = 0x4D4D, ClassicVersion = 42, BigVersion = 43;

    uint16_t FByteOrder = LittleEndian, FVersion = ClassicVersion;
};
