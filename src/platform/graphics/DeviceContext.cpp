/*
 * Holds the rectangle fill that works on any context through Paint, and a whole-bitmap copy
 * through a temporary CDibContext.
 */
#include "platform/graphics/DeviceContext.h"

#include <QPainter>

void CDeviceContext::FillRect(const TRect& rect, const TBrush& brush)
{
    // Indexed by the brush style, so the order has to follow that enumeration.
    static constexpr Qt::BrushStyle patterns[] = {Qt::SolidPattern, Qt::NoBrush,         Qt::HorPattern,
                                                  Qt::VerPattern,   Qt::FDiagPattern,    Qt::BDiagPattern,
                                                  Qt::CrossPattern, Qt::DiagCrossPattern};
    if (brush.Style == bsClear)
        return;
    Paint([&](QPainter& painter) {
        const QRect area = rect.Normalized().ToQRect();
        // A hatched brush colours only its lines, so white is laid down first to show between
        // them.
        if (brush.Style != bsSolid)
            painter.fillRect(area, Qt::white);
        painter.fillRect(area, QBrush(ToQColor(brush.Color), patterns[brush.Style]));
    });
}

void BlitDib(const TBitmapHandle& target, TPoint to, const CDib& source)
{
    const TRect bounds = source.GetBounds();
    CDibContext(target).Transfer({.Dest = bounds.Moved(to.X, to.Y), .Source = &source, .SourceRect = bounds});
}
