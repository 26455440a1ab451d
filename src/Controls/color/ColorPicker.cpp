/*
 * Implements a small button that shows one colour and lets the user choose another from a palette
 * or Qt's colour dialog. Mouse and keyboard lead to `SetDroppedDown`; the popup hands the choice
 * back through `ChooseColor` or `ShowColorDialog`, and it is `ChooseColor` that fires `OnChange`.
 * The popup reads the options and the square size from here, so a setter must store its value
 * before it calls `UpdateLayout`.
 */
#include "Controls/color/ColorPicker.h"

#include "Controls/color/ColorPickerPopup.h"
#include "Controls/common/StateText.h"
#include "platform/runtime/Numbers.h"
#include "platform/ui/Keys.h"

#include <QColorDialog>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <qdrawutil.h>

// The popup's constructor already asks this object for its square size and options, so
// `FSquareSize` and `FOptions` must stay declared before `FPopup`. As a child widget the popup is
// deleted by Qt.
TColorPicker::TColorPicker(QWidget* parent, const QString& name)
    : QWidget(parent), CControlEvents(this), FPopup(new TColorPickerPopup(this))
{
    setObjectName(name);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void TColorPicker::SetColor(TColor color)
{
    FColor = color;
    update();
}

void TColorPicker::ChooseColor(TColor color)
{
    SetColor(color);
    Notify(OnChange);
}

void TColorPicker::SetOptions(TColorPickerOptions options)
{
    FOptions = options;
    FPopup->UpdateLayout();
    update();
}

void TColorPicker::SetSquareSize(int size)
{
    FSquareSize = size;
    FPopup->UpdateLayout();
}

QString TColorPicker::GetIniStrings() const
{
    return "Color=" + QString::number(FColor);
}

// Restoring fires no `OnChange`, and text without a `Color` entry leaves the colour alone.
void TColorPicker::SetIniStrings(const QString& state)
{
    if (const auto value = StateValue(state, "Color"))
        SetColor(StrToInt(*value));
}

bool TColorPicker::GetDroppedDown() const
{
    return FPopup->isVisible();
}

void TColorPicker::SetDroppedDown(bool droppedDown)
{
    if (droppedDown == GetDroppedDown())
        return;
    if (!droppedDown)
        return FPopup->hide();
    setFocus();
    // Moving the focus can run other widgets' handlers, which may send it elsewhere; the palette
    // then stays closed.
    if (window()->focusWidget() == this)
        FPopup->DropDown();
    update();
}

void TColorPicker::ShowColorDialog()
{
    // "No colour" cannot be shown in the dialog, so it starts at white. Cancelling returns an
    // invalid colour, which changes nothing.
    const QColor chosen = QColorDialog::getColor(ToQColor(FColor == clNone ? clWhite : FColor), this);
    if (chosen.isValid())
        ChooseColor(FromQColor(chosen));
}

void TColorPicker::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && !FReadOnly)
        SetDroppedDown(!GetDroppedDown());
}

void TColorPicker::keyPressEvent(QKeyEvent* event)
{
    if (!FReadOnly && (event->key() == Qt::Key_Space || IsAltDown(*event)))
        SetDroppedDown(true);
    else
        QWidget::keyPressEvent(event);
}

void TColorPicker::moveEvent(QMoveEvent*)
{
    // The popup is a window of its own and does not move along with the picker.
    if (GetDroppedDown())
        FPopup->UpdatePosition();
}

void TColorPicker::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    const QBrush face = ToQColor(clBtnFace);
    // The panel is sunken while the palette is open, which is why opening and closing both ask for
    // a repaint.
    qDrawShadePanel(&painter, rect(), palette(), GetDroppedDown(), 1, &face);
    const QRect box = rect().adjusted(3, 3, -3, -3);
    DrawColorBox(painter, box, FColor == clNone ? clBtnFace : FColor);
    if (FColor == clNone && FOptions.Contains(cpShowNoColorAsUnknown)) {
        QFont mark("Sans Serif");
        // A pixel size must be above 0, even for a tiny button; at a height of 20 the mark is 12
        // high.
        mark.setPixelSize(std::max(1, height() - 8));
        painter.setFont(mark);
        painter.setPen(ToQColor(clGray));
        painter.drawText(box, Qt::AlignCenter, "?");
    } else if (FColor == clNone) {
        DrawNoColorCross(painter, rect().adjusted(7, 7, -7, -7));
    }
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(1, 1, -1, -1);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}
