#include "Controls/grid/DBGrid.h"

#include "platform/runtime/ScopeExit.h"

#include <QHeaderView>
#include <QPaintEvent>
#include <QPainter>

namespace {

enum EIndicator { CurrentMark, EditMark, InsertMark, SelectedMark };

void DrawIndicator(QPainter& painter, QPointF centre, EIndicator mark)
{
    const QColor color = ToQColor(clBtnText);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(centre);
    painter.setPen(mark == EditMark || mark == InsertMark ? QPen(color) : QPen(Qt::NoPen));
    painter.setBrush(color);
    switch (mark) {
    case CurrentMark:
        painter.drawPolygon(QPolygonF({{-3, -5}, {3, 0}, {-3, 5}}));
        break;
    case EditMark:
        painter.drawLines(QList<QLineF>{{0, -4, 0, 4}, {-2, -4, 2, -4}, {-2, 4, 2, 4}});
        break;
    case InsertMark:
        painter.drawLines(QList<QLineF>{{0, -4, 0, 4}, {-3, -2, 3, 2}, {-3, 2, 3, -2}});
        break;
    case SelectedMark:
        painter.drawEllipse(QPointF(), 2, 2);
        break;
    }
    painter.restore();
}

} // namespace

void TDBGrid::paintEvent(QPaintEvent* event)
{
    const QPoint origin = viewport()->mapTo(this, QPoint());
    PaintSurface(viewport(), event->rect(), &TDBGrid::PaintCells,
                 CellsBounds(event->rect().translated(origin)).translated(-origin));
}

void TDBGrid::PaintSurface(QWidget* surface, const QRect& area, void (TDBGrid::*paint)(QPainter&, const QRect&),
                           const QRect& covered)
{
    const QPoint origin = surface->mapTo(this, QPoint());
    QPainter painter(surface);
    // A fill of a whole window is costly, so what the painting covers itself is not filled first.
    for (const QRect& part : QRegion(area).subtracted(covered))
        painter.fillRect(part, ToQColor(GetColor()));
    painter.translate(-origin);
    const CScopedValue canvasPainter(FCanvas.Painter, &painter);
    FCanvas.RunDrawing(this, [&] { (this->*paint)(painter, area.translated(origin)); });
}

QRect TDBGrid::CellsBounds(const QRect& area) const
{
    const std::vector<int> columns = ColumnsWithin(area);
    const auto [firstRow, endRow] = RowsWithin(area);
    if (columns.empty() || firstRow >= endRow)
        return {};
    const QPoint corner(CellRect(columns.front(), -1).Left, CellRect(-1, firstRow).Top);
    const QPoint end(CellRect(columns.back(), -1).Right, CellRect(-1, endRow - 1).Bottom);
    return {corner, end - QPoint(1, 1)};
}

void TDBGrid::PaintCells(QPainter& painter, const QRect& area)
{
    const std::vector<int> columns = ColumnsWithin(area);
    const auto [firstRow, endRow] = RowsWithin(area);
    if (columns.empty() || firstRow >= endRow)
        return;

    // Each cell fills itself, so only what lies between them gets the lines' colour: a fill of the whole area
    // beneath the cells costs as much as the cells' own fills.
    const QColor lines = ToQColor(ColorToRGB(GetColor()) == clSilver ? clGray : clSilver);
    PaintLines(painter, columns, firstRow, endRow, lines);

    FCanvas.KeepRoomForCells(int(columns.size()) * (endRow - firstRow));
    CRowScope scope(*GetDataSet(), firstRow);
    for (int row = firstRow; row < endRow; ++row) {
        scope.MoveTo(row);
        for (const int column : columns) {
            const int fills = FCanvas.GetFillCount();
            try {
                PaintCell(column, row, lines);
            } catch (...) {
                PaintAfterFailure(painter, area, column, row, FCanvas.GetFillCount() != fills, lines);
                throw;
            }
        }
    }
}

void TDBGrid::PaintAfterFailure(QPainter& painter, const QRect& area, int column, int row, bool cellFilled,
                                const QColor& lines)
{
    const QRect bounds = CellsBounds(area);
    const int rowTop = CellRect(-1, row).Top, rowBottom = CellRect(-1, row).Bottom;
    const int left = cellFilled ? CellRect(column, -1).Right : CellRect(column, row).Left;
    painter.fillRect(QRect(QPoint(left, rowTop), QPoint(bounds.right(), rowBottom - 1)), lines);
    painter.fillRect(QRect(QPoint(bounds.left(), rowBottom), bounds.bottomRight()), lines);
}

