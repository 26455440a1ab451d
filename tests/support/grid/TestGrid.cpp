/*
 * Builds a small window with a data grid over an in-memory table, and offers helpers that click
 * cells and read back what a grid or table holds. The constructor fills the table before it
 * attaches the grid. The helpers take any grid, column set or data set, not just those of the test
 * window.
 */
#include "support/grid/TestGrid.h"

#include "Controls/grid/GridCanvas.h"

#include <QBoxLayout>
#include <QFontMetrics>
#include <QLineEdit>

// Window is declared before Grid and OtherControl, so it exists when it becomes their parent; as
// the parent it also deletes them.
CTestGrid::CTestGrid(const std::vector<TFieldDef>& fields, const std::vector<TTestRow>& rows)
    : Grid(new TDBGridExt(&Window, "Grid")), OtherControl(new QLineEdit(&Window))
{
    auto* layout = new QVBoxLayout(&Window);
    layout->addWidget(Grid);
    layout->addWidget(OtherControl);
    Window.resize(640, 320);

    for (const TFieldDef& field : fields)
        Data.FieldDefs.Add(field.Name, field.DataType, field.Size);
    Data.Open();
    AddRows(int(rows.size()), [&](int row) { return rows[row]; });
    Source.SetDataSet(&Data);
    Grid->SetDataSource(&Source);
}

void CTestGrid::AddRows(int count, const std::function<TTestRow(int row)>& makeRow)
{
    const CControlsDisabler quiet(Data);
    for (int row = 0; row < count; ++row) {
        Data.Append();
        // Values go to the fields by position, so a row must not hold more values than there are
        // fields.
        int field = 0;
        for (const Variant& value : makeRow(row))
            Data.GetField(field++)->SetValue(value);
        Data.Post();
    }
    Data.First();
}

QPoint CellCentre(const TDBGrid* grid, int column, int row)
{
    return grid->CellRect(column, row).ToQRect().center();
}

void ClickCell(TDBGrid* grid, int column, int row, Qt::KeyboardModifiers modifiers, Qt::MouseButton button)
{
    Activate(grid);
    Idle();
    const QPoint point = CellCentre(grid, column, row);
    // The mouse events go to the child that covers the cell, so the point is translated into its
    // coordinates.
    QWidget* surface = grid->childAt(point);
    Click(surface, surface->mapFrom(grid, point), button, modifiers);
}

QString VisibleFields(const TDBGridColumns& columns)
{
    QStringList names;
    for (const auto& column : columns) {
        if (column->GetVisible())
            names += column->GetFieldName();
    }
    return names.join(',');
}

QString FieldTexts(const TDataSet& data, const QString& fieldName)
{
    QStringList texts;
    for (int row = 0; row < data.GetRowCount(); ++row) {
        const CRowScope scope(data, row);
        texts += data.FieldByName(fieldName)->GetAsString();
    }
    return texts.join(',');
}

bool ShowsWhole(const TColumn& column, const QString& text)
{
    // The text keeps a margin on both sides, and the grid line takes a pixel of the width.
    return QFontMetrics(column.GetFont()).horizontalAdvance(text) + 2 * TGridCanvas::TextMargin + 1 <=
           column.GetWidth();
}
