#pragma once

#include "platform/graphics/Dib.h"

#include <QByteArray>
#include <QtEndian>

/// Bitmaps as bytes: a header, a colour table and the pixels. BMP files, icons, metafiles and the clipboard hold them
/// so.

/// Raises `EInvalidGraphic`.
[[noreturn]] void RaiseInvalidPicture();

/// A part of untrusted bytes; raises when they do not hold it.
QByteArrayView CheckedSlice(QByteArrayView bytes, int64_t offset, int64_t length);
QByteArrayView CheckedTail(QByteArrayView bytes, int64_t offset);

template <class T>
T LittleEndianAt(QByteArrayView bytes, int64_t offset)
{
    return qFromLittleEndian<T>(CheckedSlice(bytes, offset, sizeof(T)).data());
}

struct CDecodedDib {
    TBitmapHandle Dib; ///< top-down; 16-bit pixels are widened to 24
    bool HasAlpha = false;
};

/// All raise `EInvalidGraphic` for bytes that hold no bitmap.
CDecodedDib DecodeDib(QByteArrayView headerAndColors, QByteArrayView pixels);
/// The pixels follow the colour table.
CDecodedDib DecodePackedDib(QByteArrayView bytes);
CDecodedDib DecodeBmpFile(QByteArrayView bytes);
/// Where the pixels of a packed bitmap begin.
int64_t PackedDibPixelsOffset(QByteArrayView bytes);

QByteArray EncodeBmpFile(const CDib& dib, bool hasAlpha);

/// The bytes of a BMP file before its packed bitmap.
constexpr int BmpFileHeaderSize = 14;
