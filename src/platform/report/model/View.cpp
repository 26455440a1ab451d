/*
 * Places printed objects on a canvas and draws their background, frame and contents. `BeginDraw`
 * comes first in each drawing: it stores the canvas, the scales, the exact origin and the rounded
 * pixel rectangle that the other drawing helpers use. Background and frame work in whole device
 * pixels, while `PaintInUnits` gives its callback a painter that counts in report units. The
 * property tables here connect the same members to templates and scripts.
 */
#include "platform/report/model/View.h"

#include "platform/graphics/Canvas.h"
#include "platform/report/Report.h"

namespace {

// A member's place in its list is its ordinal, which is cast straight to the enumeration. The
// names must therefore keep the order of the enumerators, and a new one belongs at the same place
// in both.
const CEnumType AlignType{"TfrxAlign", {"baNone", "baLeft", "baRight", "baCenter", "baWidth", "baBottom", "baClient"}};
const CEnumType StretchModeType{"TfrxStretchMode", {"smDontStretch", "smActualHeight", "smMaxHeight"}};
const CEnumType FrameTypeType{"TfrxFrameType", {"ftLeft", "ftRight", "ftTop", "ftBottom"}};
const CEnumType FrameStyleType{"TfrxFrameStyle",
                               {"fsSolid", "fsDash", "fsDot", "fsDashDot", "fsDashDotDot", "fsDouble"}};
const CEnumType BrushStyleType{
    "TBrushStyle",
    {"bsSolid", "bsClear", "bsHorizontal", "bsVertical", "bsFDiagonal", "bsBDiagonal", "bsCross", "bsDiagCross"}};

int ToPixel(double position)
{
    // Converting a double outside the range of int is undefined, so the position is held to a
    // range that fits before it is rounded.
    return qRound(std::clamp(position, -1e9, 1e9));
}

} // namespace

void DrawSides(QPainter& painter, const QRectF& box, Qt::Edges sides)
{
    const std::pair<Qt::Edge, QLineF> lines[] = {{Qt::LeftEdge, {box.topLeft(), box.bottomLeft()}},
                                                 {Qt::RightEdge, {box.topRight(), box.bottomRight()}},
                                                 {Qt::TopEdge, {box.topLeft(), box.topRight()}},
                                                 {Qt::BottomEdge, {box.bottomLeft(), box.bottomRight()}}};
    for (const auto& [side, line] : lines)
        if (sides.testFlag(side))
            painter.drawLine(line);
}

Qt::Edges TfrxFrame::GetEdges() const
{
    Qt::Edges edges;
    edges.setFlag(Qt::LeftEdge, Typ.Contains(ftLeft)).setFlag(Qt::RightEdge, Typ.Contains(ftRight));
    return edges.setFlag(Qt::TopEdge, Typ.Contains(ftTop)).setFlag(Qt::BottomEdge, Typ.Contains(ftBottom));
}

QPen TfrxFrame::GetPen(double scale) const
{
    // Indexed by `TfrxFrameStyle`; the last entry, for `fsDouble`, is solid because the second
    // line is drawn separately by `DrawFrame`.
    static constexpr Qt::PenStyle Styles[] = {Qt::SolidLine,   Qt::DashLine,       Qt::DotLine,
                                              Qt::DashDotLine, Qt::DashDotDotLine, Qt::SolidLine};
    // A line never gets thinner than one pixel: a width of 1 at scale 0.5 still gives a pen of 1.
    return {ToQColor(Color), std::max(Width * scale, 1.0), Styles[Style]};
}

const TfrxClass& TfrxView::Class()
{
    static const TfrxClass info{"TfrxView",
                                &TfrxComponent::Class(),
                                {
                                    Published("Left", &TfrxView::Left),
                                    Published("Top", &TfrxView::Top),
                                    Published("Width", &TfrxView::Width),
                                    Published("Height", &TfrxView::Height),
                                    Published("Align", &TfrxView::Align, &AlignType),
                                    Published("StretchMode", &TfrxView::StretchMode, &StretchModeType),
                                    AsColor(Published("Color", &TfrxView::Color)),
                                    Published("BrushStyle", &TfrxView::BrushStyle, &BrushStyleType),
                                    Published("Frame.Typ", &TfrxView::Frame, &TfrxFrame::Typ, &FrameTypeType),
                                    Published("Frame.Style", &TfrxView::Frame, &TfrxFrame::Style, &FrameStyleType),
                                    AsColor(Published("Frame.Color", &TfrxView::Frame, &TfrxFrame::Color)),
                                    Published("Frame.Width", &TfrxView::Frame, &TfrxFrame::Width),
                                    NotStored(Published("DataSetName", &TfrxView::DataSetName)),
                                    NotStored(Published("DataField", &TfrxView::DataField)),
                                }};
    return info;
}

