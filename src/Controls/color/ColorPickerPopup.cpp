/*
 * Draws the palette window of a colour picker and handles its input. `FHighlight` is what
 * everything shares: opening, arrow keys and mouse moves set it, painting shows it enlarged along
 * with its colour value, and `ApplyHighlight` turns it into a choice on the picker. Positions and
 * key steps come from `FLayout`, which has to be rebuilt by `UpdateLayout` whenever the picker's
 * options or square size change.
 */
#include "Controls/color/ColorPickerPopup.h"

#include "Controls/color/ColorPicker.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Keys.h"
#include "platform/ui/Widgets.h"

#include <QPainter>

namespace {

constexpr int HighlightEnlargement = 3;

QString HexText(TColor color)
{
    if (color == clNone)
        return "-- -- --";
    return QString::asprintf("%02X %02X %02X", GetRValue(color), GetGValue(color), GetBValue(color));
}

} // namespace

void DrawColorBox(QPainter& painter, const QRect& box, TColor color)
{
    painter.setPen(ToQColor(clWindowFrame));
    painter.setBrush(ToQColor(color));
    // An outline one pixel wide reaches one pixel beyond the rectangle's size, so the box is
    // shrunk to fill exactly the area given.
    painter.drawRect(box.adjusted(0, 0, -1, -1));
}

void DrawNoColorCross(QPainter& painter, const QRect& area)
{
    const QRectF cross = area;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ToQColor(clRed), 2));
    painter.drawLine(cross.topLeft(), cross.bottomRight());
    painter.drawLine(cross.bottomLeft(), cross.topRight());
    painter.restore();
}

TColorPickerPopup::TColorPickerPopup(TColorPicker* picker) : QWidget(picker, Qt::Popup), FPicker(picker)
{
    setObjectName("ColorPalette");
    // Lets the highlight follow the pointer with no button held down.
    setMouseTracking(true);
    UpdateLayout();
}

void TColorPickerPopup::UpdateLayout()
{
    FLayout = {FPicker->GetSquareSize(), FPicker->GetOptions().Contains(cpShowNoColor)};
    setFixedSize(FLayout.Size());
    update();
}

void TColorPickerPopup::UpdatePosition()
{
    move(DropDownPosition(FPicker, size()));
}

void TColorPickerPopup::SetHighlight(int place)
{
    FHighlight = place;
    update();
}

void TColorPickerPopup::DropDown()
{
    // A colour that is not among the swatches highlights the box for more colours.
    FHighlight = FLayout.ColorIndex(FPicker->GetColor());
    FNotEntered = true;
    // An earlier press on the picker may have left this attribute on.
    setAttribute(Qt::WA_NoMouseReplay, false);
    UpdatePosition();
    show();
}

// The test for "no colour" must come first, as that place is negative too. For the other negative
// places the picker's present colour is shown.
TColor TColorPickerPopup::HighlightedColor() const
{
    if (FHighlight == PaletteNoColor)
        return clNone;
    return FHighlight < 0 ? FPicker->GetColor() : PaletteColor(FHighlight);
}

// The palette closes before the choice is carried out, so it is gone when the colour dialog opens.
// Hiding leaves `FHighlight` as it was, so it can still be read afterwards.
void TColorPickerPopup::ApplyHighlight()
{
    hide();
    RunGuarded([this] {
        if (FHighlight == PaletteMoreColors)
            FPicker->ShowColorDialog();
        else if (FHighlight != PaletteNothing)
            FPicker->ChooseColor(HighlightedColor());
    });
}

void TColorPickerPopup::keyPressEvent(QKeyEvent* event)
{
    if (IsEnterKey(*event) || event->key() == Qt::Key_Space)
        ApplyHighlight();
    else if (event->key() == Qt::Key_Escape)
        hide();
    else
        SetHighlight(FLayout.Step(FHighlight, event->key()));
}

void TColorPickerPopup::mouseMoveEvent(QMouseEvent* event)
{
    if (rect().contains(event->pos()))
        FNotEntered = false;
    // Over a gap the last highlight stays, so a click there chooses that place.
    if (const int place = FLayout.HitTest(event->pos()); place != PaletteNothing)
        SetHighlight(place);
}

void TColorPickerPopup::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->pos())) {
        // Brings the highlight to the pressed place even if no move came before the press.
        mouseMoveEvent(event);
        return ApplyHighlight();
    }
    // A press on the picker only closes the palette; passed on, it would open it again.
    setAttribute(Qt::WA_NoMouseReplay,
                 FPicker->rect().contains(FPicker->mapFromGlobal(event->globalPosition().toPoint())));
    hide();
}

void TColorPickerPopup::mouseReleaseEvent(QMouseEvent* event)
{
    // Serves the gesture of pressing on the picker, dragging into the palette and letting go.
    // After a press inside, the palette is already hidden, and the visibility test keeps its
    // release from choosing a second time.
    if (event->button() == Qt::LeftButton && !FNotEntered && isVisible())
        ApplyHighlight();
}

void TColorPickerPopup::hideEvent(QHideEvent*)
{
    FPicker->update();
}

void TColorPickerPopup::DrawPlace(QPainter& painter, int place, int enlargement) const
{
    if (place == PaletteNothing || FLayout.RectOf(place).isEmpty())
        return;
    const QRect box = FLayout.RectOf(place).adjusted(-enlargement, -enlargement, enlargement, enlargement);
    DrawColorBox(painter, box, place >= 0 ? PaletteColor(place) : place == PaletteNoColor ? clWhite : clWindow);
    if (place == PaletteNoColor) {
        // The inset counts from the box's normal size, so in a square of 12 the cross grows from 6
        // to 8 when highlighted.
        const int inset = enlargement > 0 ? 2 : 3;
        DrawNoColorCross(painter, FLayout.RectOf(place).adjusted(inset, inset, -inset, -inset));
    } else if (place == PaletteMoreColors) {
        painter.setPen(ToQColor(clWindowText));
        for (const int offset : {-2, 0, 2})
            painter.drawPoint(box.center() + QPoint(offset, 1));
    }
}

void TColorPickerPopup::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(clWindow));
    QFont small("Sans Serif");
    small.setPixelSize(std::max(1, FLayout.FontHeight()));
    const QString hex = HexText(HighlightedColor());
    const int textWidth = QFontMetrics(small).horizontalAdvance(hex);
    // Narrows the font to fit: a text of 60 in a room of 38 gets 63 - 2 = 61 percent, the 2 being
    // slack for rounding.
    if (textWidth > FLayout.TextRect().width())
        small.setStretch(100 * FLayout.TextRect().width() / textWidth - 2);
    painter.setFont(small);
    painter.setPen(ToQColor(clWindowText));
    painter.drawText(FLayout.TextRect(), Qt::AlignCenter | Qt::TextDontClip, hex);

    DrawColorBox(painter, FLayout.PreviewRect(), HighlightedColor());
    for (int place = PaletteNoColor; place < PaletteSwatches; ++place)
        DrawPlace(painter, place, 0);
    // Drawn after the others, because the enlarged box overlaps its neighbours.
    DrawPlace(painter, FHighlight, HighlightEnlargement);
    DrawColorBox(painter, rect(), clNone);
}
