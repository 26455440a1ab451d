/*
 * Writes and reads pages as bare strips with a directory behind them, and builds the pages that
 * the tests work on. A stream starts with an eight-byte offset, then come the strips of the pages,
 * then the directory that the offset points to. Writing fills in that offset last, and reading
 * follows it first. Both go through ForEachField, so the order of the described fields is set in
 * one place.
 */
#include "imaging/model/RawGraphic.h"

#include "imaging/Registration.h"
#include "platform/graphics/Bitmap.h"

#include <QDataStream>

namespace {

// The visitor gets the fields by reference, in the order of the tuple, which lets the reader fill
// them in with the same list the writer uses.
template <class Visit>
void ForEachField(TkuvImageInfo& info, Visit visit)
{
    std::apply([&](auto&... fields) { (visit(fields), ...); },
               std::tie(info.Width, info.Height, info.StripWidth, info.StripHeight, info.Photometric,
                        info.SamplesPerPixel, info.BitsPerSample, info.HasAlpha, info.Flags));
}

} // namespace

const TGraphicClass TRawGraphic::Class{"TRawGraphic", &TkuvMultiImageGraphic::Class, CreateGraphic<TRawGraphic>};

TRawGraphic::TRawGraphic()
{
    kuvRegisterImaging();
    // The page files go to a directory that belongs to this graphic and is removed with it.
    PagefileDirectory = FPagefiles.path();
}

TRawGraphic::TRawGraphic(const TBitmapHandle& pixels, QSize portion, bool planar) : TRawGraphic()
{
    TBitmap bitmap;
    bitmap.SetHandle(pixels);
    bitmap.AlphaFormat = afDefined;
    Assign(&bitmap);
    SetTransparentColorIndex(-1);
    TkuvImageInfo& info = GetActiveImage()->PackedData.ImageInfo;
    info.SetFlag(tifPlanar, planar);
    // A default QSize is invalid and leaves the strip size as Assign set it. Otherwise a width
    // unlike the page's makes tiles: for 40 pixels, {40, 8} gives strips and {16, 8} gives tiles.
    if (portion.isValid()) {
        info.StripWidth = portion.width();
        info.StripHeight = portion.height();
        info.SetFlag(tifTiled, portion.width() != pixels->GetWidth());
    }
}

bool TRawGraphic::AdjustImageInfo(TkuvImageInfo& info)
{
    const TkuvImageInfo given = info;
    // Restrict goes first, so that the screen color space is derived from the restricted file
    // format. The result covers its changes as well as those made here.
    if (Restrict)
        Restrict(info);
    info.Compression = tcNone;
    info.GeneralAdjustFileColorSpace();
    info.SetScreenByFileColorSpace();
    info.HasAlpha = info.HasAlpha && info.ScreenSamplesPerPixel != 3;
    return info != given;
}

void TRawGraphic::WriteInternal(TStream& stream, bool bindAfter)
{
    const int64_t base = stream.GetPosition();
    stream.WriteBytes("........");
    QByteArray directory;
    QDataStream out(&directory, QIODeviceBase::WriteOnly);
    for (int i = 0; i < GetPagesCount(); ++i) {
        GetPages(i)->WriteInternal(stream, bindAfter, TkuvGraphicProgress(*this));
        const TkuvSharedImage& image = GetPages(i)->GetImage();
        TkuvImageInfo info = image.GetImageInfo();
        ForEachField(info, [&](auto field) { out << field; });
        for (int color = 0; info.NeedPalette() && color < info.CountColors(); ++color)
            out << image.GetPaletteColors()[color].Value();
        // Offsets count from base, so the graphic can be read back from another position in a
        // larger stream.
        for (int strip = 0; strip < image.FileStripsInfo.GetCount(); ++strip)
            out << qint64(image.FileStripsInfo.GetOffsets(strip) - base)
                << qint64(image.FileStripsInfo.GetByteCounts(strip));
    }
    // At this point the strips are in the stream, but the offset at its start is still the
    // placeholder.
    if (FailsAfterWriting)
        throw EWriteError("disk full");
    const int64_t directoryOffset = stream.GetPosition() - base;
    stream.SetPosition(base);
    stream.WriteBuffer(&directoryOffset, sizeof directoryOffset);
    stream.SetPosition(base + directoryOffset);
    stream.WriteBytes(directory);
}

void TRawGraphic::ReadInternal(TStream& stream, int64_t size)
{
    ClearInternal();
    const int64_t base = stream.GetPosition();
    int64_t directoryOffset;
    stream.ReadBuffer(&directoryOffset, sizeof directoryOffset);
    stream.SetPosition(base + directoryOffset);
    // The directory holds no page count, so the loop runs to its end. A known size keeps bytes
    // that follow the graphic from being taken for another page.
    const QByteArray directory = stream.ReadToEnd().left(size < 0 ? INT32_MAX : size - directoryOffset);
    for (QDataStream in(directory); !in.atEnd();) {
        TkuvImageInfo info;
        ForEachField(info, [&](auto& field) { in >> field; });
        TColorTable colors(info.NeedPalette() ? info.CountColors() : 0);
        for (quint32 value; TRGBQuad & color : colors) {
            in >> value;
            color = TRGBQuad::FromValue(value);
        }
        // The strip count is not stored but calculated from the fields just read.
        TkuvImageStripsInfo strips(info.CalcStripsCount());
        for (qint64 strip = 0, offset, count; strip < strips.GetCount(); ++strip) {
            in >> offset >> count;
            strips.SetOffsets(strip, base + offset);
            strips.SetByteCounts(strip, count);
        }
        GetPages(AddPage())->PrepareNew(info, colors, strips);
    }
}

TkuvImageInfo RawInfo(int width, int height, TkuvPhotometricInterpretation photometric, int samples, int bits,
                      uint32_t flags)
{
    TkuvImageInfo info;
    info.SetSingleStripSize(width, height);
    info.Compression = tcNone;
    info.Photometric = photometric;
    info.SamplesPerPixel = samples;
    info.BitsPerSample = bits;
    info.Flags = flags;
    info.SetScreenByFileColorSpace();
    return info;
}

void SetStrips(TRawGraphic& graphic, TkuvImageInfo info, const QByteArrayList& strips)
{
    TMemoryStream stream;
    TkuvImageStripsInfo table(strips.size());
    // Backwards, as a file may have them in any order.
    for (int i = strips.size() - 1; i >= 0; --i) {
        // Strips of 2 and 3 bytes get the offsets 3 and 0.
        table.SetOffsets(i, stream.GetPosition());
        table.SetByteCounts(i, strips[i].size());
        stream.WriteBytes(strips[i]);
    }
    graphic.Clear({});
    graphic.GetPages(graphic.AddPage())->PrepareNew(info, {}, table);
    graphic.GetActiveImage()->LoadDataFromStream(stream, table, false);
}

TSamples SamplesOf(TkuvCustomGraphic& graphic)
{
    TBitmap bitmap;
    bitmap.Assign(&graphic);
    return SamplesOf(*bitmap.GetHandle());
}
