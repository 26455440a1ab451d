/*
 * Draws on a bitmap in memory. Transfer first tries to copy raw values, and otherwise samples the
 * source into 0xAARRGGBB rows that CDibWriter lays over the pixels. Paint lets a painter work
 * directly on the bitmap's memory where the layout allows it, and otherwise on an RGB copy whose
 * changed pixels are written back through the same writer. Transfers and untransformed fills walk
 * the rectangles of GetClipRegion, which is empty without a bitmap.
 */
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/TransferSampler.h"
#include "platform/graphics/XForm.h"

#include <QPainter>

namespace {

uint32_t ComposeOver(TRGBQuad top, TRGBQuad bottom)
{
    const int alpha = top.Reserved;
    const auto mix = [alpha](int over, int under) {
        // Adding 127 rounds to the nearest value: 100 over 0 at alpha 40 gives 4127 / 255 = 16,
        // where 4000 / 255 would be cut to 15.
        return uint8_t((over * alpha + under * (255 - alpha) + 127) / 255);
    };
    return TRGBQuad{mix(top.Blue, bottom.Blue), mix(top.Green, bottom.Green), mix(top.Red, bottom.Red), 255}.Value();
}

/// Lays 0xAARRGGBB colours over the pixels of a bitmap.
class CDibWriter {
public:
    explicit CDibWriter(CDib& dib) : FDib(dib) {}

    void WriteRow(int y, int left, int right, const uint32_t* colors)
    {
        // The depth is settled once per row, so that the pixel loop for 24 and 32 bits works with
        // a constant.
        switch (FDib.GetBitCount()) {
        case 24:
            return Write<24>(y, left, right, colors);
        case 32:
            return Write<32>(y, left, right, colors);
        default:
            return Write<0>(y, left, right, colors);
        }
    }

private:
    /// `TrueColorBits` is 0 for a bitmap with a palette.
    template <int TrueColorBits>
    void Write(int y, int left, int right, const uint32_t* colors)
    {
        uint8_t* row = FDib.Row(y);
        for (int x = left; x < right; ++x) {
            uint32_t color = *colors++;
            if (color >> 24 == 0)
                continue;
            // A partly transparent colour is mixed with the pixel that is there now, and the
            // result is opaque. From here on the fourth byte is 255, on which NearestIndex relies.
            if (color < OpaqueAlpha)
                color = ComposeOver(TRGBQuad::FromValue(color), TRGBQuad::FromColor(FDib.GetPixel(x, y)));
            if constexpr (TrueColorBits != 0)
                WriteDibSample(row, x, TrueColorBits, color);
            else
                WriteDibSample(row, x, FDib.GetBitCount(), NearestIndex(color));
        }
    }

    // Remembers recent palette searches in 1024 slots, chosen by the top ten bits of a product. A
    // colour that falls on an occupied slot replaces its holder. An unused slot holds colour 0,
    // which no opaque colour equals, so it cannot pass for a match. The palette must not change
    // while the writer is in use.
    uint32_t NearestIndex(uint32_t opaqueColor)
    {
        auto& [color, index] = FMatches[opaqueColor * 2654435761u >> 22];
        if (std::exchange(color, opaqueColor) != opaqueColor)
            index = NearestColorIndex(FDib.GetColors(), opaqueColor);
        return index;
    }

    CDib& FDib;
    std::array<std::pair<uint32_t, uint32_t>, 1024> FMatches{};
};

/// The bitmap's own memory as an image; null for the layouts that a painter cannot draw on.
QImage PaintableView(CDib& dib)
{
    const int bitCount = dib.GetBitCount();
    const TColorSpan colors = dib.GetColors();
    // Accepted are top-down bitmaps of 24 or 32 bits, and of 1 bit with both colours present.
    // Bottom-up rows would appear upside down in the view.
    if (!dib.IsTopDown() || (bitCount <= 8 && (bitCount != 1 || colors.size() != 2)))
        return {};
    const auto format = bitCount == 1    ? QImage::Format_Mono
                        : bitCount == 24 ? QImage::Format_BGR888
                                         : QImage::Format_RGB32;
    // The image borrows the bitmap's memory, so painting on it changes the bitmap at once, and the
    // bitmap has to outlive it.
    QImage view(dib.GetBits(), dib.GetWidth(), dib.GetHeight(), dib.GetRowSize(), format);
    if (bitCount == 1)
        view.setColorTable({colors[0].Value() | OpaqueAlpha, colors[1].Value() | OpaqueAlpha});
    return view;
}

/// Untouched pixels keep their values, which matters where a palette holds a colour twice.
void StoreChangedPixels(CDib& dib, QImage& painted)
{
    const CSourceReader reader({.Source = &dib});
    CDibWriter writer(dib);
    std::vector<uint32_t> before(dib.GetWidth());
    for (int y = 0; y < dib.GetHeight(); ++y) {
        reader.ReadRow(y, 0, dib.GetWidth(), before.data());
        auto* after = reinterpret_cast<uint32_t*>(painted.scanLine(y));
        // A value of 0 has no alpha, so the writer passes over the pixel.
        for (int x = 0; x < dib.GetWidth(); ++x)
            if (after[x] == before[x])
                after[x] = 0;
        writer.WriteRow(y, 0, dib.GetWidth(), after);
    }
}

} // namespace

