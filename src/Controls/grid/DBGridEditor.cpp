/*
 * Runs the grid's in-place editor: one line editor, created on first use and laid over the current
 * cell. Its key presses pass through eventFilter, which hands navigation keys to the grid and
 * swallows characters the field refuses. FEditorModified ties typing to storing: a user's change
 * sets it, UpdateData writes the text only while it is set, and HideEditor clears it. Text that is
 * to be kept must therefore go through UpdateData before HideEditor runs.
 */
#include "Controls/grid/DBGrid.h"

#include "Controls/grid/DBGridParts.h"
#include "platform/runtime/ScopeExit.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Keys.h"

#include <QLineEdit>

namespace {

/// The keys that an open editor leaves to the grid.
bool IsGridKey(const QKeyEvent& key)
{
    constexpr int keys[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Escape};
    return IsEnterKey(key) || std::ranges::count(keys, key.key()) > 0;
}

// Without a field nothing is valid; with one, an empty text is, so eventFilter lets keys that type
// nothing through to the editor.
bool IsValidText(const TField* field, const QString& text)
{
    return field && std::ranges::all_of(text, [field](QChar character) { return field->IsValidChar(character); });
}

} // namespace

bool TDBGrid::GetEditorMode() const
{
    // isHidden asks about the editor itself, so the mode lasts while only a parent is out of
    // sight.
    return FEditor && !FEditor->isHidden();
}

void TDBGrid::SetEditorMode(bool shown)
{
    if (!shown) {
        // If the text is refused, the exception leaves before HideEditor, and the editor stays
        // open with it.
        UpdateData();
        HideEditor();
    } else if (!GetEditorMode() && CanEditShow()) {
        ShowColumn(FSelectedIndex);
        ShowEditor();
    }
    Invalidate();
}

bool TDBGrid::CanEditColumn(const TColumn* column) const
{
    const TField* field = column ? column->GetField() : nullptr;
    return field && CanChangeRows() && !column->GetReadOnly() && field->GetCanModify();
}

// Read-only columns pass too: their editor opens, and UpdateEditor makes it read-only.
bool TDBGrid::CanEditShow() const
{
    // A line editor would lose the line breaks of a memo and the bytes of a large object.
    const TField* field = GetSelectedField();
    return FOptions.Contains(dgEditing) && field && GetRowCount() > 0 && !field->IsMemo() &&
           field->GetValueKind() != TValueKind::Bytes;
}

QString TDBGrid::GetEditText()
{
    // Needs a current field; ShowEditor, which calls this, runs only after CanEditShow has found
    // one.
    return GetSelectedField()->GetText();
}

void TDBGrid::SetEditText(const QString& text)
{
    if (TField* field = GetSelectedField(); text != field->GetText())
        field->SetText(text);
}

void TDBGrid::UpdateData()
{
    if (!FEditorModified || !FLink->GetEditing())
        return;
    // Cleared first, since a handler may post the row; a refused text stays in the editor to be corrected.
    FEditorModified = false;
    try {
        SetEditText(FEditor->text());
    } catch (...) {
        FEditorModified = GetEditorMode();
        throw;
    }
}

bool TDBGrid::DoExit()
{
    // Stored before the test for an untouched new row, which would otherwise miss text still
    // waiting in the editor.
    UpdateData();
    HideEditor();
    TDataSet* dataSet = GetActiveDataSet();
    if (dataSet && FOptions.Contains(dgCancelOnExit) && dataSet->GetState() == dsInsert && !dataSet->GetModified())
        dataSet->Cancel();
    Invalidate();
    return CControlEvents::DoExit();
}

