/*
 * Finds the colour of each device pixel by going backwards: the pixel's centre is taken through
 * FToSource, and the source is read there. The constructor joins the transforms and decides
 * whether a reduced picture is averaged; Sample then picks one of three ways, which pass rows from
 * top to bottom to the handler. The row buffer is used again for the next row, so a handler must
 * copy what it wants to keep.
 */
#include "platform/graphics/TransferSampler.h"

#include "platform/graphics/XForm.h"

#include <cmath>

namespace {

/// A pixel centre on the border of two source pixels goes to the later one, whichever way rounding errors fall.
int SourcePixelAt(double position)
{
    // A centre computed as 2.9999999999 instead of 3 would otherwise fall to pixel 2 and leave an
    // uneven step in the picture.
    return FloorToCoordinate(position + 1e-6);
}

/// One axis of the way from device pixels back to the source pixels [Low, High).
struct CAxis {
    double Scale, Offset;
    int Low, High;

    /// -1 when the device pixel's centre lies outside the source.
    int Nearest(int pixel) const
    {
        // The half leads to the pixel's centre. With Scale 2 and Offset 0, device pixel 3 gives 2
        // · 3.5 = 7, source pixel 7.
        const int source = SourcePixelAt(Offset + Scale * (pixel + 0.5));
        return source >= Low && source < High ? source : -1;
    }
};

/// The stretch of an axis under one device pixel; the pixels [First, End) meet it.
struct CFootprint {
    int First = 0, End = 0;
    double From = 0, To = 0;

    CFootprint(const CAxis& axis, int pixel)
    {
        const int nearest = axis.Nearest(pixel);
        // First and End stay equal, so loops over this footprint do nothing.
        if (nearest < 0)
            return;
        const double centre = axis.Offset + axis.Scale * (pixel + 0.5), reach = std::abs(axis.Scale) / 2;
        // An axis that is not reduced takes its nearest pixel whole, so enlarging does not blur.
        // With Scale 2.5, device pixel 1 has its centre at 3.75 and a reach of 1.25, so it covers
        // 2.5 to 5: pixels 2, 3 and 4.
        From = reach > 0.5 ? std::max<double>(centre - reach, axis.Low) : nearest;
        To = reach > 0.5 ? std::min<double>(centre + reach, axis.High) : nearest + 1;
        First = From;
        End = std::ceil(To);
    }

    // The length of the overlap with one source pixel: for 2.5 to 5, pixel 2 weighs 0.5 and pixels
    // 3 and 4 weigh 1 each.
    float Weight(int source) const { return std::min<double>(To, source + 1) - std::max<double>(From, source); }
};

/// Colours weigh as much as they are opaque.
struct CColorSum {
    float Blue = 0, Green = 0, Red = 0, Alpha = 0, Weight = 0;

    void Add(TRGBQuad color, float weight)
    {
        // Keeps the hidden colour of transparent pixels out of the mean: opaque red and fully
        // transparent white in equal parts give pure red with alpha 128, not pink.
        const float share = weight * color.Reserved;
        Blue += share * color.Blue;
        Green += share * color.Green;
        Red += share * color.Red;
        Alpha += share;
        Weight += weight;
    }

    uint32_t Mean() const
    {
        // Also catches a sum to which nothing was added, whose Weight of 0 must not become a
        // divisor.
        if (Alpha <= 0)
            return 0;
        const auto level = [](float value) { return uint8_t(std::min(value + 0.5f, 255.f)); };
        return TRGBQuad{level(Blue / Alpha), level(Green / Alpha), level(Red / Alpha), level(Alpha / Weight)}.Value();
    }
};

/// The source columns that a run of device columns reads.
std::pair<int, int> ColumnsRead(const CAxis& axis, const TRect& deviceArea)
{
    // A mirrored axis has a negative Scale, so the ends are sorted below. A spare column on each
    // side allows for rounding: Scale 2 over device columns 10 to 20 reads 19 to 42, before the
    // clamp to the source.
    const double one = axis.Offset + axis.Scale * deviceArea.Left, other = axis.Offset + axis.Scale * deviceArea.Right;
    return {std::clamp(FloorToCoordinate(std::min(one, other)) - 1, axis.Low, axis.High),
            std::clamp(FloorToCoordinate(std::max(one, other)) + 2, axis.Low, axis.High)};
}

} // namespace

CTransferSampler::CTransferSampler(const CTransfer& transfer, const CDeviceContext& context, const QTransform& toDevice)
    : FReader(transfer, context), FAvailable(transfer.SourceRect.Intersected(transfer.Source->GetBounds()))
{
    // These cases must leave before the transforms are built: TransformBetween divides by the size
    // of its first rectangle, and a transform without an inverse has no way back to the source.
    if (FAvailable.IsEmpty() || transfer.Dest.Normalized().IsEmpty() || !toDevice.isInvertible())
        return;
    // QTransform applies the left factor first: device to logical units, then destination to
    // source.
    FToSource = toDevice.inverted() * TransformBetween(transfer.Dest, transfer.SourceRect);
    const QTransform forward = TransformBetween(transfer.SourceRect, transfer.Dest) * toDevice;
    FDeviceBounds = EnclosingRect(forward.mapRect(QRectF(FAvailable.ToQRect())));
    // A factor above 1 means that a device pixel covers more than one source pixel along that
    // axis; 1000 columns shown on 400 give 2.5. One reduced axis is enough.
    FAverages = context.StretchMode == HALFTONE && std::max(std::abs(FToSource.m11()), std::abs(FToSource.m22())) > 1;
}