QRegion CDibContext::GetClipRegion() const
{
    const QRegion whole = FDib ? QRegion(FDib->GetBounds().ToQRect()) : QRegion();
    return FClip ? whole & *FClip : whole;
}

TRect CDibContext::GetClipBox() const
{
    const QRect box = GetClipRegion().boundingRect();
    // The clip is in pixels and has to be taken back through the transform: at a scale of 2, a box
    // 5 pixels wide is 2.5 units wide, hence the enclosing rectangle. A transform without an
    // inverse yields an empty box.
    return box.isEmpty() || !FTransform.isInvertible() ? TRect{}
                                                       : EnclosingRect(FTransform.inverted().mapRect(QRectF(box)));
}

void CDibContext::Transfer(const CTransfer& transfer)
{
    if (!FDib)
        return;
    // Drawing a bitmap on itself would read pixels that were already overwritten, so the source is
    // copied first. The copy is a different bitmap, which ends the recursion.
    if (transfer.Source == FDib.get()) {
        const TBitmapHandle snapshot = FDib->Clone();
        CTransfer fromSnapshot = transfer;
        fromSnapshot.Source = snapshot.get();
        return Transfer(fromSnapshot);
    }
    if (CopyUnchanged(transfer))
        return;
    const CTransferSampler sampler(transfer, *this, FTransform);
    CDibWriter writer(*FDib);
    // The rectangles of a region do not overlap, so a translucent pixel is mixed only once.
    for (const QRect& part : GetClipRegion()) {
        const TRect area = TRect::FromQRect(part).Intersected(sampler.GetDeviceBounds());
        sampler.Sample(area, [&](int y, const uint32_t* colors) { writer.WriteRow(y, area.Left, area.Right, colors); });
    }
}

/// Between bitmaps of one kind the values themselves are copied, so indices and fourth bytes survive.
bool CDibContext::CopyUnchanged(const CTransfer& transfer)
{
    const CDib& source = *transfer.Source;
    const TRect &from = transfer.SourceRect, &to = transfer.Dest;
    const bool sameSize = to.Width() == from.Width() && to.Height() == from.Height() && FTransform.isIdentity();
    // Above 8 bits the bitmaps have no colours to compare, so the depth alone decides unless the
    // transfer brings a palette.
    const bool sameKind =
        source.GetBitCount() == FDib->GetBitCount() &&
        SameColors(transfer.Palette.empty() ? source.GetColors() : transfer.Palette, FDib->GetColors());
    // Gamma counts only in HALFTONE mode, so in the other modes it does not prevent the plain
    // copy.
    const bool plain = transfer.TransparentIndex < 0 && transfer.TransparentColor == clNone && !transfer.BlendAlpha &&
                       (StretchMode != HALFTONE || Gamma == NeutralGamma);
    if (!sameSize || !sameKind || !plain)
        return false;
    for (const QRect& part : GetClipRegion()) {
        const TRect area = TRect::FromQRect(part).Intersected(to);
        FDib->CopySamples({area.Left, area.Top}, source, area.Moved(from.Left - to.Left, from.Top - to.Top));
    }
    return true;
}

void CDibContext::FillRect(const TRect& rect, const TBrush& brush)
{
    if (!FTransform.isIdentity())
        return CDeviceContext::FillRect(rect, brush);
    // Without a bitmap the region is empty, so FDib is not dereferenced.
    for (const QRect& part : GetClipRegion())
        FillDib(*FDib, TRect::FromQRect(part).Intersected(rect.Normalized()), brush);
}

void CDibContext::Paint(const std::function<void(QPainter&)>& draw)
{
    // The drawing may select another bitmap; this one must outlive the painter.
    const TBitmapHandle dib = FDib;
    if (!dib)
        return;
    if (QImage view = PaintableView(*dib); !view.isNull())
        return PaintOnImage(view, draw);
    // Bitmaps of 4 and 8 bits and bottom-up ones come this way. StoreChangedPixels reads the rows
    // as 32-bit words, which this format provides.
    QImage copy = dib->ToImage().convertToFormat(QImage::Format_RGB32);
    PaintOnImage(copy, draw);
    StoreChangedPixels(*dib, copy);
}

void CDibContext::PaintOnImage(QImage& image, const std::function<void(QPainter&)>& draw) const
{
    QPainter painter(&image);
    // On a one-bit image a painter would start with a filling brush.
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    // The clip is in pixels, so it is set before the world transform, which would otherwise apply
    // to it too.
    if (FClip)
        painter.setClipRegion(*FClip);
    painter.setWorldTransform(FTransform);
    draw(painter);
}
