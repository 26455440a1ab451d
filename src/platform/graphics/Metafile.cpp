/*
 * Shows placeable and enhanced metafiles by playing their bitmap records. Parsing reads only the
 * headers, for the size; each drawing walks the records again, collects the bitmaps with their
 * places as fractions of the whole picture, and then scales them into the target rectangle. Window
 * and view records change the mapping for the bitmaps that come after them, so records must be
 * read in order. Records known to draw anything else raise.
 */
#include "platform/graphics/Metafile.h"

#include "platform/graphics/Canvas.h"
#include "platform/graphics/DibFormat.h"
#include "platform/graphics/XForm.h"

namespace {

constexpr uint32_t PlaceableKey = 0x9AC6CDD7, EnhancedSignature = 0x464D4520;
constexpr int PlaceableHeaderSize = 22, ScreenDotsPerInch = 96;

/// One bitmap record.
struct CPlacedBitmap {
    // Views into the metafile's bytes, valid only as long as those stay unchanged.
    QByteArrayView Header, Pixels;
    QRectF Dest; ///< in parts of the whole picture, from 0 to 1
    // In pixels of the bitmap; a negative width or height mirrors it.
    QRect Source;
    // The source's y counts from the bottom row of the bitmap, and Play turns it round.
    bool SourceFromBottom;
};

[[noreturn]] void RefuseDrawingRecord()
{
    throw EInvalidGraphic(TranslateMessage("The metafile holds vector drawing, which cannot be shown"));
}

// Both ends of a range belong to it.
bool IsAmong(uint32_t type, std::initializer_list<std::pair<uint32_t, uint32_t>> ranges)
{
    return std::any_of(ranges.begin(), ranges.end(),
                       [=](auto range) { return type >= range.first && type <= range.second; });
}

/// The place of `area` within `frame`; either may be mirrored.
QRectF PartOf(const QRectF& frame, const QRectF& area)
{
    // Files can set an extent of 0, and the sizes are divisors below.
    if (frame.width() == 0 || frame.height() == 0)
        RaiseInvalidPicture();
    // In a frame from 100 to 300, an area at 150 with width 50 gives 0.25 and 0.25. In a mirrored
    // frame from 300 to 100, an area at 250 with width -50 gives the same, as the signs cancel.
    return {(area.x() - frame.x()) / frame.width(), (area.y() - frame.y()) / frame.height(),
            area.width() / frame.width(), area.height() / frame.height()};
}

bool IsPlaceable(QByteArrayView file)
{
    return LittleEndianAt<uint32_t>(file, 0) == PlaceableKey;
}

QRectF PlaceableFrame(QByteArrayView file)
{
    const auto field = [&](int at) { return LittleEndianAt<int16_t>(file, at); };
    return {QPointF(field(6), field(8)), QPointF(field(10), field(12))};
}

/// In pixels of the device that the file was recorded for.
QRectF EnhancedFrame(QByteArrayView file)
{
    const auto field = [&](int at) { return double(LittleEndianAt<int32_t>(file, at)); };
    if (LittleEndianAt<uint32_t>(file, 40) != EnhancedSignature || field(80) <= 0 || field(84) <= 0)
        RaiseInvalidPicture();
    // The frame is in hundredths of a millimetre. A device of 1920 pixels and 480 mm has 4 pixels
    // per mm, or 0.04 per unit, so a frame side of 2500 becomes 100 pixels.
    const double perUnitX = field(72) / field(80) / 100, perUnitY = field(76) / field(84) / 100;
    return {QPointF(field(24) * perUnitX, field(28) * perUnitY), QPointF(field(32) * perUnitX, field(36) * perUnitY)};
}

std::vector<CPlacedBitmap> ReadPlaceableRecords(QByteArrayView file)
{
    enum : uint8_t {
        End = 0,
        WindowOrigin = 0x0B,
        WindowExtent = 0x0C,
        ToDevice = 0x33,
        Blit = 0x40,
        StretchBlit,
        Stretch = 0x43
    };
    std::vector<CPlacedBitmap> bitmaps;
    // Until a window record comes, coordinates are relative to the frame in the header.
    QRectF window = PlaceableFrame(file);
    // The second header gives its own size in 16-bit words: 9 words put the first record at 22 +
    // 18 = 40.
    int64_t position = PlaceableHeaderSize + 2 * LittleEndianAt<uint16_t>(file, PlaceableHeaderSize + 2);
    while (position < file.size()) {
        // A record starts with its size in words, itself included. A size of 0 gives an empty
        // slice, on which reading the function raises, so the loop cannot stand still.
        const QByteArrayView record =
            CheckedSlice(file, position, 2 * int64_t(LittleEndianAt<uint32_t>(file, position)));
        position += record.size();
        const uint16_t function = LittleEndianAt<uint16_t>(record, 4);
        const auto word = [&](int index) { return int(LittleEndianAt<int16_t>(record, 6 + 2 * index)); };
        // Pairs are stored with y first.
        const auto point = [&](int index) { return QPoint(word(index + 1), word(index)); };
        const auto size = [&](int index) { return QSize(word(index + 1), word(index)); };
        // `words` counts the parameters before the bitmap, which runs to the end of the record.
        // For function 0x0940 a record of up to 9 + 3 = 12 words has no bitmap.
        const auto add = [&](int words, const QRect& dest, const QRect& source, bool fromBottom) {
            // A blit without a bitmap paints with the brush; it is exactly as long as its function code says.
            if (record.size() / 2 <= (function >> 8) + 3)
                RefuseDrawingRecord();
            const QByteArrayView dib = CheckedTail(record, 6 + 2 * words);
            bitmaps.push_back(
                {dib, CheckedTail(dib, PackedDibPixelsOffset(dib)), PartOf(window, dest), source, fromBottom});
        };
        // The low byte tells the functions apart; the high byte is the parameter count used above.
        switch (const uint8_t type = function & 0xFF) {
        case End:
            return bitmaps;
        case WindowOrigin:
            window.moveTo(point(0));
            break;
        case WindowExtent:
            window.setSize(size(0));
            break;
        // Copies without scaling, so one size serves both rectangles. Parameters are stored last
        // first, which is why the destination has the highest index.
        case ToDevice:
            add(9, {point(7), size(5)}, {point(3), size(5)}, true);
            break;
        case Blit:
            add(8, {point(6), size(4)}, {point(2), size(4)}, false);
            break;
        case StretchBlit:
            add(10, {point(8), size(6)}, {point(4), size(2)}, false);
            break;
        case Stretch:
            add(11, {point(9), size(7)}, {point(5), size(3)}, true);
            break;
        default:
            // Lines, shapes, fills, regions, text and device-dependent bitmaps.
            if (IsAmong(type, {{0x13, 0x13},
                               {0x17, 0x1D},
                               {0x1F, 0x1F},
                               {0x21, 0x25},
                               {0x28, 0x2B},
                               {0x30, 0x30},
                               {0x32, 0x32},
                               {0x38, 0x38},
                               {0x48, 0x48}}))
                RefuseDrawingRecord();
        }
    }
    // A file that ends without an end record still gives its bitmaps.
    return bitmaps;
}

std::vector<CPlacedBitmap> ReadEnhancedRecords(QByteArrayView file)
{
    enum : uint32_t {
        WindowExtent = 9,
        WindowOrigin,
        ViewExtent,
        ViewOrigin,
        End = 14,
        Blit = 76,
        StretchBlit,
        ToDevice = 80,
        Stretch
    };
    std::vector<CPlacedBitmap> bitmaps;
    const QRectF frame = EnhancedFrame(file);
    QRectF window(0, 0, 1, 1), view = window;
    bool hasView = false;
    // Starts at 0 because the header is itself a record, of type 1, which the switch passes over.
    for (int64_t position = 0; position < file.size();) {
        const QByteArrayView record = CheckedSlice(file, position, LittleEndianAt<uint32_t>(file, position + 4));
        position += record.size();
        // The limits keep a position plus a size within int: 2^29 + 2^29 is 2^30.
        const auto field = [&](int at) { return std::clamp(LittleEndianAt<int32_t>(record, at), -(1 << 29), 1 << 29); };
        // Here x comes before y, unlike in placeable files.
        const auto point = [&](int at) { return QPoint(field(at), field(at + 4)); };
        const auto size = [&](int at) { return QSize(field(at), field(at + 4)); };
        // At `bitmapAt` stand the offset and length of the header, then those of the pixels;
        // offsets count from the start of the record.
        const auto add = [&](int bitmapAt, const QRect& dest, const QRect& source, bool fromBottom) {
            if (field(bitmapAt + 4) == 0)
                RefuseDrawingRecord();
            // Maps from window to view, and the result then becomes a part of the frame. With a
            // window 1000 wide and a view 200 wide, both at 0, a position of 500 gives 0.5 and
            // then pixel 100. Until a view extent is set, the window extent is ignored and the 1
            // by 1 view keeps one pixel per unit, so that only the origins shift the bitmap.
            const QRectF unit = PartOf(hasView ? window : QRectF(window.topLeft(), view.size()), dest);
            const QRectF onDevice(view.x() + unit.x() * view.width(), view.y() + unit.y() * view.height(),
                                  unit.width() * view.width(), unit.height() * view.height());
            bitmaps.push_back({CheckedSlice(record, field(bitmapAt), field(bitmapAt + 4)),
                               CheckedSlice(record, field(bitmapAt + 8), field(bitmapAt + 12)), PartOf(frame, onDevice),
                               source, fromBottom});
        };
        switch (const uint32_t type = LittleEndianAt<uint32_t>(record, 0)) {
        case End:
            return bitmaps;
        case WindowExtent:
            window.setSize(size(8));
            break;
        case WindowOrigin:
            window.moveTo(point(8));
            break;
        case ViewExtent:
            view.setSize(size(8));
            hasView = true;
            break;
        case ViewOrigin:
            view.moveTo(point(8));
            break;
        case Blit:
            add(84, {point(24), size(32)}, {point(44), size(32)}, false);
            break;
        // The source size follows the four bitmap fields: 84 + 16 = 100.
        case StretchBlit:
            add(84, {point(24), size(32)}, {point(44), size(100)}, false);
            break;
        case ToDevice:
            add(48, {point(24), size(40)}, {point(32), size(40)}, true);
            break;
        case Stretch:
            add(48, {point(24), size(72)}, {point(32), size(40)}, true);
            break;
        default:
            // Lines, shapes, fills, paths, regions, text, and masked or blended bitmaps.
            if (IsAmong(type, {{2, 8},
                               {15, 15},
                               {41, 47},
                               {53, 56},
                               {62, 64},
                               {71, 74},
                               {78, 79},
                               {83, 92},
                               {96, 97},
                               {108, 108},
                               {114, 114},
                               {116, 116},
                               {118, 118}}))
                RefuseDrawingRecord();
        }
    }
    return bitmaps;
}

void Play(const CPlacedBitmap& bitmap, CDeviceContext& context, const TRect& rect)
{
    const TBitmapHandle dib = DecodeDib(bitmap.Header, bitmap.Pixels).Dib;
    // Rounds edges rather than sizes, so that bitmaps which meet in the picture also meet on the
    // canvas. With Left 10 and a width of 101, part 0.25 is 35.25 and gives 35.
    const auto x = [&](double part) { return FloorToCoordinate(rect.Left + part * rect.Width() + 0.5); };
    const auto y = [&](double part) { return FloorToCoordinate(rect.Top + part * rect.Height() + 0.5); };
    TRect dest{x(bitmap.Dest.left()), y(bitmap.Dest.top()), x(bitmap.Dest.right()), y(bitmap.Dest.bottom())};
    TRect source = TRect::FromQRect(bitmap.Source);
    // With a height of 100, rows 10 to 30 from the bottom become 70 to 90 from the top. A mirrored
    // source stays mirrored.
    if (bitmap.SourceFromBottom)
        source = {source.Left, dib->GetHeight() - source.Bottom, source.Right, dib->GetHeight() - source.Top};
    // The source is passed with its sides in order, so its mirroring moves to the destination.
    // When both are mirrored, the two cancel out.
    if (source.Width() < 0)
        std::swap(dest.Left, dest.Right);
    if (source.Height() < 0)
        std::swap(dest.Top, dest.Bottom);
    context.Transfer({.Dest = dest, .Source = dib.get(), .SourceRect = source.Normalized()});
}

} // namespace

