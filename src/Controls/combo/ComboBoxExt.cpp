/*
 * Keeps the selected index, the shown text and the open list of a combo box in step. Changes of
 * item or text pass through ShowState, which fires no OnChange; ItemChosen and the edit part
 * notify after calling it. Changes of style, options, read-only and edit-only state go through
 * UpdateParts, which rebuilds the parts. FindStringPosition is the one search behind typing,
 * SetText and the check on leaving.
 */
#include "Controls/combo/ComboBoxExt.h"

#include "Common/numbers/NumberText.h"
#include "Controls/combo/ComboBoxEdit.h"
#include "Controls/common/StateText.h"
#include "Controls/edits/EditExt.h"
#include "platform/runtime/Numbers.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Keys.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QListView>

TComboBoxExt::TComboBoxExt(QWidget* parent, const QString& name, TComboBoxStyleExt style)
    : QComboBox(parent), CControlEvents(this), Items(this), FStyle(style)
{
    setObjectName(name);
    setInsertPolicy(NoInsert);
    setSizeAdjustPolicy(AdjustToContents);
    setMaxVisibleItems(8);
    PrepareList();
    UpdateParts();
    // Qt emits activated for a choice by the user and not for setCurrentIndex, so changes from
    // code stay silent.
    ConnectGuarded(this, &QComboBox::activated, this, [this] { ItemChosen(); });
}

TComboBoxEdit* TComboBoxExt::EditPart() const
{
    // Null while the combo box is not editable. The cast holds because UpdateParts installs a
    // TComboBoxEdit as the line edit.
    return static_cast<TComboBoxEdit*>(lineEdit());
}

void TComboBoxExt::ShowState(int index, const QString& text)
{
    const QString shown = text;
    // Selecting an index makes Qt write that item's text into the field, so the wanted text has to
    // be assigned after it. A field without focus is put back to its start, to show the beginning
    // of a long text.
    if (index != currentIndex()) {
        setCurrentIndex(index);
        if (EditPart() && !hasFocus())
            EditPart()->setCursorPosition(0);
    }
    if (EditPart())
        EditPart()->AssignText(shown);
    if (FOpenList)
        FOpenList->setCurrentIndex(model()->index(index, 0));
}

void TComboBoxExt::ChangeItems(const std::function<void()>& change)
{
    // The persistent index follows its row: with row 2 selected, an insertion at 0 moves it to 3,
    // and removing the row makes it -1. ShowState then also undoes the selection that Qt makes by
    // itself when the first item enters an empty list.
    const QPersistentModelIndex selected = model()->index(currentIndex(), 0);
    const QString text = StyleHasEdit() || FEditOnly ? GetText() : QString();
    change();
    ShowState(selected.row(), selected.isValid() ? Items.Get(selected.row()) : text);
}

void TComboBoxExt::ItemChosen()
{
    // The text is set even if the index stays the same, since the user may have typed over the
    // item before choosing it again.
    ShowState(currentIndex(), itemText(currentIndex()));
    if (hasFocus())
        SelectAll();
    Notify(OnClick);
    Notify(OnChange);
}

void TComboBoxExt::SetItemIndex(int index)
{
    // A bad index or a disabled row is no error but selects nothing, which also empties the text.
    if (index < 0 || index >= count() || (!GetRowEnabled(index) && !FOptions.Contains(ceoAllowSelectDisabledItem)))
        index = -1;
    ShowState(index, itemText(index));
}

int TComboBoxExt::GetItemId() const
{
    return currentIndex() < 0 ? EmptyItemId : Items.GetIds(currentIndex());
}

void TComboBoxExt::SetText(const QString& text)
{
    // Of several items with the same text the selected one is kept; a search would jump to the
    // first of them.
    if (currentIndex() >= 0 && text == itemText(currentIndex()))
        return ShowState(currentIndex(), text);
    const bool searches = FOptions.Contains(ceoAutoSearch) || (!StyleHasEdit() && !FEditOnly);
    ShowState(searches ? FindStringPosition(text, true) : -1, text);
}

void TComboBoxExt::Clear()
{
    Items.Clear();
    // Removing the items leaves a free text in the field, so it is emptied separately.
    SetItemIndex(-1);
}

int TComboBoxExt::GetSelStart() const
{
    return EditPart() ? EditPart()->GetSelStart() : 0;
}

int TComboBoxExt::GetSelLength() const
{
    return EditPart() ? EditPart()->GetSelLength() : 0;
}

void TComboBoxExt::SetSelStart(int start)
{
    if (EditPart())
        EditPart()->SetSelStart(start);
}

void TComboBoxExt::SetSelLength(int length)
{
    if (EditPart())
        EditPart()->SetSelLength(length);
}

void TComboBoxExt::SelectAll()
{
    if (EditPart())
        EditPart()->selectAll();
}

void TComboBoxExt::SetStyleExt(TComboBoxStyleExt style)
{
    if (std::exchange(FStyle, style) != style)
        UpdateParts();
}

void TComboBoxExt::SetReadOnly(bool readOnly)
{
    if (std::exchange(FReadOnly, readOnly) != readOnly)
        UpdateParts();
}

void TComboBoxExt::SetEditOnly(bool editOnly)
{
    if (std::exchange(FEditOnly, editOnly) != editOnly)
        UpdateParts();
}

void TComboBoxExt::SetOptions(TComboBoxExtOptions options)
{
    if (std::exchange(FOptions, options) == options)
        return;
    // Whether a row is enabled in the model depends on ceoExtendedDraw, so writing each kind back
    // works it out again under the new options.
    for (int i = 0; i < count(); ++i)
        Items.PutRowKind(i, Items.GetRowKind(i));
    UpdateParts();
}