bool TDBGrid::EditingKey(const QKeyEvent& key)
{
    const bool plain = ShiftStateOf(key) == Qt::NoModifier;
    if (plain && key.key() == Qt::Key_Escape)
        return CancelEditing();
    if (GetEditorMode()) {
        if (IsEnterKey(key))
            SetEditorMode(false);
        return IsEnterKey(key);
    }

    const bool editable = CanEditColumn(GetSelectedColumn());
    // F2 also opens a column that cannot be changed, while Enter there is left unused.
    if (plain && (key.key() == Qt::Key_F2 || (IsEnterKey(key) && editable))) {
        SetEditorMode(true);
        return GetEditorMode();
    }
    const QString typed = TypedText(key);
    if (typed.isEmpty() || !editable || !IsValidText(GetSelectedField(), typed))
        return false;
    // CanEditShow refuses a grid without rows, so the first character typed into an empty grid has
    // to create one.
    if (GetRowCount() == 0 && CanAppendRow())
        GetDataSet()->Append();
    SetEditorMode(true);
    // ShowEditor has selected the old text, so the insertion replaces it: typing 7 over 120 leaves
    // 7.
    if (GetEditorMode())
        FEditor->insert(typed);
    return GetEditorMode();
}

bool TDBGrid::CancelEditing()
{
    // Read before HideEditor clears it. With typed text in a row already modified, this call drops
    // only the text; the next finds the flag false and cancels the row.
    const bool typed = FEditorModified;
    const bool wasEditing = GetEditorMode() || FLink->GetEditing();
    HideEditor();
    // The first Esc takes back the cell, the second the rest of the row.
    if (FLink->GetEditing() && !(typed && GetDataSet()->GetModified()))
        GetDataSet()->Cancel();
    ClearSelectedRows();
    return wasEditing;
}

bool TDBGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != FEditor || event->type() != QEvent::KeyPress)
        return QTableView::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (!IsGridKey(*key))
        return !IsValidText(GetSelectedField(), TypedText(*key));
    keyPressEvent(key);
    key->accept();
    return true;
}

void TDBGrid::ShowEditor()
{
    if (!FEditor) {
        FEditor = new QLineEdit(viewport());
        FEditor->setObjectName("InplaceEditor");
        FEditor->setFrame(false);
        FEditor->setFocusPolicy(Qt::ClickFocus);
        FEditor->installEventFilter(this);
        // When the dataset cannot be put into editing, the flag stays false and UpdateData ignores
        // the text. Filling the editor with setText does not raise textEdited.
        ConnectGuarded(FEditor, &QLineEdit::textEdited, this, [this] { FEditorModified = FLink->Edit(); });
    }
    const QString text = GetEditText();
    const TField* field = GetSelectedField();
    const bool limited = field->GetValueKind() == TValueKind::Text && field->GetSize() > 0;
    // Set before the text, which QLineEdit would cut to the limit. A stored text of 12 characters
    // in a field of size 10 gives a limit of 12, so opening the editor loses nothing.
    FEditor->setMaxLength(std::max<int>(text.size(), limited ? field->GetSize() : SHRT_MAX));
    FEditor->setText(text);
    FEditor->selectAll();
    FEditor->setFont(GetSelectedColumn()->GetFont());
    FEditor->show();
    if (IsActiveControl())
        FEditor->setFocus();
}

void TDBGrid::HideEditor()
{
    FEditorModified = false;
    if (!GetEditorMode())
        return;
    const bool focused = window()->focusWidget() == FEditor;
    // The grid would hand the focus straight back to an editor that is still shown.
    const CScopedValue hiding(FHidingEditor, true);
    // Done before hiding, since Qt passes the focus of a widget being hidden on to another one.
    if (focused)
        setFocus();
    FEditor->hide();
}

void TDBGrid::UpdateEditor()
{
    if (FHidingEditor)
        return;
    if (!CanEditShow())
        HideEditor();
    else if (!GetEditorMode() && FOptions.Contains(dgAlwaysShowEditor) && IsActiveControl())
        RunGuarded([this] { ShowEditor(); });
    if (!GetEditorMode())
        return;
    FEditor->setReadOnly(!CanEditColumn(GetSelectedColumn()));
    // CellRect counts from the grid's corner, but the editor is a child of the viewport: with the
    // viewport at (12, 20), a cell at (52, 40) puts it at (40, 20).
    FEditor->setGeometry(CellRect(FSelectedIndex, GetCurrentRow()).ToQRect().translated(-viewport()->pos()));
    if (hasFocus())
        FEditor->setFocus();
}