void TfrxView::SetBounds(const QRectF& bounds)
{
    bounds.getRect(&Left, &Top, &Width, &Height);
}

TField& TfrxView::GetField(TfrxReport& report) const
{
    return report.GetField(DataSetName, DataField);
}

void TfrxView::BeginDraw(TCanvas& canvas, double scaleX, double scaleY, double offsetX, double offsetY)
{
    FCanvas = &canvas;
    FScaleX = scaleX;
    FScaleY = scaleY;
    FOrigin = {Left * scaleX + offsetX, Top * scaleY + offsetY};
    // Each edge is rounded from its own position, not from a rounded width, so objects that touch
    // on the page also touch in pixels. At scale 1 with no offset, a left of 10.4 and a width of
    // 10.2 give the edges 10 and 21; a neighbour starting at 20.6 begins at 21 too.
    FRect = {ToPixel(FOrigin.x()), ToPixel(FOrigin.y()), ToPixel((Left + Width) * scaleX + offsetX),
             ToPixel((Top + Height) * scaleY + offsetY)};
}

void TfrxView::DrawBackground()
{
    if (Color == clNone || BrushStyle == bsClear)
        return;
    // Indexed by `BrushStyle`, in the same order as the names in `BrushStyleType`.
    static constexpr Qt::BrushStyle Styles[] = {Qt::SolidPattern, Qt::NoBrush,         Qt::HorPattern,
                                                Qt::VerPattern,   Qt::FDiagPattern,    Qt::BDiagPattern,
                                                Qt::CrossPattern, Qt::DiagCrossPattern};
    FCanvas->Paint(
        [&](QPainter& painter) { painter.fillRect(FRect.ToQRect(), QBrush(ToQColor(Color), Styles[BrushStyle])); });
}

void TfrxView::DrawFrame()
{
    if (Frame.Typ.Empty())
        return;
    FCanvas->Paint([&](QPainter& painter) {
        // The horizontal scale alone sets the thickness, for horizontal and vertical sides alike.
        painter.setPen(Frame.GetPen(FScaleX));
        const QRectF box = FRect.ToQRect();
        DrawSides(painter, box, Frame.GetEdges());
        // The inner lines lie two pen widths further in, which leaves one pen width clear between
        // the strokes. With a pen of 2 pixels the inset is 4 and the clear space 2. Just the sides
        // in `Typ` are doubled.
        if (const double gap = 2 * painter.pen().widthF(); Frame.Style == fsDouble)
            DrawSides(painter, box.adjusted(gap, gap, -gap, -gap), Frame.GetEdges());
    });
}

void TfrxView::PaintInUnits(const std::function<void(QPainter&)>& paint)
{
    FCanvas->Paint([&](QPainter& painter) {
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        // The origin is already in pixels, so the translation must come before the scaling; in the
        // other order it would be scaled again. With the origin at (30, 40) and a scale of 2, the
        // point (5, 5) lands on (40, 50). The origin is unrounded, so contents can lie a fraction
        // of a pixel off `FRect`.
        painter.translate(FOrigin);
        painter.scale(FScaleX, FScaleY);
        paint(painter);
    });
}

const TfrxClass& TfrxLineView::Class()
{
    static const TfrxClass info = ClassOf<TfrxLineView>("TfrxLineView", TfrxView::Class());
    return info;
}

std::unique_ptr<TfrxView> TfrxLineView::SplitOff(double, bool)
{
    // The room does not matter to a vertical line: both pieces are the same line, and neither has
    // its bounds changed here. Other lines cannot be cut, which null tells the caller.
    return Width == 0 ? CloneOf(*this) : nullptr;
}

void TfrxLineView::Draw(TCanvas& canvas, double scaleX, double scaleY, double offsetX, double offsetY)
{
    BeginDraw(canvas, scaleX, scaleY, offsetX, offsetY);
    canvas.Paint([&](QPainter& painter) {
        painter.setPen(Frame.GetPen(scaleX));
        // The corners of `FRect` are the line's ends, so a diagonal runs from top left to bottom
        // right.
        painter.drawLine(FRect.Left, FRect.Top, FRect.Right, FRect.Bottom);
    });
}
