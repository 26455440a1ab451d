/*
 * Draws picture transfers through a QPainter and tells its transform and clip box. On a raster
 * target that is neither turned nor mirrored, the colour of each device pixel is worked out first
 * and drawn in bands. Elsewhere the painter gets the source's pixels and a transform that
 * stretches them. Both ways run inside Paint, so the hints and transforms they set are undone
 * afterwards.
 */
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/TransferSampler.h"
#include "platform/graphics/XForm.h"
#include "platform/runtime/ScopeExit.h"

#include <QPaintEngine>
#include <QPainter>

namespace {

// Bounds the memory for one band: 2000 pixels across take 2000 · 256 · 4 bytes, about 2 MB,
// however tall the transfer is.
constexpr int RowsPerBand = 256;

bool DrawsUprightPixels(const QPainter& painter)
{
    // A mirrored painter must fail this test too: the bands are placed by mapRect, which returns
    // an upright rectangle, so the painter would flip each of them.
    const QTransform toDevice = painter.combinedTransform();
    return painter.paintEngine()->type() == QPaintEngine::Raster && !IsRotating(toDevice) && toDevice.m11() > 0 &&
           toDevice.m22() > 0;
}

} // namespace

QTransform CPainterContext::GetWorldTransform() const
{
    return FPainter.worldTransform();
}

void CPainterContext::SetWorldTransform(const QTransform& transform)
{
    FPainter.setWorldTransform(transform);
}

TRect CPainterContext::GetClipBox() const
{
    if (!FPainter.isActive() || !FPainter.combinedTransform().isInvertible())
        return {};
    const QPaintDevice& device = *FPainter.device();
    // A widget's size is given before the screen's scale; a recording has no edges.
    const double ratio = device.devType() == QInternal::Widget ? device.devicePixelRatio() : 1;
    const QRectF surface = device.devType() == QInternal::Picture
                               ? QRectF(-1e8, -1e8, 2e8, 2e8)
                               : QRectF(0, 0, device.width() * ratio, device.height() * ratio);
    // The surface is in device pixels and has to go back through the transform, while
    // clipBoundingRect is in logical units already. At a scale of 2, a surface 800 wide becomes
    // 400.
    QRectF box = FPainter.combinedTransform().inverted().mapRect(surface);
    if (FPainter.hasClipping())
        box &= FPainter.clipBoundingRect();
    return EnclosingRect(box);
}

void CPainterContext::Paint(const std::function<void(QPainter&)>& draw)
{
    FPainter.save();
    // Restores the painter even when `draw` throws.
    const CScopeExit restore([this] { FPainter.restore(); });
    draw(FPainter);
}

void CPainterContext::Transfer(const CTransfer& transfer)
{
    // A mirrored destination has negative extents, so it is normalized before the test.
    if (transfer.SourceRect.IsEmpty() || transfer.Dest.Normalized().IsEmpty() || GetClipBox().IsEmpty())
        return;
    Paint([&](QPainter&) {
        if (DrawsUprightPixels(FPainter))
            TransferInDevicePixels(transfer);
        else
            TransferAtFullResolution(transfer);
    });
}

/// The painter's own smoothing looks at four pixels only, which makes a reduced scan unreadable.
void CPainterContext::TransferInDevicePixels(const CTransfer& transfer)
{
    const QTransform toDevice = FPainter.combinedTransform(), fromDevice = toDevice.inverted();
    const CTransferSampler sampler(transfer, *this, toDevice);
    const TRect area =
        EnclosingRect(toDevice.mapRect(QRectF(GetClipBox().ToQRect()))).Intersected(sampler.GetDeviceBounds());
    FPainter.setRenderHints(QPainter::SmoothPixmapTransform | QPainter::Antialiasing, false);
    for (int top = area.Top; top < area.Bottom; top += RowsPerBand) {
        const TRect band{area.Left, top, area.Right, std::min(area.Bottom, top + RowsPerBand)};
        QImage image(band.Width(), band.Height(), QImage::Format_ARGB32);
        if (image.isNull())
            return;
        // A new QImage holds arbitrary bytes, and the sampler may skip rows that miss the source;
        // those must stay transparent.
        image.fill(0);
        sampler.Sample(band, [&](int y, const uint32_t* colors) {
            std::memcpy(image.scanLine(y - top), colors, band.Width() * sizeof *colors);
        });
        // The painter applies its transform again, so the band is first taken back to logical
        // units and lands on the very pixels it was sampled for.
        FPainter.drawImage(fromDevice.mapRect(QRectF(band.ToQRect())), image);
    }
}

/// Printers and PDF files get the source's own pixels, as one picture, so that no seams show.
void CPainterContext::TransferAtFullResolution(const CTransfer& transfer)
{
    const QRectF clip = GetClipBox().ToQRect();
    // Only what shows is copied: with source columns 0 to 1000 shown on 0 to 100, a clip of 0 to
    // 50 reads 0 to 500.
    const TRect visible = EnclosingRect(TransformBetween(transfer.Dest, transfer.SourceRect).mapRect(clip));
    const TRect area = visible.Intersected(transfer.SourceRect).Intersected(transfer.Source->GetBounds());
    if (area.IsEmpty())
        return;
    FPainter.setRenderHint(QPainter::LosslessImageRendering);
    FPainter.setRenderHint(QPainter::SmoothPixmapTransform, StretchMode == HALFTONE);
    // Put in front of the current transform, so that from here on the painter takes source
    // coordinates and `area` serves as the target as it is.
    FPainter.setWorldTransform(TransformBetween(transfer.SourceRect, transfer.Dest), true);
    FPainter.drawImage(QRectF(area.ToQRect()), CSourceReader(transfer, *this).ToImage(area));
}
