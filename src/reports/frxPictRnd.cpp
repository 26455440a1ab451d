/*
 * Draws a report picture inside a rounded rectangle, over a plain background or a gradient, with
 * its own rules for stretching and transparency. `Draw` leads: it sets the clip, paints the
 * ground, prepares the picture's transparency, places the picture by `GetPictureRect` and adds the
 * frames last, outside the clip. The methods share `FRect` and the scales, which `BeginDraw` has
 * to set before any of them is used. Colours equal to `clNone` count as not given and are derived
 * from the other colour.
 */
#include "reports/frxPictRnd.h"

#include "Common/localization/Localization.h"
#include "imaging/formats/tiff/kuvTIFF.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/report/ObjectList.h"

#include <QPainterPath>

const CEnumType StretchMethodType{
    "TfrxPictStretchMethod",
    {"fpsmNoKeepAspect", "fpsmKeepAspectShowAll", "fpsmKeepAspectFillAll", "fpsmFixedResolution"}};
const CEnumType GradientKindType{
    "TfrxGradientKind",
    {"gkNone", "gkHorizontal", "gkVertical", "gkElliptic", "gkRectangle", "gkVertCenter", "gkHorizCenter"}};

namespace {

constexpr auto XResolutionTag = EkuvTIFFTagId(282), ResolutionUnitTag = EkuvTIFFTagId(296);
constexpr int GradientSteps = 256;

/// To the nearest, halves to even.
int Round(double value)
{
    // The clamp comes first because converting a double outside the range of `int` is undefined.
    // 2.5 gives 2 and 3.5 gives 4.
    return int(std::nearbyint(std::clamp(value, -1e9, 1e9)));
}

QColor ColorOf(TColor color)
{
    return ToQColor(ColorToRGB(color));
}

TColor Inverse(TColor color)
{
    // Flips all three channels: 0x0000FF becomes 0xFFFF00. System colours are resolved to RGB
    // first, as flipping their codes would mean nothing.
    return ColorToRGB(color) ^ 0xFFFFFF;
}

/// Step `i` of 256 from `start` to `end`, each channel cut toward zero.
QColor GradientStep(TColor start, TColor end, int i)
{
    const auto channel = [&](int shift) {
        const int from = int(start >> shift & 0xFF), to = int(end >> shift & 0xFF);
        // From 0 to 200, step 128 gives 200 * 128 / 255, cut to 100. Dividing by 255 makes steps 0
        // and 255 hit the two colours exactly.
        return from + (to - from) * i / (GradientSteps - 1);
    };
    return QColor(channel(0), channel(8), channel(16));
}

} // namespace

const TfrxClass& TfrxPictRndView::Class()
{
    // Computed from the loaded picture at each request, hence listed below as not stored.
    const auto pictureResolution = [](const TfrxComponent& view) -> Variant {
        return static_cast<const TfrxPictRndView&>(view).GetPictureResolution();
    };
    static const TfrxClass info =
        ClassOf<TfrxPictRndView>("TfrxPictRndView", TfrxPictureView::Class(),
                                 {
                                     Published("StretchMethod", &TfrxPictRndView::StretchMethod, &StretchMethodType),
                                     Published("Resolution", &TfrxPictRndView::Resolution),
                                     Published("RoundRadius", &TfrxPictRndView::RoundRadius),
                                     Published("DrawRndFrame", &TfrxPictRndView::DrawRndFrame),
                                     Published("GradientKind", &TfrxPictRndView::GradientKind, &GradientKindType),
                                     AsColor(Published("ColorTo", &TfrxPictRndView::ColorTo)),
                                     Published("TransparentColorIndex", &TfrxPictRndView::TransparentColorIndex),
                                     NotStored({"PictureResolution", CProperty::Integer, pictureResolution}),
                                 });
    return info;
}

TfrxPictRndView::TfrxPictRndView()
{
    Color = clNone;
}

QString TfrxPictRndView::GetDescription() const
{
    return Localize("Об'єкт ") + "\"" + Localize("Малюнок зі скругленими кутами") + "\"";
}

