/*
 * Keeps a string grid's texts and objects in its columns: each column has a list with one entry
 * per row, and a list may be shorter than the grid. Writes go through StringsForWriting, which
 * lengthens the list and ends the empty state. Columns have two numberings, the index in the
 * collection, hidden ones included, and the visible index that the grid's events use, so handlers
 * convert between them before touching a column.
 */
#include "Controls/grid/StrGridExt.h"

#include "Controls/grid/ColumnsIniSaver.h"
#include "platform/dataset/DataSet.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/ScopeExit.h"
#include "platform/runtime/Text.h"

namespace {

std::unique_ptr<TColumn> NewColumnExt(TDBGridColumns& collection)
{
    return std::make_unique<TColumnExt>(collection);
}

template <class Test>
int FindColumn(const TStrGridColumns& columns, Test test)
{
    for (int index = 0; index < columns.GetCount(); ++index) {
        if (test(*columns.GetColumn(index)))
            return index;
    }
    return -1;
}

template <class Action>
void ForEachList(TStrGridColumns& columns, Action action)
{
    for (int index = 0; index < columns.GetCount(); ++index)
        action(*columns.GetColumn(index));
}

} // namespace

// The id is copied only from another TColumnExt; the column's strings are not copied here.
void TColumnExt::Assign(const TColumn& source)
{
    if (const auto* other = dynamic_cast<const TColumnExt*>(&source))
        ColumnId = other->ColumnId;
    TColumn::Assign(source);
}

// Only lengthens the list: with 2 strings and a count of 5 it adds 3 empty ones, and a longer list
// stays as it is.
TStringList& TColumnExt::GetStrings(int count)
{
    while (FStrings.GetCount() < count)
        FStrings.Add({});
    return FStrings;
}

TStrGridColumns::TStrGridColumns(TStrGridExt& owner) : TDBGridColumns(nullptr, NewColumnExt), FOwner(owner) {}

void TStrGridColumns::Update()
{
    FOwner.UpdateColumns();
}

int TStrGridExt::GetColCount() const
{
    return int(
        std::count_if(FColumns.begin(), FColumns.end(), [](const auto& column) { return column->GetVisible(); }));
}

void TStrGridExt::SetRowCount(int count)
{
    // At least one row stays below the fixed ones: with 1 fixed row, a count of 0 gives 2 rows.
    FRowCount = std::max(count, FFixedRows + 1);
    Reshape();
}

// An empty grid still has one row below the fixed ones, and FEmpty tells it from a real row.
// Setting false only clears the flag; setting true on a filled grid also drops the texts below the
// fixed rows.
void TStrGridExt::SetEmpty(bool empty)
{
    if (std::exchange(FEmpty, empty) == empty || !empty)
        return;
    ForEachList(FColumns, [this](TColumnExt& column) {
        for (TStringList& texts = column.GetStrings(); texts.GetCount() > FFixedRows;)
            texts.Delete(texts.GetCount() - 1);
    });
    SetRowCount(FFixedRows + 1);
}

QString TStrGridExt::GetCells(int col, int row) const
{
    const TStringList& texts = FColumns.GetColumn(col)->GetStrings();
    // A list shorter than the grid reads as empty text, so reading never lengthens it.
    return row < texts.GetCount() ? texts[row] : QString();
}

void TStrGridExt::SetCells(int col, int row, const QString& text)
{
    StringsForWriting(col, row).SetString(row, text);
    UpdateCell(VisibleIndexByColIndex(col), row);
}

intptr_t TStrGridExt::GetObjects(int col, int row) const
{
    const TStringList& texts = FColumns.GetColumn(col)->GetStrings();
    return row < texts.GetCount() ? texts.GetObject(row) : 0;
}

void TStrGridExt::SetObjects(int col, int row, intptr_t object)
{
    StringsForWriting(col, row).SetObject(row, object);
    UpdateCell(VisibleIndexByColIndex(col), row);
}

void TStrGridExt::SetCellByName(const QString& name, int row, const QString& text)
{
    SetCells(ColIndexByNameCheck(name), row, text);
}

void TStrGridExt::SetObjByName(const QString& name, int row, intptr_t object)
{
    SetObjects(ColIndexByNameCheck(name), row, object);
}

TStringList& TStrGridExt::StringsForWriting(int col, int row)
{
    CheckListIndex(row, FRowCount);
    TStringList& texts = FColumns.GetColumn(col)->GetStrings(FRowCount);
    // Writing to a fixed row, such as a title, leaves an empty grid empty.
    if (row >= FFixedRows)
        FEmpty = false;
    return texts;
}

int TStrGridExt::ColIndexByName(const QString& name) const
{
    return FindColumn(FColumns, [&](const TColumnExt& column) { return SameText(column.GetFieldName(), name); });
}

int TStrGridExt::ColIndexByNameCheck(const QString& name) const
{
    const int index = ColIndexByName(name);
    if (index < 0)
        throw EInvalidGridOperation(Format("Column %s not found", name));
    return index;
}

int TStrGridExt::ColIndexById(int id) const
{
    return FindColumn(FColumns, [id](const TColumnExt& column) { return column.ColumnId == id; });
}

int TStrGridExt::ColIndexByIdCheck(int id) const
{
    const int index = ColIndexById(id);
    if (index < 0)
        throw EInvalidGridOperation(Format("Column by id %d not found", id));
    return index;
}