void CTransferSampler::Sample(const TRect& deviceArea, const TRowHandler& handler) const
{
    if (deviceArea.IsEmpty())
        return;
    // Tested first, because the other two ways treat x and y as independent, which holds only
    // while m12 and m21 are 0.
    if (IsRotating(FToSource))
        SampleRotated(deviceArea, handler);
    else if (FAverages)
        SampleAveraged(deviceArea, handler);
    else
        SampleNearest(deviceArea, handler);
}

void CTransferSampler::SampleRotated(const TRect& deviceArea, const TRowHandler& handler) const
{
    std::vector<uint32_t> colors(deviceArea.Width());
    for (int y = deviceArea.Top; y < deviceArea.Bottom; ++y) {
        for (int x = deviceArea.Left; x < deviceArea.Right; ++x) {
            const QPointF centre = FToSource.map(QPointF(x + 0.5, y + 0.5));
            const TPoint source{SourcePixelAt(centre.x()), SourcePixelAt(centre.y())};
            // The buffer still holds the previous row, so the colour is cleared before the test.
            uint32_t& color = colors[x - deviceArea.Left] = 0;
            if (FAvailable.Contains(source))
                FReader.ReadRow(source.Y, source.X, source.X + 1, &color);
        }
        handler(y, colors.data());
    }
}

void CTransferSampler::SampleNearest(const TRect& deviceArea, const TRowHandler& handler) const
{
    const CAxis across{FToSource.m11(), FToSource.dx(), FAvailable.Left, FAvailable.Right};
    const CAxis down{FToSource.m22(), FToSource.dy(), FAvailable.Top, FAvailable.Bottom};
    const auto [left, right] = ColumnsRead(across, deviceArea);
    // The extra element stays transparent, for the device columns beside the source.
    std::vector<uint32_t> source(right - left + 1), colors(deviceArea.Width());
    std::vector<int> columns;
    for (int x = deviceArea.Left; x < deviceArea.Right; ++x) {
        const int column = across.Nearest(x);
        // Positions count from `left`, and a miss points at the extra element: with `left` 10 and
        // `right` 20 that is index 10, just past the ten columns read.
        columns.push_back((column < 0 ? right : column) - left);
    }

    int loadedRow = -1;
    for (int y = deviceArea.Top; y < deviceArea.Bottom; ++y) {
        const int row = down.Nearest(y);
        // The handler is not called for a row beside the source, so the caller's target must be
        // transparent beforehand.
        if (row < 0)
            continue;
        // When enlarging, neighbouring device rows often share a source row; at four times the
        // size each is read once for four rows.
        if (std::exchange(loadedRow, row) != row) {
            FReader.ReadRow(row, left, right, source.data());
            for (size_t i = 0; i < columns.size(); ++i)
                colors[i] = source[columns[i]];
        }
        handler(y, colors.data());
    }
}

void CTransferSampler::SampleAveraged(const TRect& deviceArea, const TRowHandler& handler) const
{
    const CAxis across{FToSource.m11(), FToSource.dx(), FAvailable.Left, FAvailable.Right};
    const CAxis down{FToSource.m22(), FToSource.dy(), FAvailable.Top, FAvailable.Bottom};
    const auto [left, right] = ColumnsRead(across, deviceArea);
    std::vector<uint32_t> source(right - left), colors(deviceArea.Width());
    std::vector<CFootprint> columns;
    for (int x = deviceArea.Left; x < deviceArea.Right; ++x)
        columns.emplace_back(across, x);

    std::vector<CColorSum> sums;
    for (int y = deviceArea.Top; y < deviceArea.Bottom; ++y) {
        // For a row beside the source this is empty, and the handler gets a transparent row,
        // unlike in SampleNearest.
        const CFootprint rows(down, y);
        sums.assign(columns.size(), {});
        for (int row = rows.First; row < rows.End; ++row) {
            // A source row that straddles two device rows is read for both, with a part of its
            // weight in each.
            FReader.ReadRow(row, left, right, source.data());
            const float rowWeight = rows.Weight(row);
            for (size_t i = 0; i < columns.size(); ++i)
                for (int x = columns[i].First; x < columns[i].End; ++x)
                    sums[i].Add(TRGBQuad::FromValue(source[x - left]), rowWeight * columns[i].Weight(x));
        }
        for (size_t i = 0; i < sums.size(); ++i)
            colors[i] = sums[i].Mean();
        handler(y, colors.data());
    }
}
