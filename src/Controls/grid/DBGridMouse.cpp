#include "Controls/grid/DBGrid.h"

#include "platform/ui/Guard.h"
#include "platform/ui/Keys.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QScrollBar>

namespace {

/// A press on a title stays a click until the pointer has gone further than this.
constexpr int DragThreshold = 5;
/// How far from a column's edge the pointer can take hold of it.
constexpr int GripWidth = 3;
constexpr int MinColumnWidth = 8;

} // namespace

bool TDBGrid::viewportEvent(QEvent* event)
{
    return SurfaceEvent(viewport(), event) || QTableView::viewportEvent(event);
}

bool TDBGrid::SurfaceEvent(QWidget* surface, QEvent* event)
{
    if (!isEnabled())
        return false;
    const auto mouse = [&] {
        const auto& input = static_cast<QMouseEvent&>(*event);
        return CGridMouse{surface->mapTo(this, input.pos()), input.button(), ShiftStateOf(input),
                          input.type() == QEvent::MouseButtonDblClick};
    };
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        RunGuarded([&] { MousePress(mouse()); });
        break;
    case QEvent::MouseMove:
        MouseMove(mouse());
        break;
    case QEvent::MouseButtonRelease:
        RunGuarded([&] { MouseUp(mouse()); });
        break;
    case QEvent::Wheel:
        RunGuarded([&] { MouseWheel(static_cast<QWheelEvent&>(*event)); });
        break;
    case QEvent::ToolTip:
        if (!toolTip().isEmpty()) {
            event->ignore();
            return true;
        }
        RunGuarded(
            [&] { ShowCellHintWindow(this, HintAt(surface->mapTo(this, static_cast<QHelpEvent&>(*event).pos()))); });
        break;
    case QEvent::Leave:
        SetHotColumn(-1);
        return false;
    default:
        return false;
    }
    event->accept();
    return true;
}

void TDBGrid::MousePress(const CGridMouse& mouse)
{
    CancelMouseState();
    if (!IsActiveControl())
        setFocus(Qt::MouseFocusReason);
    if (!IsActiveControl())
        return;
    const CGridHit hit = MouseCoord(mouse.Position);
    MouseDown(mouse);
    const bool leftDouble = mouse.Double && mouse.Button == Qt::LeftButton;
    if (OnMouseDown && FMouseState == MouseIdle && (hit.Row >= 0 || leftDouble))
        OnMouseDown(mouse);
}

void TDBGrid::MouseDown(const CGridMouse& mouse)
{
    const CGridHit hit = MouseCoord(mouse.Position);
    const int sized = SizedColumnAt(mouse.Position);
    FPressPoint = mouse.Position;
    if (hit.Row >= 0) {
        PressOnRow(hit, mouse);
    } else if (mouse.Button == Qt::LeftButton && sized >= 0) {
        FMouseState = ColumnSizing;
        FPressedColumn = FDropColumn = sized;
        FPressedWidth = columnWidth(sized);
    } else if (mouse.Button == Qt::LeftButton && hit.Area == CGridHit::Title) {
        FMouseState = TitlePressed;
        FPressedColumn = FDropColumn = hit.Column;
        Invalidate();
    } else if (mouse.Button == Qt::RightButton && hit.Area == CGridHit::Title) {
        SetSelectedIndex(hit.Column);
    }
}

void TDBGrid::PressOnRow(const CGridHit& hit, const CGridMouse& mouse)
{
    const int formerRow = GetCurrentRow();
    const bool sameCell = hit.Row == formerRow && hit.Column == FSelectedIndex;
    if (hit.Row != formerRow)
        GetDataSet()->SetCurrentRow(hit.Row);
    if (hit.Area == CGridHit::Data)
        SetSelectedIndex(hit.Column);
    if (FOptions.Contains(dgMultiSelect))
        MarkRowsOnPress(formerRow, mouse.Modifiers);
    if (sameCell && mouse.Button == Qt::LeftButton && !mouse.Double && !mouse.Modifiers &&
        CanEditColumn(GetSelectedColumn()))
        SetEditorMode(true);
}

void TDBGrid::MarkRowsOnPress(int formerRow, Qt::KeyboardModifiers modifiers)
{
    if (modifiers.testFlag(Qt::ControlModifier)) {
        SetCurrentRowSelected(!GetCurrentRowSelected());
        return;
    }
    const int row = GetCurrentRow();
    const int anchor = modifiers.testFlag(Qt::ShiftModifier) ? formerRow : row;
    ClearSelectedRows();
    CRowScope scope(*GetDataSet(), row);
    for (int marked = std::min(anchor, row); marked <= std::max(anchor, row); ++marked) {
        scope.MoveTo(marked);
        if (const TBookmark mark = GetDataSet()->GetBookmark(); !mark.IsEmpty())
            FSelectedRows.insert(mark);
    }
}

