#pragma once

#include <QByteArray>
#include <cstdint>

/// A chunk is a length, a type, that many bytes and a CRC.
constexpr int PngChunkHeaderSize = 8, PngChunkCrcSize = 4;

struct CPngChunkHeader {
    /// From `PngChunkHeaderSize` bytes; a length above 2^31 - 1 raises "tifePNGChunkInvalidData".
    explicit CPngChunkHeader(const uint8_t* bytes);

    bool Is(const char (&type)[5]) const;
    /// Of the default image or of an animation frame.
    bool IsImageData() const { return Is("IDAT") || Is("fdAT"); }

    int32_t Length;
    char Type[4];
};

QByteArray MakePngChunk(const char (&type)[5], QByteArrayView data);
void AppendBigEndian(QByteArray& bytes, uint32_t value);
