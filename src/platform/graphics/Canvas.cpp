/*
 * Passes drawing on to a device context and tells the owner about it. The drawing methods get the
 * context from `GetHandle`, which calls `OnChanging`, and finish with `Changed`; `StretchDraw`
 * leaves the first step to the graphic.
 */
#include "platform/graphics/Canvas.h"

#include "platform/graphics/Graphic.h"

TCanvas::TCanvas(QPainter& painter) : FContext(std::make_unique<CPainterContext>(painter)) {}

TCanvas::TCanvas(TBitmapHandle dib) : FContext(std::make_unique<CDibContext>(std::move(dib))) {}

CDeviceContext& TCanvas::GetHandle()
{
    if (OnChanging)
        OnChanging();
    // Read only after `OnChanging`, which may have selected another bitmap.
    return *FContext;
}

void TCanvas::Changed()
{
    if (OnChange)
        OnChange();
}

void TCanvas::SelectBitmap(TBitmapHandle dib)
{
    if (auto* context = dynamic_cast<CDibContext*>(FContext.get()))
        context->SelectBitmap(std::move(dib));
}

void TCanvas::FillRect(const TRect& rect)
{
    GetHandle().FillRect(rect, Brush);
    Changed();
}

void TCanvas::Draw(int x, int y, TGraphic& graphic)
{
    StretchDraw({x, y, x + graphic.GetWidth(), y + graphic.GetHeight()}, graphic);
}

void TCanvas::StretchDraw(const TRect& rect, TGraphic& graphic)
{
    if (graphic.GetEmpty())
        return;
    graphic.Draw(*this, rect);
    Changed();
}

void TCanvas::Paint(const std::function<void(QPainter&)>& draw)
{
    GetHandle().Paint(draw);
    Changed();
}

void TCanvas::SetPixel(int x, int y, TColor color)
{
    // A brush of its own, solid by default, so the canvas's `Brush` neither matters nor changes.
    GetHandle().FillRect({x, y, x + 1, y + 1}, {color});
    Changed();
}
