/*
 * Owns the editors of a panel in display order and runs operations over the whole list: defaults,
 * reading and writing of values, commits and layout. FEditors and FDescriptions are parallel, so
 * an index into one is valid for the other and both must change together. FLastSize remembers the
 * size last arranged; Add and Clear reset it, which makes the next Arrange place the editors
 * again.
 */
#include "params/ParamEditorCollection.h"

#include "Common/text/Cyrillic.h"
#include "Common/text/StringRoutines.h"
#include "params/CustomParamEditor.h"
#include "params/ParamEditorFreeSpace.h"
#include "platform/runtime/StringList.h"
#include "platform/runtime/Text.h"

namespace {

/// Sorts the positive orders first, then 0, then the negative ones.
std::pair<int, int> PlaceOf(const CCustomParamEditor& editor)
{
    // Orders added as 2, 0, -1, 1, -3 stand as 1, 2, 0, -3, -1.
    return {editor.Order > 0 ? 0 : editor.Order == 0 ? 1 : 2, editor.Order};
}

bool SameInLatinCase(const QString& left, const QString& right)
{
    const auto fold = [](QChar ch) { return IsLatLetter(ch) ? ch.toLower() : ch; };
    return std::equal(left.begin(), left.end(), right.begin(), right.end(),
                      [&](QChar a, QChar b) { return fold(a) == fold(b); });
}

bool IsStored(const CCustomParamEditor& editor)
{
    return !editor.IsDecoration() && !editor.DontStore;
}

/// An empty value keeps a line too, or reading would take it for a missing one.
void StoreValue(TStringList& values, const QString& name, QString text)
{
    // One line holds one value; ReadValues undoes this with SingleLineToText.
    TextToSingleLine(text);
    values.SetValue(name, text);
    if (text.isEmpty())
        values.Add(name + "=");
}

} // namespace

CParamEditorCollection::CParamEditorCollection() = default;
CParamEditorCollection::~CParamEditorCollection() = default;

void CParamEditorCollection::Add(std::unique_ptr<CCustomParamEditor> editor, const QString& descriptionText)
{
    // Looks for the first editor that sorts strictly after the new one, which keeps equal orders
    // as they were added.
    const auto place = std::find_if(begin(), end(), [&](auto& other) { return PlaceOf(*editor) < PlaceOf(*other); });
    // The description goes in first, since inserting into FEditors may invalidate the iterator
    // that gives the index.
    FDescriptions.insert(FDescriptions.begin() + (place - begin()), descriptionText);
    FEditors.insert(place, std::move(editor));
    FLastSize = {};
}

void CParamEditorCollection::Clear()
{
    // The collection is empty before the first editor goes, since losing a focused control runs handlers.
    const auto editors = std::exchange(FEditors, {});
    // The editors taken out above die at the closing brace, after the rest is reset.
    FDescriptions.clear();
    FLastSize = {};
}

CCustomParamEditor* CParamEditorCollection::At(int index) const
{
    return index >= 0 && index < Count() ? FEditors[index].get() : nullptr;
}

QString CParamEditorCollection::NameAt(int index) const
{
    return At(index) ? At(index)->Name : QString();
}

int CParamEditorCollection::IndexOf(const CCustomParamEditor* editor) const
{
    for (int i = 0; i < Count(); ++i)
        if (At(i) == editor)
            return i;
    return -1;
}

CCustomParamEditor* CParamEditorCollection::FindByName(const QString& name) const
{
    for (const auto& editor : FEditors)
        if (SameInLatinCase(editor->Name, name))
            return editor.get();
    return nullptr;
}

CCustomParamEditor* CParamEditorCollection::FindByNameInAnyCase(const QString& name) const
{
    // The closer match wins: with both "Цена" and "цена" present, each is found by its own
    // spelling.
    if (CCustomParamEditor* editor = FindByName(name))
        return editor;
    const auto found = std::find_if(begin(), end(), [&](auto& editor) { return SameText(editor->Name, name); });
    return found == end() ? nullptr : found->get();
}

QString CParamEditorCollection::GetDescriptionText(const QString& name) const
{
    // With no match IndexOf gets null, which equals no editor, and gives -1.
    const int index = IndexOf(FindByNameInAnyCase(name));
    return index < 0 ? QString() : FDescriptions[index];
}

void CParamEditorCollection::SetDefaults()
{
    for (const auto& editor : FEditors)
        if (!editor->IsDecoration())
            editor->SetDefault();
}

// A line that is present counts even when its value is empty. With null values, each stored editor
// is treated as missing and is reset unless keepMissing is set.
void CParamEditorCollection::ReadValues(const TStringList* values, const TStringList* history, const QString& prefix,
                                        bool keepMissing)
{
    for (const auto& editor : FEditors) {
        if (!IsStored(*editor))
            continue;
        if (const int line = values ? values->IndexOfName(QString(prefix + editor->Name)) : -1; line >= 0) {
            QString text = values->GetValueFromIndex(line);
            SingleLineToText(text);
            editor->SetValue(text);
        } else if (!keepMissing) {
            editor->ResetValue();
        }
        if (history)
            editor->LoadHistory(prefix, *history);
    }
    // Waits until all values are set, and includes the editors that the first loop skipped.
    for (const auto& editor : FEditors)
        editor->DoRead();
}

void CParamEditorCollection::WriteValues(TStringList* values, TStringList* history, const QString& prefix) const
{
    for (const auto& editor : FEditors) {
        if (!IsStored(*editor) || !editor->Visible)
            continue;
        if (values)
            StoreValue(*values, prefix + editor->Name, editor->GetValueText());
        if (history)
            editor->SaveHistory(prefix, *history);
    }
}

void CParamEditorCollection::GetValuesText(TStringList& lines, bool visibleOnly) const
{
    lines.Clear();
    for (const auto& editor : FEditors) {
        if (visibleOnly && !editor->Visible)
            continue;
        // The display text is preferred, and the value's own text stands in when that is empty. A
        // line break becomes one blank below: "a\r\nb" gives "a b".
        QString text = editor->GetDisplayText(dtkValue);
        if (text.isEmpty())
            text = editor->GetValueText();
        lines.Insert(0, editor->GetCaption() + ": " + text.replace(u'\n', u' ').remove(u'\r'));
    }
}

void CParamEditorCollection::CommitAll(bool addToHistory)
{
    for (const auto& editor : FEditors) {
        const CScopedValue history(editor->HistoryEnabled, addToHistory);
        editor->DoExit();
    }
}

void CParamEditorCollection::ApplyStates()
{
    for (const auto& editor : FEditors)
        editor->ApplyState();
}

int CParamEditorCollection::Arrange(QSize size)
{
    CParamEditorFreeSpace space(size);
    // A changed cell can move those placed after it, so either all editors are placed or none.
    // With none placed, the space is still fresh and its height is 0.
    if (size != FLastSize || std::any_of(begin(), end(), [](auto& editor) { return editor->IsPlacementChanged(); }))
        for (const auto& editor : FEditors)
            editor->Arrange(space, editor == FEditors.back());
    FLastSize = size;
    return space.UsedHeight();
}
