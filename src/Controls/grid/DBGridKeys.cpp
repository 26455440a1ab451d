#include "Controls/grid/DBGrid.h"

#include "Common/MsgBoxExt.h"
#include "Common/localization/Localization.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Keys.h"

#include <QLineEdit>

void TDBGrid::keyPressEvent(QKeyEvent* event)
{
    CancelMouseState();
    bool used = true;
    RunGuarded([&] { used = KeyDown(*event); });
    event->setAccepted(used);
}

bool TDBGrid::focusNextPrevChild(bool next)
{
    bool stepped = false;
    if (IsActiveControl() && FOptions.Contains(dgTabs) && CanChangeRows()) {
        const QKeyEvent tab(QEvent::KeyPress, next ? Qt::Key_Tab : Qt::Key_Backtab, {});
        stepped = true;
        RunGuarded([&] { stepped = KeyDown(tab); });
    }
    return stepped || QTableView::focusNextPrevChild(next);
}

bool TDBGrid::KeyDown(const QKeyEvent& key)
{
    if (!GetActiveDataSet())
        return false;
    if (!CanGridAcceptKey(key))
        return true;
    const Qt::KeyboardModifiers shift = ShiftStateOf(key);
    if (EditingKey(key))
        return true;
    if (shift.testFlag(Qt::AltModifier))
        return false;
    if (shift.testFlag(Qt::ControlModifier))
        return ControlKey(key.key());
    return NavigationKey(key.key(), shift.testFlag(Qt::ShiftModifier));
}

bool TDBGrid::CanGridAcceptKey(const QKeyEvent&) const
{
    return true;
}

bool TDBGrid::CanAppendRow() const
{
    return CanChangeRows();
}

bool TDBGrid::CanChangeRows() const
{
    return GetActiveDataSet() && GetDataSet()->GetCanModify() && !FReadOnly && FOptions.Contains(dgEditing);
}

bool TDBGrid::NavigationKey(int key, bool extendSelection)
{
    const int step = key == Qt::Key_Up || key == Qt::Key_Left || key == Qt::Key_Home || key == Qt::Key_PageUp ? -1 : 1;
    const bool rowsOnly = FOptions.Contains(dgRowSelect);
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        StepRow(step, extendSelection);
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (rowsOnly)
            StepRow(step, false);
        else
            SelectColumnBeyond(FSelectedIndex, step);
        return true;
    case Qt::Key_Home:
    case Qt::Key_End:
        if (rowsOnly || NextVisibleColumn(-1, 1) == NextVisibleColumn(FColumns.GetCount(), -1))
            return ControlKey(key);
        return ControlKey(step < 0 ? Qt::Key_Left : Qt::Key_Right);
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        JumpToRow(GetCurrentRow() + step * GetVisibleRowCount());
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return FOptions.Contains(dgTabs) && CanChangeRows() && StepCell(key == Qt::Key_Tab ? 1 : -1);
    case Qt::Key_Insert:
        if (CanChangeRows()) {
            ClearSelectedRows();
            GetDataSet()->Insert();
        }
        return true;
    default:
        return false;
    }
}

bool TDBGrid::ControlKey(int key)
{
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_PageUp:
        JumpToRow(FTopRow);
        return true;
    case Qt::Key_Down:
    case Qt::Key_PageDown:
        JumpToRow(FTopRow + GetVisibleRowCount() - 1);
        return true;
    case Qt::Key_Left:
        SelectColumnBeyond(-1, 1);
        return true;
    case Qt::Key_Right:
        SelectColumnBeyond(FColumns.GetCount(), -1);
        return true;
    case Qt::Key_Home:
        ClearSelectedRows();
        GetDataSet()->First();
        return true;
    case Qt::Key_End:
        ClearSelectedRows();
        GetDataSet()->Last();
        return true;
    case Qt::Key_Delete:
        DeleteRows();
        return true;
    default:
        return false;
    }
}

bool TDBGrid::SelectColumnBeyond(int from, int step)
{
    const int column = NextVisibleColumn(from, step);
    if (column >= 0)
        SetSelectedIndex(column);
    return column >= 0;
}

void TDBGrid::StepRow(int step, bool extendSelection)
{
    TDataSet& dataSet = *GetDataSet();
    UpdateData();
    if (dataSet.GetState() == dsInsert && !dataSet.GetModified()) {
        // Dropping an untouched new row leaves the cursor on the next one, or on the last.
        const bool atEnd = GetCurrentRow() == GetRowCount() - 1;
        if (step < 0 || !atEnd)
            dataSet.Cancel();
        if (step > 0 || atEnd)
            return;
    }
    if (extendSelection && FOptions.Contains(dgMultiSelect)) {
        ExtendMarks(step);
        return;
    }
    ClearSelectedRows();
    if (dataSet.MoveBy(step) == 0 && step > 0 && CanAppendRow())
        dataSet.Append();
}

void TDBGrid::ExtendMarks(int step)
{
    SetCurrentRowSelected(true);
    const TBookmark former = GetDataSet()->GetBookmark();
    if (GetDataSet()->MoveBy(step) == 0)
        return;
    // Going back over marked rows takes the marks off again.
    if (GetCurrentRowSelected())
        FSelectedRows.erase(former);
    SetCurrentRowSelected(true);
}

void TDBGrid::JumpToRow(int row)
{
    ClearSelectedRows();
    GetDataSet()->SetCurrentRow(row);
}

bool TDBGrid::StepCell(int step)
{
    if (SelectColumnBeyond(FSelectedIndex, step))
        return true;
    const int row = GetCurrentRow() + step;
    if (row < 0 || row >= GetRowCount())
        return false;
    StepRow(step, false);
    return SelectColumnBeyond(step > 0 ? -1 : FColumns.GetCount(), step);
}

void TDBGrid::DeleteRows()
{
    TDataSet& dataSet = *GetDataSet();
    if (FReadOnly || !dataSet.GetCanModify() || dataSet.IsEmpty())
        return;
    const char* question = FSelectedRows.size() > 1 ? "Delete all selected records?" : "Delete record?";
    if (FOptions.Contains(dgConfirmDelete) && MsgBoxExt(Localize(question), MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
        return;
    HideEditor();
    if (FSelectedRows.empty())
        dataSet.Delete();
    for (const TBookmark mark : std::exchange(FSelectedRows, {})) {
        if (dataSet.GotoBookmark(mark))
            dataSet.Delete();
    }
}