int TfrxPictRndView::GetPictureResolution() const
{
    // The cast gives null for no graphic as well as for another format, and each lookup below
    // passes the null on, so all these cases answer 0.
    auto* tiff = dynamic_cast<TkuvTIFF*>(GetGraphic());
    const TkuvTIFFTags* tags = tiff ? tiff->GetPageTags() : nullptr;
    const TkuvTIFFTag* x = tags ? tags->FindByTagId(XResolutionTag) : nullptr;
    if (!x || x->GetType() != tdtRational)
        return 0;
    const double perUnit = x->GetAsDouble();
    const uint32_t unit = tags->GetNumber(ResolutionUnitTag, 2);
    // In TIFF, 2 stands for the inch and 3 for the centimetre; with any other unit the figure is
    // no real resolution.
    if (unit != 2 && unit != 3)
        return 0;
    // 100 pixels per centimetre become 254 per inch. The clamp keeps the conversion to `int` in
    // range.
    return int(std::clamp(unit == 3 ? perUnit * 2.54 : perUnit, 0.0, 1e9));
}

TRect TfrxPictRndView::GetPictureRect() const
{
    const TGraphic* graphic = GetGraphic();
    if (!graphic)
        return {};
    const QSizeF picture(graphic->GetWidth(), graphic->GetHeight());
    QSizeF size(FRect.Width(), FRect.Height());
    // Unstretched, one picture pixel takes one report unit, whatever the size of the view.
    if (!Stretched) {
        size = {picture.width() * FScaleX, picture.height() * FScaleY};
    } else {
        TfrxPictStretchMethod method = StretchMethod;
        int resolution = Resolution;
        // The view's own resolution wins, then the one in the file; without either, the picture is
        // fitted whole instead, which also keeps zero out of the division.
        if (method == fpsmFixedResolution && resolution <= 0)
            resolution = GetPictureResolution();
        if (method == fpsmFixedResolution && resolution <= 0)
            method = fpsmKeepAspectShowAll;
        // The device has `UnitsPerInch * scale` pixels to the inch, on the screen as on paper.
        if (method == fpsmFixedResolution) {
            // If `UnitsPerInch` is 96 and the scale 1, a picture 600 pixels wide at 300 per inch
            // becomes 192 wide.
            size = {picture.width() * UnitsPerInch * FScaleX / resolution,
                    picture.height() * UnitsPerInch * FScaleY / resolution};
        } else if (method != fpsmNoKeepAspect && picture.width() > 0 && picture.height() > 0) {
            // For a view of 200 by 100 and a square picture of 100, kx is 2 and ky is 1. Showing
            // all takes 1 and gives 100 by 100; filling all takes 2 and gives 200 by 200, of which
            // `Draw` clips what lies outside.
            const double kx = size.width() / picture.width(), ky = size.height() / picture.height();
            const double factor = method == fpsmKeepAspectShowAll ? std::min(kx, ky) : std::max(kx, ky);
            // An exact comparison is enough, since the factor is a copy of one of the two. The
            // side that set it already fits, so only the other changes.
            if (factor == kx)
                size.setHeight(picture.height() * factor);
            else
                size.setWidth(picture.width() * factor);
        }
    }
    const QSize rounded(Round(size.width()), Round(size.height()));
    QPoint corner(FRect.Left, FRect.Top);
    // A picture larger than the view gets a negative offset: 200 in 100 starts 50 to the left, so
    // its middle stays visible.
    if (Center)
        corner += QPoint(int((FRect.Width() - rounded.width()) / 2.0), int((FRect.Height() - rounded.height()) / 2.0));
    return TRect::FromQRect({corner, rounded});
}

