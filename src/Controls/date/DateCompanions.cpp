/*
 * Implements the check box and the drop-down button that sit inside a date edit. Neither decides
 * on its own: the box asks the edit to change through SetChecked(), and the button opens the
 * calendar through SetDroppedDown(). Keys that the box has no use for go on to the edit.
 */
#include "Controls/date/DateCompanions.h"

#include "Controls/date/DateExt.h"
#include "platform/ui/Guard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

// clang-format off
const char* const CalendarSheet[] = {
    "11 11 4 1",
    "f c #646264",
    "b c #0482FC",
    "w c #FCFEFC",
    "g c #848284",
    "fffffffffff",
    "fbbbbbbbbbf",
    "fbbbbbbbbbf",
    "fwwwwwwwwwf",
    "fwggwggwgwf",
    "fwggwggwgwf",
    "fwwwwwwwwwf",
    "fwggwggwgwf",
    "fwggwggwgwf",
    "fwwwwwwwwwf",
    "fffffffffff",
};
// clang-format on

} // namespace

TDateExtCheckBox::TDateExtCheckBox(TDateExt* edit) : QCheckBox(edit), FEdit(edit)
{
    setObjectName("DateCheckBox");
    setChecked(true);
    setFocusPolicy(Qt::ClickFocus);
    setCursor(Qt::ArrowCursor);
}

QSize TDateExtCheckBox::sizeHint() const
{
    // The extra 2 pixels are the margin of 1 on each side that paintEvent() leaves round the
    // indicator; the focus colour shows there.
    return {style()->pixelMetric(QStyle::PM_IndicatorWidth) + 2, style()->pixelMetric(QStyle::PM_IndicatorHeight) + 2};
}

// Replaces the button's own toggling. Checking is always allowed, unchecking only where the edit
// accepts an empty date.
void TDateExtCheckBox::nextCheckState()
{
    if (!isChecked() || FEdit->GetOptions().Contains(deoAllowEmptyDate))
        RunGuarded([this] { FEdit->SetChecked(!isChecked()); });
}

bool TDateExtCheckBox::HandleKey(QKeyEvent& key)
{
    switch (key.key()) {
    case Qt::Key_Space:
        // QCheckBox gets the space bar and toggles, which ends in nextCheckState().
        return false;
    case Qt::Key_Left:
    case Qt::Key_Right:
        FEdit->setFocus();
        // Left enters the date from its far end and Right from its near end, so the arrows go
        // round through the box.
        FEdit->SelectCell(FEdit->GetLayout().GetCell(key.key() == Qt::Key_Left ? dcrLast : dcrFirst));
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // The box is no stop of its own: the edit's neighbours come next.
        FEdit->setFocus();
        QApplication::sendEvent(FEdit, &key);
        // The edit has had this key; left ignored, it would travel to the parent, which is the
        // edit, a second time.
        key.accept();
        return true;
    default:
        // Both halves are needed: true keeps QCheckBox from seeing the key, and the ignored flag
        // makes Qt offer it to the parent.
        key.ignore(); // on to the edit
        return true;
    }
}

bool TDateExtCheckBox::event(QEvent* event)
{
    bool handled = false;
    RunGuarded([&] {
        if (event->type() == QEvent::KeyPress)
            handled = HandleKey(static_cast<QKeyEvent&>(*event));
        else if (event->type() == QEvent::FocusIn)
            FEdit->CompleteText();
    });
    return handled || QCheckBox::event(event);
}

void TDateExtCheckBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    if (hasFocus())
        painter.fillRect(rect(), ToQColor(clHighlight));
    QStyleOptionButton glyph;
    initStyleOption(&glyph);
    glyph.rect = rect().adjusted(1, 1, -1, -1);
    glyph.state &= ~QStyle::State_HasFocus;
    painter.drawPrimitive(QStyle::PE_IndicatorCheckBox, glyph);
}

TDateExtComboButton::TDateExtComboButton(TDateExt* edit) : QWidget(edit), FEdit(edit)
{
    setObjectName("DateButton");
    setCursor(Qt::ArrowCursor);
}

void TDateExtComboButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    FEdit->setFocus();
    // The field that loses the focus may take it back; the calendar then stays closed.
    if (window()->focusWidget() == FEdit)
        RunGuarded([this] { FEdit->SetDroppedDown(true); });
}

void TDateExtComboButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton face;
    face.initFrom(this);
    face.state |= FEdit->GetDroppedDown() ? QStyle::State_Sunken : QStyle::State_Raised;
    painter.drawPrimitive(QStyle::PE_PanelButtonTool, face);
    if (FEdit->GetOptions().Contains(deoButtonWithImage))
        return painter.drawItemPixmap(rect(), Qt::AlignCenter, QPixmap(CalendarSheet));
    // In an 18 by 18 button the centre is (8, 8), so the arrow covers pixels 4 to 13 and leaves 4
    // free on each side.
    face.rect = QRect(rect().center() - QPoint(4, 4), QSize(10, 10));
    painter.drawPrimitive(QStyle::PE_IndicatorArrowDown, face);
}