const TGraphicClass TMetafile::Class{"TMetafile", &TGraphic::Class, CreateGraphic<TMetafile>};

void TMetafile::Parse(const QByteArray& bytes)
{
    QSizeF size(0, 0);
    if (!bytes.isEmpty() && IsPlaceable(bytes)) {
        const int unitsPerInch = LittleEndianAt<uint16_t>(bytes, 14);
        // 1440 units at 1440 per inch give 96 pixels. With 0 units per inch, a unit counts as a
        // pixel.
        size = PlaceableFrame(bytes).size() * (unitsPerInch != 0 ? double(ScreenDotsPerInch) / unitsPerInch : 1);
    } else if (!bytes.isEmpty()) {
        // Bytes of any other kind raise here, as they lack the signature.
        size = EnhancedFrame(bytes).size();
    }
    // Set after the header reads, which may raise, so that a failed load keeps the old size. A
    // mirrored frame has negative sides, hence the absolute value.
    FWidth = FloorToCoordinate(std::abs(size.width()) + 0.5);
    FHeight = FloorToCoordinate(std::abs(size.height()) + 0.5);
}

void TMetafile::Draw(TCanvas& canvas, const TRect& rect)
{
    if (GetEmpty())
        return;
    // The whole list is read before anything is painted, so a refused record leaves the canvas as
    // it was.
    const auto bitmaps = IsPlaceable(GetBytes()) ? ReadPlaceableRecords(GetBytes()) : ReadEnhancedRecords(GetBytes());
    CDeviceContext& context = canvas.GetHandle();
    context.StretchMode = HALFTONE;
    for (const CPlacedBitmap& bitmap : bitmaps)
        Play(bitmap, context, rect);
}
