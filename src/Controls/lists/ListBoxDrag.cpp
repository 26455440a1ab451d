/*
 * Turns mouse events on a list's viewport into a drag of the current item. A press is only
 * remembered; enough movement starts the drag, each further move updates the drop index, line and
 * scroll timer, and the release ends it and calls OnDrop. The ListBoxDrag methods share FDragging
 * and FDropIndex and must run in the order start, over, end.
 */
#include "Controls/lists/ListBoxDrag.h"

#include "platform/ui/Guard.h"
#include "platform/ui/Timer.h"
#include "platform/ui/Widgets.h"

#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>

namespace {

constexpr int ScrollIntervalMs = 100;
constexpr int LineWidth = 3;

} // namespace

CListBoxDrag::CListBoxDrag(QListWidget* list)
    : QObject(list), FList(list), FLine(Make<QWidget>(list->viewport(), "DropLine")),
      FScrollTimer(new TTimer(this, "ScrollTimer", ScrollIntervalMs, [this] { ListBoxDragTimer(); }))
{
    SetControlColor(FLine, clWindowText);
    // Without this the line would catch the mouse events meant for the viewport beneath it.
    FLine->setAttribute(Qt::WA_TransparentForMouseEvents);
    FLine->hide();
    // ScrollDirection relies on this mode, in which the scroll bar's value is a row index.
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    list->viewport()->installEventFilter(this);
}

QRect CListBoxDrag::ItemRect(int index) const
{
    return FList->visualItemRect(FList->item(index));
}

/// The empty space below the items counts as the last one.
int CListBoxDrag::ItemUnder(QPoint point) const
{
    const QRect client = FList->viewport()->rect();
    if (client.contains(point) && FList->indexAt(point).isValid())
        return FList->indexAt(point).row();
    const int last = FList->count() - 1;
    // There is no lower limit, so a pointer dragged out below the list still means the last item.
    // Beside or above the list the result is -1.
    const bool below = point.x() >= 0 && point.x() <= client.width() && point.y() > ItemRect(last).bottom();
    return below ? last : -1;
}

// The zones that scroll are one row high, measured on the first visible row. The result is 0 once
// the list can go no further that way.
int CListBoxDrag::ScrollDirection(QPoint point) const
{
    const QScrollBar* bar = FList->verticalScrollBar();
    const int rowHeight = ItemRect(bar->value()).height();
    if (point.y() <= rowHeight && bar->value() > 0)
        return -1;
    return point.y() >= FList->viewport()->height() - rowHeight && bar->value() < bar->maximum() ? 1 : 0;
}

void CListBoxDrag::DrawListBoxDropLine(int y)
{
    FLinePosition = y;
    // The 3 pixel line is centred on y, covering y - 1 to y + 1.
    FLine->setGeometry(0, y - LineWidth / 2, FList->viewport()->width(), LineWidth);
    FLine->setVisible(y != -1);
}

bool CListBoxDrag::ListBoxDragStart(QPoint point)
{
    FScrollTimer->stop();
    FDropIndex = -1;
    FDragging = FList->currentRow() >= 0 && FList->indexAt(point).row() == FList->currentRow();
    return FDragging;
}

bool CListBoxDrag::ListBoxDragOver(QPoint point)
{
    const int dragged = FList->currentRow();
    if (!FDragging || dragged < 0)
        return false;
    FPointer = point;
    if (ScrollDirection(point) == 0)
        FScrollTimer->stop();
    else if (!FScrollTimer->isActive())
        FScrollTimer->start();

    FDropIndex = ItemUnder(point);
    if (FDropIndex < 0 || FDropIndex == dragged) {
        DrawListBoxDropLine(-1);
        return FDropIndex >= 0;
    }
    // The nearer gap, except that a direct neighbour always means changing places.
    const int middle = ItemRect(FDropIndex).top() + ItemRect(FDropIndex).height() / 2;
    // Dragging row 5 over the lower half of row 2 gives index 3, with the line above row 3. Row 4,
    // the direct neighbour, stays 4 wherever the pointer is in it.
    if (FDropIndex < dragged - 1 && point.y() > middle)
        ++FDropIndex;
    else if (FDropIndex > dragged + 1 && point.y() < middle)
        --FDropIndex;
    const QRect target = ItemRect(FDropIndex);
    // Moving down, the item lands after the target, so the line goes below it; moving up, above
    // it.
    DrawListBoxDropLine(FDropIndex > dragged ? target.bottom() + 1 : target.top());
    return true;
}

std::optional<int> CListBoxDrag::ListBoxDragEnd(bool finalPosition)
{
    DrawListBoxDropLine(-1);
    FScrollTimer->stop();
    const int index = std::exchange(FDropIndex, -1);
    if (!std::exchange(FDragging, false) || index < 0 || FList->currentRow() < 0)
        return std::nullopt;
    // Moving row 1 to index 3 gives 3, or 4 without finalPosition: the item still occupies row 1,
    // so it has to go before row 4.
    return !finalPosition && FList->currentRow() < index ? index + 1 : index;
}

// The rows move under a resting pointer, so the drop index is worked out again for the same point.
// That call also stops the timer when the end is reached.
void CListBoxDrag::ListBoxDragTimer()
{
    QScrollBar* bar = FList->verticalScrollBar();
    bar->setValue(bar->value() + ScrollDirection(FPointer));
    ListBoxDragOver(FPointer);
}

/// The list never sees a move with the button down, which would take its selection along.
bool CListBoxDrag::MouseMoved(QPoint point)
{
    // The start is judged at the press point, not where the pointer is now. Emptying FPressPoint
    // ensures one attempt per press.
    if (FPressPoint && (point - *FPressPoint).manhattanLength() >= QApplication::startDragDistance() / 2)
        ListBoxDragStart(*std::exchange(FPressPoint, std::nullopt));
    ListBoxDragOver(point);
    return true;
}

bool CListBoxDrag::Drop()
{
    FPressPoint.reset();
    if (!FDragging)
        return false;
    const int from = FList->currentRow();
    // ListBoxDragEnd clears the line, timer and drag state before the host's handler runs.
    // Dropping an item on its own place calls nothing.
    if (const auto to = ListBoxDragEnd(true); to && *to != from && OnDrop)
        RunGuarded([&] { OnDrop(from, *to); });
    return true;
}

bool CListBoxDrag::eventFilter(QObject*, QEvent* event)
{
    const auto mouse = [event] { return static_cast<QMouseEvent*>(event); };
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        ListBoxDragEnd(true);
        if (mouse()->button() == Qt::LeftButton)
            FPressPoint = mouse()->pos();
        // The list must still get the press, so that it can make the pressed item current before
        // ListBoxDragStart compares the two.
        return false;
    case QEvent::MouseMove:
        return mouse()->buttons().testFlag(Qt::LeftButton) && MouseMoved(mouse()->pos());
    case QEvent::MouseButtonRelease:
        return mouse()->button() == Qt::LeftButton && Drop();
    default:
        return false;
    }
}
