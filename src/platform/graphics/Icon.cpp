/*
 * Turns the bytes of an icon file into one 32-bit picture with alpha. Parsing picks an entry of
 * the directory and decodes it either as a PNG or as a bitmap with a mask. Drawing and assignment
 * to a bitmap use the decoded picture, while saving uses the bytes kept by the base class.
 */
#include "platform/graphics/Icon.h"

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/DibFormat.h"
#include "platform/graphics/Picture.h"
#include "platform/runtime/Stream.h"

namespace {

/// The bytes of the largest picture; among equal ones, of the deepest.
QByteArrayView BestEntry(QByteArrayView file)
{
    constexpr int headerSize = 6, entrySize = 16;
    const int count = LittleEndianAt<uint16_t>(file, 4);
    if (LittleEndianAt<uint16_t>(file, 0) != 0 || LittleEndianAt<uint16_t>(file, 2) > 2 || count == 0)
        RaiseInvalidPicture();
    QByteArrayView best;
    std::pair<int, int> bestRank;
    for (int i = 0; i < count; ++i) {
        const QByteArrayView entry = CheckedSlice(file, headerSize + i * entrySize, entrySize);
        // A side is one byte, in which 256 does not fit and is written as 0.
        const auto side = [&](int at) { return entry[at] == 0 ? 256 : uint8_t(entry[at]); };
        const std::pair<int, int> rank{side(0) * side(1), LittleEndianAt<uint16_t>(entry, 6)};
        // Area is compared first, then depth: 32 by 32 at 8 bits is {1024, 8} and loses to {1024,
        // 32}, while 48 by 48 at 4 bits, {2304, 4}, beats both. Of equal ranks the first stays. An
        // area is at least 1, so the first entry always beats the initial {0, 0} and `best` is
        // never left empty.
        if (rank > bestRank) {
            bestRank = rank;
            best = entry;
        }
    }
    return CheckedSlice(file, LittleEndianAt<uint32_t>(best, 12), LittleEndianAt<uint32_t>(best, 8));
}

TBitmapHandle WithAlphaByte(const CDib& source)
{
    TBitmapHandle dib = CDib::Create(source.GetWidth(), source.GetHeight(), 32);
    BlitDib(dib, {}, source);
    return dib;
}

TBitmapHandle DecodePngEntry(QByteArrayView entry)
{
    // The decoder is looked up among the registered classes, so a PNG entry raises when none is
    // registered for it.
    const TGraphicClass* pngClass = TPicture::FindFileFormat("png");
    if (!pngClass)
        RaiseInvalidPicture();
    TMemoryStream stream(entry.toByteArray());
    const auto png = pngClass->Create();
    png->LoadFromStream(stream);
    constexpr int largestSide = 4096;
    if (png->GetEmpty() || std::max(png->GetWidth(), png->GetHeight()) > largestSide)
        RaiseInvalidPicture();
    TBitmap bitmap;
    bitmap.Assign(png.get());
    return WithAlphaByte(*bitmap.GetHandle());
}

// False for a 32-bit picture whose alpha bytes are all 0; the mask then decides what shows.
bool HasAnyAlpha(const CDib& dib)
{
    if (dib.GetBitCount() == 32)
        for (ptrdiff_t i = 3; i < dib.GetByteCount(); i += 4)
            if (dib.GetBits()[i] != 0)
                return true;
    return false;
}

/// The header's height counts the rows of the colours and those of the one-bit mask behind them.
TBitmapHandle DecodeBitmapEntry(QByteArrayView entry)
{
    constexpr int heightField = 8;
    const int64_t pixelsOffset = PackedDibPixelsOffset(entry);
    // A 32 by 32 icon stores 64 here. The halved height goes into a copy of the header, so that
    // the decoder reads the colours alone.
    const int32_t height = LittleEndianAt<int32_t>(entry, heightField) / 2;
    QByteArray header = CheckedSlice(entry, 0, pixelsOffset).toByteArray();
    qToLittleEndian(height, header.data() + heightField);
    const TBitmapHandle colors = DecodeDib(header, CheckedTail(entry, pixelsOffset)).Dib;
    if (HasAnyAlpha(*colors))
        return colors;

    const int width = colors->GetWidth(), rows = colors->GetHeight();
    // Uses the depth in the entry, not that of `colors`, because decoding may have widened the
    // pixels. For 32 by 32 at 4 bits the colours take 16 * 32 = 512 bytes, and the mask follows
    // with 4 bytes a row.
    const int64_t maskOffset = pixelsOffset + GetDibRowSize(width, LittleEndianAt<uint16_t>(entry, 14)) * rows;
    const int64_t maskRowSize = GetDibRowSize(width, 1);
    const auto* mask = reinterpret_cast<const uint8_t*>(CheckedSlice(entry, maskOffset, maskRowSize * rows).data());
    TBitmapHandle picture = WithAlphaByte(*colors);
    // The mask is stored bottom row first and the picture top row first, so mask row 0 fills the
    // last row. A set bit means transparent.
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < width; ++x)
            picture->Row(rows - 1 - y)[4 * x + 3] = ReadDibSample(mask + y * maskRowSize, x, 1) ? 0 : 255;
    return picture;
}

} // namespace

const TGraphicClass TIcon::Class{"TIcon", &TGraphic::Class, CreateGraphic<TIcon>};

void TIcon::Parse(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return FPicture.reset();
    const QByteArrayView entry = BestEntry(bytes);
    // Assigned only once decoding has succeeded, so a failure keeps the old picture.
    FPicture = entry.startsWith("\x89PNG") ? DecodePngEntry(entry) : DecodeBitmapEntry(entry);
}

void TIcon::AssignTo(TGraphic& dest)
{
    auto* bitmap = dynamic_cast<TBitmap*>(&dest);
    if (!bitmap)
        return TGraphic::AssignTo(dest);
    bitmap->AlphaFormat = afDefined;
    // A clone, so that editing the bitmap leaves the icon alone.
    bitmap->SetHandle(FPicture ? FPicture->Clone() : nullptr);
}

void TIcon::Draw(TCanvas& canvas, const TRect& rect)
{
    TBitmap bitmap;
    bitmap.AlphaFormat = afDefined;
    // No clone is needed here, as the temporary bitmap only draws.
    bitmap.SetHandle(FPicture);
    bitmap.Draw(canvas, rect);
}