void TfrxPictRndView::PrepareTransparency(TGraphic& graphic) const
{
    if (auto* own = dynamic_cast<TkuvGraphic*>(&graphic)) {
        // `Draw` calls this only with an index of 0 or more, so the lookups below need only an
        // upper bound.
        own->SetTransparentColorIndex(TransparentColorIndex);
        // The override of an entry is that of its place in the palette: the visible one is the other of the two.
        if (own->GetPixelFormat() == pf1bit && ColorTo != clNone && TransparentColorIndex <= 1)
            own->SetGrayscaleOverride(1 - TransparentColorIndex, ColorTo);
    } else if (auto* bitmap = dynamic_cast<TBitmap*>(&graphic)) {
        const TPixelFormat format = bitmap->GetPixelFormat();
        const bool paletted = format == pf1bit || format == pf4bit || format == pf8bit;
        const CDib* dib = bitmap->GetHandle().get();
        // In a paletted bitmap the number picks a palette entry, if there is one; otherwise the
        // number itself is taken as the colour.
        bitmap->SetTransparentColor(paletted && dib && TransparentColorIndex < int(dib->GetColors().size())
                                        ? TColor(dib->GetColors()[TransparentColorIndex].ToColor())
                                        : TColor(TransparentColorIndex));
    }
}

void TfrxPictRndView::DrawGradient(TCanvas& canvas, int left, int top, int right, int bottom, int cornerWidth,
                                   int cornerHeight) const
{
    // A missing colour becomes the inverse of the other one: with only red given as `ColorTo`, the
    // gradient starts at cyan. With neither it runs from black to white.
    const TColor start = Color != clNone ? ColorToRGB(Color) : ColorTo != clNone ? Inverse(ColorTo) : clBlack;
    const TColor end = ColorTo != clNone ? ColorToRGB(ColorTo) : Inverse(start);
    // Right and bottom are exclusive here, which is why `Draw` adds 1 to the rectangle's edges.
    const int width = right - left, height = bottom - top;
    canvas.Paint([&](QPainter& painter) {
        painter.setPen(Qt::NoPen);
        const auto fill = [&](const QRect& box, int step) { painter.fillRect(box, GradientStep(start, end, step)); };
        for (int i = 0; i < GradientSteps; ++i) {
            const QColor color = GradientStep(start, end, i);
            switch (GradientKind) {
            case gkHorizontal:
                // Each band ends where the next begins, so rounding leaves no gaps. At width 100,
                // step 2 covers one pixel, from 200 / 256 = 0 to 300 / 256 = 1, while step 0 is
                // empty and paints nothing. The -1 is there because a `QRect` made from two points
                // includes both.
                fill(QRect(QPoint(left + i * width / 256, top), QPoint(left + (i + 1) * width / 256 - 1, bottom - 1)),
                     i);
                break;
            case gkVertical:
                fill(QRect(QPoint(left, top + i * height / 256), QPoint(right - 1, top + (i + 1) * height / 256 - 1)),
                     i);
                break;
            case gkElliptic: {
                // The first ellipse is about the square root of 2 larger than the rectangle,
                // roughly the one through its corners, so that the start colour reaches into them.
                // Later ones shrink towards the middle and are painted over it, so the order of
                // the steps matters.
                const int grownLeft = int(left - 0.20715 * width), grownTop = int(top - 0.20715 * height);
                const int grownWidth = int(width + 0.4143 * width), grownHeight = int(height + 0.4143 * height);
                const int dx = i * grownWidth / 512, dy = i * grownHeight / 512;
                painter.setBrush(color);
                painter.drawEllipse(QRect(grownLeft + dx, grownTop + dy, grownWidth - 2 * dx, grownHeight - 2 * dy));
                break;
            }
            case gkRectangle: {
                // Each step moves in by 1/512 of the size on every side, so 256 steps close in on
                // the centre and the end colour comes out on top.
                const int dx = i * width / 512, dy = i * height / 512;
                painter.setBrush(color);
                painter.drawRoundedRect(QRect(left + dx, top + dy, width - 2 * dx, height - 2 * dy), cornerWidth / 2.0,
                                        cornerHeight / 2.0);
                break;
            }
            case gkVertCenter:
            case gkHorizCenter: {
                const bool across = GradientKind == gkHorizCenter;
                const int length = across ? width : height;
                // Bands come in mirrored pairs from both edges. At length 512, step 0 paints 0 to
                // 1 and 511 to 512; step 255 paints 255 to 257 by itself and so closes the middle
                // whatever the rounding.
                const int from = i * length / 512,
                          to = i == GradientSteps - 1 ? length - 255 * length / 512 : (i + 1) * length / 512;
                // The last step fills the middle in the colour of the one before it.
                const QColor shown = GradientStep(start, end, std::min(i, GradientSteps - 2));
                const auto band = [&](int a, int b) {
                    painter.fillRect(across ? QRect(QPoint(left + a, top), QPoint(left + b - 1, bottom - 1))
                                            : QRect(QPoint(left, top + a), QPoint(right - 1, top + b - 1)),
                                     shown);
                };
                band(from, to);
                if (i < GradientSteps - 1)
                    band(length - to, length - from);
                break;
            }
            case gkNone:
                return;
            }
        }
    });
}

