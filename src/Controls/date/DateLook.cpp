// The companions, colours and sizes of TDateExt.

#include "Controls/date/DateExt.h"

#include "Controls/date/DateCalendar.h"
#include "Controls/date/DateCompanions.h"
#include "platform/ui/FocusDispatcher.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Widgets.h"

#include <QPainter>
#include <QStyleOptionFrame>

// Places the check box and the drop-down button inside the edit, opens the calendar and paints the
// field while it has no focus. UpdateMargins does the layout and runs again on each resize and
// whenever the read-only or enabled state changes; it uses both companions, so they are created
// first. The calendar is created when first needed and hands its choice to ChooseDate. sizeHint
// measures a date in the current layout, so a new format or empty text calls for updateGeometry.
void TDateExt::CreateCompanions()
{
    FCheckBox = new TDateExtCheckBox(this);
    FButton = new TDateExtComboButton(this);
    UpdateMargins();
}

void TDateExt::UpdateMargins()
{
    constexpr int inset = 2;
    const QSize box = FCheckBox->sizeHint();
    const int buttonWidth = FButton->sizeHint().width();
    // Done before the box is hidden, as Qt would otherwise move the focus on to another widget.
    if (FCheckBox->hasFocus() && !CheckBoxIsShown())
        setFocus();
    FCheckBox->setGeometry(QRect(QPoint(inset + 1, (height() - box.height()) / 2), box));
    FCheckBox->setVisible(CheckBoxIsShown());
    FButton->setGeometry(width() - buttonWidth - 1, 1, buttonWidth, height() - 2);
    FButton->setVisible(!isReadOnly());
    const QMargins margins(CheckBoxIsShown() ? box.width() + inset : 0, 0, isReadOnly() ? 0 : buttonWidth, 0);
    if (margins != textMargins())
        setTextMargins(margins);
}

void TDateExt::UpdateColor()
{
    SetControlColor(this, GetColor());
}

QSize TDateExt::sizeHint() const
{
    const int textWidth = std::max(fontMetrics().horizontalAdvance(FLayout.Format({2000, 10, 20})),
                                   fontMetrics().horizontalAdvance(FEmptyText));
    // The same when read-only, so that a card does not shift when it becomes editable.
    const int companions = FButton->sizeHint().width() + (GetShowCheckbox() ? FCheckBox->sizeHint().width() + 2 : 0);
    return {textWidth + companions + 12, QLineEdit::sizeHint().height()};
}

bool TDateExt::GetDroppedDown() const
{
    return FCalendar && FCalendar->isVisible();
}

void TDateExt::SetDroppedDown(bool droppedDown)
{
    if (droppedDown == GetDroppedDown())
        return;
    // The calendar exists here, since without one the control counts as closed and the call has
    // already returned.
    if (!droppedDown)
        return FCalendar->hide();
    if (isReadOnly())
        return;
    if (!FCalendar) {
        FCalendar = new TDateExtCalendar(this);
        FCalendar->OnChoose = [this](TDateTime date) { ChooseDate(date); };
    }
    setFocus();
    SelectCell(decAll);
    // Opens at the stored date, even if the control is unchecked or its text unfinished.
    FCalendar->DropDown(FDate);
}

void TDateExt::changeEvent(QEvent* event)
{
    TCustomEdit::changeEvent(event);
    if (event->type() == QEvent::ReadOnlyChange || event->type() == QEvent::EnabledChange) {
        UpdateColor();
        UpdateMargins();
    }
}

void TDateExt::resizeEvent(QResizeEvent* event)
{
    TCustomEdit::resizeEvent(event);
    UpdateMargins();
}

void TDateExt::focusInEvent(QFocusEvent* event)
{
    const Qt::FocusReason reason = event->reason();
    // Entering by keyboard selects the whole text; after a click or setFocus an existing selection
    // is kept.
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)
        selectAll();
    else if (!hasSelectedText())
        SelectCell(decCurrent);
    TCustomEdit::focusInEvent(event);
}

void TDateExt::focusOutEvent(QFocusEvent* event)
{
    // The selection says which cell is current, so it outlives the focus; it only stops being painted.
    const int start = GetSelStart(), length = GetSelLength();
    TCustomEdit::focusOutEvent(event);
    setSelection(start, length);
}

void TDateExt::paintEvent(QPaintEvent* event)
{
    // The base class paints while the user edits; the drawing below shows neither caret nor
    // selection.
    if (hasFocus() || GetDroppedDown())
        return TCustomEdit::paintEvent(event);
    QPainter painter(this);
    QStyleOptionFrame frame;
    initStyleOption(&frame);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &frame, &painter, this);
    const QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &frame, this).marginsRemoved(textMargins());
    painter.setClipRect(area);
    painter.setPen(palette().color(QPalette::Text));
    // Starts as true when the handler is to be called, so a handler that leaves it alone
    // suppresses the plain text, and one that clears it gets the text drawn as well.
    bool handled = FOptions.Contains(deoOwnerDrawEdit) && OnDrawEdit && !IsEntered(this);
    if (handled)
        RunGuarded([&] { OnDrawEdit(painter, area, handled); });
    if (!handled)
        painter.drawText(area.adjusted(2, 1, 0, 0), Qt::AlignVCenter, text());
}