// With columns A, hidden B and C, index 2 gives 1, and index 1 gives -1 because B is not shown.
int TStrGridExt::VisibleIndexByColIndex(int index) const
{
    if (!FColumns.GetColumn(index)->GetVisible())
        return -1;
    return int(std::count_if(FColumns.begin(), FColumns.begin() + index,
                             [](const auto& column) { return column->GetVisible(); }));
}

int TStrGridExt::ColIndexByVisibleIndex(int gridCol) const
{
    // Visibility is tested first so that hidden columns do not count down. For A, hidden B and C,
    // visible index 1 drops to 0 at A, skips B and matches C, giving 2.
    return FindColumn(FColumns, [&](const TColumnExt& column) { return column.GetVisible() && gridCol-- == 0; });
}

void TStrGridExt::InsertRow(int row)
{
    // The placeholder row of an empty grid becomes the inserted row, so the row count stays the
    // same.
    if (FEmpty && row >= FFixedRows) {
        FEmpty = false;
        InvalidateRow(FFixedRows);
        return;
    }
    ForEachList(FColumns, [row](TColumnExt& column) {
        // A list that ends at or before the row needs no entry, since its missing strings already
        // read as empty.
        if (column.GetStrings().GetCount() > row)
            column.GetStrings().Insert(row, {});
    });
    SetRowCount(FRowCount + 1);
}

void TStrGridExt::DeleteRow(int row)
{
    CheckListIndex(row, FRowCount);
    ForEachList(FColumns, [row](TColumnExt& column) {
        if (column.GetStrings().GetCount() > row)
            column.GetStrings().Delete(row);
    });
    if (row < FFixedRows)
        --FFixedRows;
    // With 1 fixed row, deleting from 3 rows leaves 2, but deleting the only data row of 2 turns
    // the grid empty and keeps the count at 2.
    if (FRowCount - FFixedRows > 1)
        SetRowCount(FRowCount - 1);
    else
        SetEmpty(true);
}

void TStrGridExt::RowMoved(int from, int to)
{
    // Lists are first lengthened to the full row count, so that both positions exist in each and
    // the columns' rows stay aligned.
    ForEachList(FColumns, [&](TColumnExt& column) { column.GetStrings(FRowCount).Move(from, to); });
    Reshape();
}

void TStrGridExt::SetRow(int row, const TDataSet& data)
{
    // Fields are matched to columns by name without regard to case. A field without a column is
    // skipped, and a column without a field keeps its text.
    for (const TField* field : data.GetFields()) {
        if (const int col = ColIndexByName(field->GetFieldName()); col >= 0)
            SetCells(col, row, field->GetAsString());
    }
}

QString TStrGridExt::GetIniStrings() const
{
    return LayoutToIniStrings(CColumnsIniSaver(&FColumns, false, false));
}

void TStrGridExt::SetIniStrings(const QString& state)
{
    CColumnsIniSaver(LayoutTextOfIniStrings(state), false, false).apply_to_dbgrid(&FColumns, false);
}

void TStrGridExt::UpdateColumns()
{
    // ColWidthChanged sets this flag around SetWidth, so that an update arriving from there does
    // not reshape the grid in the middle of the change.
    if (FUpdatingColumns)
        return;
    if (FFixedRows > 0)
        ForEachList(FColumns,
                    [](TColumnExt& column) { column.GetStrings(1).SetString(0, column.GetTitle()->GetCaption()); });
    Reshape();
}

void TStrGridExt::ColumnMoved(int from, int to)
{
    // Position 0 means the very front, ahead of any hidden columns, while other targets are looked
    // up among the visible ones.
    FColumns.Move(ColIndexByVisibleIndex(from), to == 0 ? 0 : ColIndexByVisibleIndex(to));
    if (OnColumnMoved)
        OnColumnMoved(from, to);
}

void TStrGridExt::ColWidthChanged(int gridCol, int width)
{
    if (FUpdatingColumns)
        return;
    const CScopedValue updating(FUpdatingColumns, true);
    FColumns.GetColumn(ColIndexByVisibleIndex(gridCol))->SetWidth(width);
}

QString TStrGridExt::GetEditText(int gridCol, int row)
{
    QString text = FEmpty ? QString() : CellText(gridCol, row);
    if (!OnGetEditText)
        return text;
    const bool wasEditing = IsEditorShown();
    OnGetEditText(gridCol, row, text);
    // A handler that ended the editing leaves no editor to take its text.
    if (wasEditing && !IsEditorShown())
        SetCells(ColIndexByVisibleIndex(gridCol), row, text);
    return text;
}

void TStrGridExt::SetEditText(int gridCol, int row, const QString& text)
{
    // Unchanged text is not written, because a write would also end the grid's empty state. The
    // handler is called either way.
    if (text != CellText(gridCol, row))
        SetCells(ColIndexByVisibleIndex(gridCol), row, text);
    if (OnSetEditText)
        OnSetEditText(gridCol, row, text);
}

void ReadFromDataset(TStrGridExt* grid, const TDataSet* data)
{
    // Old texts go first, since SetRow leaves columns without a matching field alone. The count
    // must be set before the loop because each write is checked against it. A dataset without rows
    // leaves the grid empty with one placeholder row.
    grid->SetEmpty(true);
    grid->SetRowCount(grid->GetFixedRows() + data->GetRowCount());
    CRowScope scope(*data, 0);
    for (int row = 0; row < data->GetRowCount(); ++row) {
        scope.MoveTo(row);
        grid->SetRow(grid->GetFixedRows() + row, *data);
    }
}