void TDBGrid::MouseMove(const CGridMouse& mouse)
{
    const QPoint way = mouse.Position - FPressPoint;
    if (FMouseState == TitlePressed && std::max(std::abs(way.x()), std::abs(way.y())) > DragThreshold) {
        FMouseState = FOptions.Contains(dgColumnResize) ? ColumnMoving : MouseIdle;
        Invalidate();
    }

    if (FMouseState == ColumnMoving) {
        DragColumnTo(mouse.Position.x());
    } else if (FMouseState == ColumnSizing) {
        FColumns.GetColumn(FPressedColumn)->SetWidth(std::max(MinColumnWidth, FPressedWidth + way.x()));
    } else {
        const CGridHit hit = MouseCoord(mouse.Position);
        SetHotColumn(hit.Area == CGridHit::Title ? hit.Column : -1);
        horizontalHeader()->viewport()->setCursor(SizedColumnAt(mouse.Position) >= 0 ? Qt::SplitHCursor
                                                                                     : Qt::ArrowCursor);
    }
}

void TDBGrid::DragColumnTo(int x)
{
    const int wanted = x - viewport()->x();
    const int inside = std::clamp(wanted, 0, std::max(0, viewport()->width() - 1));
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + wanted - inside);
    const int column = columnAt(inside);
    FDropColumn = column >= 0 ? column : NextVisibleColumn(FColumns.GetCount(), -1);
    Invalidate();
}

void TDBGrid::MouseUp(const CGridMouse& mouse)
{
    const EMouseState state = FMouseState;
    const CGridHit hit = MouseCoord(mouse.Position);
    CancelMouseState();
    if (state == ColumnMoving) {
        UpdateData();
        HideEditor();
        const TColumn* selected = GetSelectedColumn();
        FColumns.Move(FPressedColumn, FDropColumn);
        FSelectedIndex = FColumns.IndexOf(selected);
    } else if (state == TitlePressed && hit.Area == CGridHit::Title) {
        TitleClick(FColumns.GetColumn(hit.Column), mouse.Modifiers);
    } else if (state == MouseIdle && mouse.Button == Qt::LeftButton && hit.Area == CGridHit::Data && OnCellClick) {
        OnCellClick(FColumns.GetColumn(hit.Column));
    }
}

void TDBGrid::TitleClick(TColumn* column, Qt::KeyboardModifiers)
{
    if (OnTitleClick && FOptions.Contains(dgTitleClick))
        OnTitleClick(column);
}

void TDBGrid::MouseWheel(const QWheelEvent& wheel)
{
    const QPoint turn = wheel.angleDelta();
    if (std::abs(turn.x()) > std::abs(turn.y())) {
        QScrollBar* bar = horizontalScrollBar();
        bar->setValue(bar->value() - turn.x() * bar->singleStep() / QWheelEvent::DefaultDeltasPerStep);
        return;
    }
    // A touchpad sends fractions of a notch.
    FWheelRest += turn.y();
    const int notches = FWheelRest / QWheelEvent::DefaultDeltasPerStep;
    FWheelRest %= QWheelEvent::DefaultDeltasPerStep;
    const bool sideways = wheel.modifiers().testFlag(Qt::ControlModifier);
    const Qt::Key back = sideways ? Qt::Key_Left : Qt::Key_Up;
    const Qt::Key forward = sideways ? Qt::Key_Right : Qt::Key_Down;
    for (int notch = 0; notch < std::abs(notches); ++notch)
        KeyDown(QKeyEvent(QEvent::KeyPress, notches > 0 ? back : forward, {}));
}

void TDBGrid::CancelMouseState()
{
    FMouseState = MouseIdle;
    Invalidate();
}

void TDBGrid::SetHotColumn(int column)
{
    if (std::exchange(FHotColumn, column) != column)
        horizontalHeader()->viewport()->update();
}

int TDBGrid::SizedColumnAt(QPoint point) const
{
    const QRect cells = viewport()->geometry();
    if (!FOptions.Contains(dgColumnResize) || point.y() >= cells.top())
        return -1;
    const std::vector<int> shown = ColumnsWithin(cells);
    // From the right, so that a column that was dragged shut can be opened again.
    for (auto column = shown.rbegin(); column != shown.rend(); ++column) {
        const TRect title = CellRect(*column, -1);
        // The edge of a column wider than the window may be out of sight; the window's edge stands in for it.
        const int edge = title.Width() > cells.width() ? std::min(title.Right, cells.right()) : title.Right;
        if (std::abs(point.x() - edge) <= GripWidth)
            return *column;
    }
    return -1;
}
