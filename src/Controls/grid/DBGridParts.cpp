/*
 * Joins a grid to Qt's header and model classes. The model serves the counts set by Resize and
 * reads texts from the grid's columns and dataset on request, while the headers hand painting and
 * events back to the grid.
 */
#include "Controls/grid/DBGridParts.h"

#include "platform/ui/Guard.h"

#include <QPaintEvent>
#include <QPainter>

void CGridModel::Resize(int rows, int columns)
{
    if (rows == FRows && columns == FColumns)
        return;
    beginResetModel();
    FRows = rows;
    FColumns = columns;
    endResetModel();
}

QVariant CGridModel::data(const QModelIndex& index, int role) const
{
    const TColumn* column = role == Qt::DisplayRole ? ColumnAt(index.column()) : nullptr;
    if (!column || !column->GetField())
        return {};
    // The column's text depends on the dataset's row, so the scope must exist before
    // GetDisplayText runs and last until it is done.
    const CRowScope scope(*FGrid.GetDataSet(), index.row());
    QString text;
    RunGuarded([&] { text = column->GetDisplayText(); });
    return text;
}

QVariant CGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    const TColumn* column = role == Qt::DisplayRole && orientation == Qt::Horizontal ? ColumnAt(section) : nullptr;
    return column ? column->GetTitle()->GetCaption() : QVariant();
}

const TColumn* CGridModel::ColumnAt(int index) const
{
    return index >= 0 && index < FGrid.GetColumns()->GetCount() ? FGrid.GetColumns()->GetColumn(index) : nullptr;
}

CGridHeader::CGridHeader(Qt::Orientation orientation, TDBGrid& grid) : QHeaderView(orientation, &grid), FGrid(grid)
{
    // Without this, the style's own minimum would widen a very narrow section.
    setMinimumSectionSize(0);
    setSectionResizeMode(Fixed);
    setMouseTracking(true);
}

void CGridHeader::paintEvent(QPaintEvent* event)
{
    FGrid.PaintSurface(viewport(), event->rect(),
                       orientation() == Qt::Horizontal ? &TDBGrid::PaintTitles : &TDBGrid::PaintIndicators);
}

bool CGridHeader::viewportEvent(QEvent* event)
{
    // The grid sees each event first, and Qt's handling runs only when SurfaceEvent returns false.
    return FGrid.SurfaceEvent(viewport(), event) || QHeaderView::viewportEvent(event);
}