void TDBGrid::PaintLines(QPainter& painter, const std::vector<int>& columns, int firstRow, int endRow,
                         const QColor& color)
{
    const int top = CellRect(-1, firstRow).Top, bottom = CellRect(-1, endRow - 1).Bottom;
    const int left = CellRect(columns.front(), -1).Left, right = CellRect(columns.back(), -1).Right;
    for (const int column : columns) {
        const TRect cell = CellRect(column, firstRow);
        const int lineLeft = std::max(cell.Left, cell.Right), lineRight = CellRect(column, -1).Right;
        if (lineLeft < lineRight)
            painter.fillRect(lineLeft, top, lineRight - lineLeft, bottom - top, color);
    }
    for (int row = firstRow; row < endRow; ++row) {
        const TRect cell = CellRect(columns.front(), row);
        const int lineTop = std::max(cell.Top, cell.Bottom);
        if (lineTop < CellRect(-1, row).Bottom)
            painter.fillRect(left, lineTop, right - left, CellRect(-1, row).Bottom - lineTop, color);
    }
}

void TDBGrid::PaintCell(int dataCol, int row, const QColor& lines)
{
    TColumn* column = FColumns.GetColumn(dataCol);
    const TRect rect = CellRect(dataCol, row);
    const TGridDrawState state = CellState(dataCol, row == GetCurrentRow());
    if (rect.IsEmpty())
        return;
    if (state.Contains(gdFocused) && GetEditorMode()) {
        FCanvas.Painter->fillRect(rect.ToQRect(), lines);
        return;
    }

    FCanvas.Font = column->GetFont();
    FCanvas.FontColor = isEnabled() ? clWindowText : clGrayText;
    FCanvas.BrushColor = column->GetColor();
    DrawDataCell(rect, dataCol, state);
    if (OnDrawDataCell && FColumns.GetState() == csDefault)
        OnDrawDataCell(rect, column->GetField(), state);
    if (OnDrawColumnCell)
        OnDrawColumnCell(rect, dataCol, column, state);
    if (DefaultDrawing && state.Contains(gdFocused) && !FOptions.Contains(dgRowSelect))
        FCanvas.DrawFocusRect(rect);
}

TGridDrawState TDBGrid::CellState(int dataCol, bool currentRow) const
{
    const bool currentCell = currentRow && dataCol == FSelectedIndex;
    TGridDrawState state;
    state.Include(gdFocused, currentCell && IsActiveControl());
    state.Include(gdSelected, currentCell || (currentRow && FOptions.Contains(dgRowSelect)) || GetCurrentRowSelected());
    return state;
}

void TDBGrid::PaintTitles(QPainter& painter, const QRect& area)
{
    const bool pressed = FMouseState == TitlePressed || FMouseState == ColumnMoving;
    for (const int column : ColumnsWithin(area)) {
        TGridDrawState state{gdFixed};
        state.Include(gdPressed, pressed && column == FPressedColumn);
        state.Include(gdHotTrack, column == FHotColumn && FOptions.Contains(dgTitleHotTrack));
        painter.save();
        painter.setClipRect(CellRect(column, -1).ToQRect());
        DrawTitleCell(painter, column, state);
        painter.restore();
    }
    if (FMouseState == ColumnMoving && FDropColumn != FPressedColumn) {
        const TRect target = CellRect(FDropColumn, -1);
        const int edge = FDropColumn < FPressedColumn ? target.Left : target.Right;
        painter.fillRect(edge - 2, target.Top, 4, target.Height(), ToQColor(clHighlight));
    }
}

void TDBGrid::PaintIndicators(QPainter& painter, const QRect& area)
{
    const auto [firstRow, endRow] = RowsWithin(area);
    for (int row = firstRow; row < endRow; ++row) {
        const QRect rect = CellRect(-1, row).ToQRect();
        const QPointF centre = QRectF(rect).center();
        DrawFixedBackground(painter, rect, {}, clBtnFace);
        const TDataSetState state = GetDataSet()->GetState();
        const CRowScope scope(*GetDataSet(), row);
        if (row == GetCurrentRow())
            DrawIndicator(painter, centre, state == dsEdit ? EditMark : state == dsInsert ? InsertMark : CurrentMark);
        else if (GetCurrentRowSelected())
            DrawIndicator(painter, centre, SelectedMark);
    }
}

void TDBGrid::DrawFixedBackground(QPainter& painter, const QRect& rect, TGridDrawState state, TColor color) const
{
    const bool pressed = state.Contains(gdPressed);
    QColor face = ToQColor(color);
    if (pressed || state.Contains(gdHotTrack))
        face = pressed ? face.darker(112) : face.lighter(104);
    painter.fillRect(rect, palette().color(QPalette::Mid));
    painter.fillRect(rect.adjusted(0, 0, -1, -1), face);
}

std::vector<int> TDBGrid::ColumnsWithin(const QRect& area) const
{
    std::vector<int> columns;
    for (int column = 0; column < std::min(FColumns.GetCount(), horizontalHeader()->count()); ++column) {
        const TRect title = CellRect(column, -1);
        if (title.Width() > 0 && title.Right > area.left() && title.Left <= area.right())
            columns.push_back(column);
    }
    return columns;
}

std::pair<int, int> TDBGrid::RowsWithin(const QRect& area) const
{
    const auto rowAtY = [this](int y) { return FTopRow + (y - viewport()->y()) / FRowHeight; };
    return {rowAtY(area.top()), std::min(rowAtY(area.bottom()) + 1, GetRowCount())};
}
