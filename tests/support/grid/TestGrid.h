#pragma once

#include "Common/MemoryDataSet.h"
#include "Controls/grid/DBGridExt.h"
#include "platform/dataset/DataSource.h"
#include "support/input/Input.h"

using TTestRow = std::vector<Variant>;

/// A grid over an open table in memory, on its first row, in a window of its own that also holds an edit.
class CTestGrid {
public:
    CTestGrid(const std::vector<TFieldDef>& fields, const std::vector<TTestRow>& rows);

    /// Adds rows and goes back to the first.
    void AddRows(int count, const std::function<TTestRow(int row)>& makeRow);

    TMemoryDataSet Data;
    TDataSource Source;
    QWidget Window;
    TDBGridExt* const Grid;
    QLineEdit* const OtherControl;
};

/// Row -1 is the titles.
QPoint CellCentre(const TDBGrid* grid, int column, int row);
void ClickCell(TDBGrid* grid, int column, int row, Qt::KeyboardModifiers modifiers = {},
               Qt::MouseButton button = Qt::LeftButton);
/// The field names of the visible columns, joined by commas.
QString VisibleFields(const TDBGridColumns& columns);
/// A field's texts from top to bottom, joined by commas.
QString FieldTexts(const TDataSet& data, const QString& fieldName);
/// Whether the column's cells have room for the whole text in the column's font.
bool ShowsWhole(const TColumn& column, const QString& text);
