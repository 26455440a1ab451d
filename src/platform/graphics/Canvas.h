#pragma once

#include "platform/graphics/DeviceContext.h"

class TGraphic;

/// What graphics draw on: a device context with a brush, which tells its owner before and after each drawing.
class TCanvas {
public:
    /// The painter stays the caller's and must be active.
    explicit TCanvas(QPainter& painter);
    explicit TCanvas(TBitmapHandle dib = nullptr);

    /// Counts as the start of a drawing.
    CDeviceContext& GetHandle();
    /// Does nothing on a painter's canvas.
    void SelectBitmap(TBitmapHandle dib);

    void FillRect(const TRect& rect);
    void Draw(int x, int y, TGraphic& graphic);
    void StretchDraw(const TRect& rect, TGraphic& graphic);
    /// Text and shapes. On a bitmap with a palette they take the nearest colours.
    void Paint(const std::function<void(QPainter&)>& draw);
    void SetPixel(int x, int y, TColor color);

    TBrush Brush;
    /// May raise to refuse the drawing, or select another bitmap for it.
    std::function<void()> OnChanging;
    std::function<void()> OnChange;

private:
    void Changed();

    std::unique_ptr<CDeviceContext> FContext;
};