void TfrxPictRndView::DrawRoundFrame(TCanvas& canvas, QSizeF corner) const
{
    canvas.Paint([&](QPainter& painter) {
        // Indexed by `Frame.Style`, so the order must follow that enumeration; the last entry, for
        // the double line, is drawn as a single solid one.
        static constexpr Qt::PenStyle Styles[] = {Qt::SolidLine,   Qt::DashLine,       Qt::DotLine,
                                                  Qt::DashDotLine, Qt::DashDotDotLine, Qt::SolidLine};
        const bool solid = Frame.Style == fsSolid || Frame.Style == fsDouble;
        // Only solid lines take the frame's width, at least one pixel; broken ones are always 1
        // wide.
        QPen pen(ColorOf(Frame.Color), solid ? std::max(Round(FScaleX * Frame.Width), 1) : 1, Styles[Frame.Style]);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.drawRoundedRect(QRectF(FRect.Left, FRect.Top, FRect.Width(), FRect.Height()), corner.width() / 2,
                                corner.height() / 2);
    });
}

void TfrxPictRndView::Draw(TCanvas& canvas, double scaleX, double scaleY, double offsetX, double offsetY)
{
    // Sets `FRect` for this scale and offset, which the clip shape below is built from.
    BeginDraw(canvas, scaleX, scaleY, offsetX, offsetY);
    // These are the diameters of the corner arcs, so the path and the frame halve them again. Both
    // use the same figures, which keeps the frame on the edge of the clip.
    const QSizeF corner(Round(scaleX * 2 * RoundRadius), Round(scaleY * 2 * RoundRadius));
    canvas.Paint([&](QPainter& painter) {
        const QRectF area(FRect.Left, FRect.Top, FRect.Width() + 1, FRect.Height() + 1);
        QPainterPath shape;
        if (RoundRadius == 0)
            shape.addRect(QRectF(FRect.ToQRect()));
        else
            shape.addRoundedRect(area, corner.width() / 2, corner.height() / 2);
        // A clip that the caller has set is narrowed, not replaced, so the view cannot paint
        // outside it.
        painter.setClipPath(shape, painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);

        TCanvas clipped(painter);
        // `DrawBackground` takes no canvas, so the view has to be pointed at the clipped one
        // first.
        BeginDraw(clipped, scaleX, scaleY, offsetX, offsetY);
        if (GradientKind != gkNone)
            DrawGradient(clipped, FRect.Left, FRect.Top, FRect.Right + 1, FRect.Bottom + 1, int(corner.width()),
                         int(corner.height()));
        else
            DrawBackground();
        if (TGraphic* graphic = GetGraphic()) {
            // A negative index means none was chosen, and the graphic keeps the transparent colour
            // it has.
            if (TransparentColorIndex >= 0)
                PrepareTransparency(*graphic);
            graphic->SetTransparent(Transparent);
            DrawGraphic(clipped, GetPictureRect());
        }
    });
    // Back to the caller's canvas: `clipped` is gone by now, and the frames must not be cut by the
    // rounded shape.
    BeginDraw(canvas, scaleX, scaleY, offsetX, offsetY);
    DrawFrame();
    if (DrawRndFrame)
        DrawRoundFrame(canvas, corner);
}

TfrxPictRndObject::TfrxPictRndObject()
{
    // Making one of these objects is enough for the engine to know the view's class, also without
    // `RegisterReportPictures`.
    RegisterReportClass(TfrxPictRndView::Class());
}