void TComboBoxExt::SetSorted(bool sorted)
{
    if (std::exchange(FSorted, sorted) != sorted && sorted)
        Items.Sort();
}

TComboBoxExtItemKind TComboBoxExt::GetRowKind(int index) const
{
    return FOptions.Contains(ceoExtendedDraw) ? Items.GetRowKind(index) : cikNormal;
}

bool TComboBoxExt::IsRowEnabled(int index) const
{
    return index < 0 || index >= count() || GetRowEnabled(index);
}

int TComboBoxExt::FindStringPosition(const QString& text, bool exact) const
{
    // With the shortest-string option, "Lv" finds "Lviv" even if "Lviv region" stands before it;
    // without the option the first match is returned. Among equally short items the earlier one
    // stays. An empty text matches the first enabled item, which DoExit relies on.
    const bool takeFirst = exact || text.isEmpty() || !FOptions.Contains(ceoAutoSearchShortestString);
    int best = -1;
    qsizetype bestLength = std::numeric_limits<int>::max();
    for (int i = 0; i < count(); ++i) {
        const QString item = Items.Get(i);
        if (item.size() >= bestLength || (exact && item.size() != text.size()) ||
            !item.startsWith(text, Qt::CaseInsensitive) || !GetRowEnabled(i))
            continue;
        if (takeFirst)
            return i;
        best = i;
        bestLength = item.size();
    }
    return best;
}

bool TComboBoxExt::CheckString(const QString& candidate) const
{
    // An empty candidate passes this test as long as one item is enabled.
    if (FOptions.Contains(ceoTypeOnlyFromList) && !FEditOnly && FindStringPosition(candidate, false) < 0)
        return false;
    return KeepsMaxLength(candidate, GetText(), FMaxLength) && MatchesInputType(candidate, FEditInputType);
}

int TComboBoxExt::GetAsInteger() const
{
    return StrToIntDef(GetText(), 0);
}

void TComboBoxExt::SetAsInteger(int value)
{
    SetText(QString::number(value));
}

double TComboBoxExt::GetAsDouble() const
{
    // A lone minus sign is a number the user has just begun, so it counts as 0 instead of raising
    // an error.
    return GetText().isEmpty() || GetText() == "-" ? 0 : str_ToDouble(GetText());
}

void TComboBoxExt::SetAsDouble(double value)
{
    SetText(TEditExt::FormatDouble(value, FMaxLength, 0, {eeAutoIncPrecision}, 0));
}

QString TComboBoxExt::GetIniStrings() const
{
    const QString index = "ItemIndex=" + QString::number(currentIndex());
    if (SavesText())
        return index + "\nText=" + GetText();
    return currentIndex() >= 0 ? index : QString();
}

void TComboBoxExt::SetIniStrings(const QString& state)
{
    const int index = StrToIntDef(StateValue(state, "ItemIndex").value_or(QString()), -1);
    const std::optional<QString> text = SavesText() ? StateValue(state, "Text") : std::nullopt;
    // A state with neither a usable index nor a text leaves the control as it was.
    if (index >= 0 || text)
        SetItemIndex(index);
    // The text comes last and wins: if the state says row 2 and "Kyiv" but row 2 is now "Lviv",
    // "Kyiv" is shown.
    if (text && *text != GetText())
        SetText(*text);
}

bool TComboBoxExt::GetDroppedDown() const
{
    return view()->isVisible();
}

bool TComboBoxExt::Focused() const
{
    return hasFocus() || GetDroppedDown();
}

bool TComboBoxExt::DoExit()
{
    const bool mustBeItem = !IsPlainField() && StyleHasEdit() && FOptions.Contains(ceoChooseOnlyFromList);
    if (mustBeItem && (currentIndex() < 0 || GetText() != itemText(currentIndex()))) {
        // The text goes back to the current item or, if there is none, to the first enabled one,
        // and false reports that the exit was refused. If no item is enabled, the exit goes ahead.
        if (const int first = FindStringPosition({}, false); first >= 0) {
            SetItemIndex(currentIndex() < 0 ? first : currentIndex());
            QApplication::beep();
            return false;
        }
    }
    return CControlEvents::DoExit();
}

void TComboBoxExt::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // A list without an edit part would take Ctrl+Tab's tab character for a search, and the page control would never
    // see it.
    if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && event->modifiers().testFlag(Qt::ControlModifier))
        return event->ignore();
    const bool movesInList =
        key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown;
    // QComboBox would change the item on these keys even though a plain field shows no list.
    if (!IsPlainField() || !movesInList)
        QComboBox::keyPressEvent(event);
}

void TComboBoxExt::wheelEvent(QWheelEvent* event)
{
    // Scrolling a form must not change the fields that pass under the pointer.
    if (hasFocus() && !IsPlainField())
        QComboBox::wheelEvent(event);
    else
        event->ignore();
}

void TComboBoxExt::mousePressEvent(QMouseEvent* event)
{
    if (HasButton())
        QComboBox::mousePressEvent(event);
}

bool TComboBoxExt::eventFilter(QObject* watched, QEvent* event)
{
    // Typing while the list is dropped down goes to the edit part.
    if (event->type() != QEvent::KeyPress || !EditPart() || EditPart()->isReadOnly())
        return QComboBox::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Keys without text, such as the arrows, stay with the list.
    if (TypedText(*key).isEmpty() && key->key() != Qt::Key_Backspace && key->key() != Qt::Key_Delete)
        return false;
    // The list is closed before the key is sent on, and true keeps the list from using the same
    // key for its own search.
    hidePopup();
    QApplication::sendEvent(this, event);
    return true;
}
