#include "Controls/grid/DBGridExt.h"

#include "platform/runtime/ScopeExit.h"
#include "platform/ui/Keys.h"

#include <QClipboard>
#include <QGuiApplication>

/// What a key or a press may change.
struct TDBGridExt::CPosition {
    bool Active = false;
    int RowCount = 0;
    TBookmark Record;
    int Column = -1;

    bool operator==(const CPosition&) const = default;
};

namespace {

bool IsControlHeld(const QKeyEvent& key)
{
    return key.modifiers().testFlag(Qt::ControlModifier);
}

} // namespace

void TDBGridExt::Scroll()
{
    TDBGrid::Scroll();
    if (OnChangeSelection && !FHandlingInput)
        OnChangeSelection(true);
}

TDBGridExt::CPosition TDBGridExt::GetPosition() const
{
    const TDataSet* dataSet = GetActiveDataSet();
    return dataSet ? CPosition{true, dataSet->GetRowCount(), dataSet->GetBookmark(), GetSelectedIndex()} : CPosition();
}

void TDBGridExt::NotifySelection(const CPosition& before, bool rowSelectionChanged)
{
    const CPosition after = GetPosition();
    if (OnChangeSelection && (rowSelectionChanged || after != before))
        OnChangeSelection(rowSelectionChanged || after.Record != before.Record);
}

bool TDBGridExt::KeyDown(const QKeyEvent& key)
{
    const CPosition before = GetPosition();
    const bool navigation = NavigationChangesSelection(key);
    bool used = false;
    {
        const CScopedValue handling(FHandlingInput, true);
        used = HandleOwnKey(key) || TDBGrid::KeyDown(key);
    }
    NotifySelection(before, navigation);
    return used;
}

bool TDBGridExt::NavigationChangesSelection(const QKeyEvent& key) const
{
    constexpr int keys[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_Home, Qt::Key_End};
    if (std::ranges::count(keys, key.key()) == 0)
        return false;
    if (!GetOptions().Contains(dgMultiSelect) || !GetOptions().Contains(dgRowSelect))
        return true;
    return key.modifiers().testFlag(Qt::ShiftModifier) ? !GetCurrentRowSelected() : !GetSelectedRows().empty();
}

bool TDBGridExt::HandleOwnKey(const QKeyEvent& key)
{
    if (key.key() == Qt::Key_Space && CheckBooleanField(GetSelectedColumn()) && !GetDataSet()->IsEmpty()) {
        ToggleTick();
        return true;
    }
    if (key.matches(QKeySequence::Copy) && !GetEditorMode()) {
        if (CanCopy())
            QGuiApplication::clipboard()->setText(GetSelectedField()->GetAsString());
        return true;
    }
    if (IsEnterKey(key) && GetEditorMode() && Has(dgxAutoPost)) {
        AutoPost();
        SetEditorMode(false);
        return true;
    }
    return false;
}

bool TDBGridExt::CanCopy() const
{
    const TField* field = GetSelectedField();
    if (!field || field->IsNull())
        return false;
    // An empty text field has nothing to copy; any other value that is there is copied, whatever its text.
    const TFieldType type = field->GetDataType();
    const bool isText = type == ftString || type == ftWideString || type == ftFixedChar;
    return !isText || !field->GetAsString().isEmpty();
}

bool TDBGridExt::CanGridAcceptKey(const QKeyEvent& key) const
{
    if (key.key() == Qt::Key_Insert && !IsControlHeld(key))
        return !Has(dgxForbidInsertRow);
    return !(key.key() == Qt::Key_Delete && IsControlHeld(key) && Has(dgxForbidDeleteRow));
}

bool TDBGridExt::CanAppendRow() const
{
    return TDBGrid::CanAppendRow() && !Has(dgxForbidInsertRow);
}

void TDBGridExt::MouseDown(const CGridMouse& mouse)
{
    const CPosition before = GetPosition();
    const bool multiSelect = GetOptions().Contains(dgMultiSelect) && before.Active;
    const bool hadMarks = GetSelectedRows().size() > 1;
    {
        const CScopedValue handling(FHandlingInput, true);
        AutoPost();
        // Before the press, which may scroll a half-shown cell into view.
        const bool onTick = HitsTick(mouse.Position);
        if (multiSelect && MouseCoord(mouse.Position).Row >= 0)
            PressWithMarks(mouse);
        else
            TDBGrid::MouseDown(mouse);
        if (onTick)
            ToggleTick();
    }
    if (GetMouseState() != MouseIdle)
        return;
    const bool marksChanged = mouse.Modifiers.testFlag(Qt::ControlModifier) || hadMarks || GetSelectedRows().size() > 1;
    NotifySelection(before, multiSelect && marksChanged);
}

void TDBGridExt::PressWithMarks(const CGridMouse& mouse)
{
    if (mouse.Button == Qt::RightButton && !mouse.Modifiers.testFlag(Qt::ControlModifier)) {
        // Toggling shows whether the row was marked: a context menu inside a selection is for all of it.
        TDBGrid::MouseDown({mouse.Position, mouse.Button, Qt::ControlModifier, mouse.Double});
        if (GetCurrentRowSelected())
            ClearSelectedRows();
        else
            SetCurrentRowSelected(true);
        return;
    }
    SetCurrentRowSelected(true);
    TDBGrid::MouseDown(mouse);
    if (GetSelectedRows().size() == 1 && GetCurrentRowSelected())
        ClearSelectedRows();
}

bool TDBGridExt::HitsTick(QPoint point)
{
    const CGridHit hit = MouseCoord(point);
    if (hit.Area != CGridHit::Data || !CheckBooleanField(GetColumn(hit.Column)))
        return false;
    TRect cell = CellRect(hit.Column, hit.Row);
    const CRowScope scope(*GetDataSet(), hit.Row);
    if (OnAdjustCellTextRect)
        OnAdjustCellTextRect(cell, GetColumn(hit.Column));
    return TickRect(cell).adjusted(0, 0, 1, 1).contains(point);
}

void TDBGridExt::ToggleTick()
{
    bool ticked = false;
    if (!CheckBooleanField(GetSelectedColumn(), &ticked) || !CanEditColumn(GetSelectedColumn()))
        return;
    GetDataSet()->Edit();
    TField* field = GetSelectedField();
    if (field->GetDataType() == ftBoolean)
        field->SetAsBoolean(!ticked);
    else
        field->SetAsString(ticked ? "0" : "1");
    SetEditText(field->GetText());
    Notify(OnChangeData);
}

void TDBGridExt::AutoPost()
{
    if (Has(dgxAutoPost) && GetActiveDataSet())
        GetDataSet()->CheckBrowseMode();
}

bool TDBGridExt::DoExit()
{
    AutoPost();
    return TDBGrid::DoExit();
}

bool TDBGridExt::CanEditShow() const
{
    return TDBGrid::CanEditShow() && !CheckBooleanField(GetSelectedColumn());
}

QString TDBGridExt::GetEditText()
{
    QString text = TDBGrid::GetEditText();
    if (OnGetEditText)
        OnGetEditText(text);
    return text;
}

void TDBGridExt::SetEditText(const QString& text)
{
    if (OnSetEditText)
        OnSetEditText(text);
    TDBGrid::SetEditText(text);
    Notify(OnChangeData);
}
