/*
 * Keeps a grid's columns and settles what a column shows where nothing was set: the caption comes
 * from the field name, the width from the field and the fonts, the font from the grid. The setters
 * of a column's settings go through Change, which reports only a different value. Changed then has
 * Update ask the grid for a new layout, or inside a bracket waits for the last EndUpdate. That
 * layout calls back into MatchDefaultColumns, so FState must be right before Changed runs.
 */
#include "Controls/grid/Columns.h"

#include "Controls/grid/DBGrid.h"
#include "platform/dataset/DataSet.h"
#include "platform/runtime/Text.h"

namespace {

constexpr int WidthWithoutField = 64;
constexpr int TextPadding = 8;
/// A column made for a long text field must leave room for its neighbours.
constexpr int MaxDefaultCharacters = 50;

} // namespace

QString TColumnTitle::GetCaption() const
{
    return FCaption.value_or(FColumn.GetFieldName());
}

void TColumnTitle::SetCaption(const QString& caption)
{
    FColumn.Change(FCaption, caption);
}

QFont TColumnTitle::GetFont() const
{
    return FColumn.GetGrid() ? FColumn.GetGrid()->GetTitleFont() : QFont();
}

void TColumn::Assign(const TColumn& source)
{
    // Written directly, not through the setters, so that the one Changed at the end covers them
    // all.
    FTitle.FCaption = source.FTitle.FCaption;
    FFieldName = source.FFieldName;
    FWidth = source.FWidth;
    FTextsToFit = source.FTextsToFit;
    FWidthBeforeFit = source.FWidthBeforeFit;
    FFont = source.FFont;
    FVisible = source.FVisible;
    FReadOnly = source.FReadOnly;
    Changed();
}

TDBGrid* TColumn::GetGrid() const
{
    return FCollection.GetGrid();
}

int TColumn::GetIndex() const
{
    return FCollection.IndexOf(this);
}

void TColumn::SetIndex(int index)
{
    FCollection.Move(GetIndex(), index);
}

void TColumn::SetFieldName(const QString& name)
{
    // The state goes first: Change may start a layout at once, and in the default state that
    // layout would erase this column if no field has the new name.
    if (name != FFieldName)
        FCollection.FState = csCustomized;
    Change(FFieldName, name);
}

TField* TColumn::GetField() const
{
    const TDataSet* dataSet = GetGrid() ? GetGrid()->GetActiveDataSet() : nullptr;
    return dataSet ? dataSet->FindField(FFieldName) : nullptr;
}

QString TColumn::GetDisplayText() const
{
    const TField* field = GetField();
    return field ? field->GetDisplayText() : QString();
}

void TColumn::SetWidth(int width)
{
    // A negative width becomes 0, which counts as set and does not bring the default width back.
    FWidthBeforeFit = std::max(width, 0);
    Change(FWidth, FWidthBeforeFit);
}

int TColumn::DefaultWidth() const
{
    const TField* field = GetField();
    if (!field)
        return WidthWithoutField;
    // With a display width of 200 and a digit 7 pixels wide, this gives 50 * 7 = 350, and 358 with
    // the padding. The caption is not capped.
    const int characters = std::min(field->GetDisplayWidth(), MaxDefaultCharacters);
    const int valueWidth = characters * QFontMetrics(GetFont()).horizontalAdvance(u'0');
    const int captionWidth = QFontMetrics(FTitle.GetFont()).size(0, FTitle.GetCaption()).width();
    return std::max(valueWidth, captionWidth) + TextPadding;
}

void TColumn::WidenToFit(const QStringList& texts)
{
    FTextsToFit = texts;
    FWidthBeforeFit = FWidth;
    WidenToFit();
}

// With a set width of 80, a text of 100 pixels gives 108; if a smaller font brings the text down
// to 60, the column returns to 80.
void TColumn::WidenToFit()
{
    if (FTextsToFit.isEmpty())
        return;
    const QFontMetrics metrics(GetFont());
    int widest = QFontMetrics(FTitle.GetFont()).size(0, FTitle.GetCaption()).width();
    for (const QString& text : FTextsToFit)
        widest = std::max(widest, metrics.horizontalAdvance(text));
    // What the former font asked for counts no more.
    Change(FWidth, std::max(FWidthBeforeFit.value_or(DefaultWidth()), widest + TextPadding));
}

void TColumn::SetVisible(bool visible)
{
    Change(FVisible, visible);
}

QFont TColumn::GetFont() const
{
    if (FFont)
        return *FFont;
    return GetGrid() ? GetGrid()->font() : QFont();
}

void TColumn::SetFont(const QFont& font)
{
    Change(FFont, font);
}

TColor TColumn::GetColor() const
{
    return GetGrid() ? GetGrid()->GetColor() : clWindow;
}

Qt::Alignment TColumn::GetAlignment() const
{
    const TField* field = GetField();
    return field ? field->GetAlignment() : Qt::AlignLeft;
}

void TColumn::Changed()
{
    FCollection.Changed();
}

TColumn* TDBGridColumns::GetColumn(int index) const
{
    CheckListIndex(index, GetCount());
    return FItems[index].get();
}

int TDBGridColumns::IndexOf(const TColumn* column) const
{
    const auto found = std::ranges::find(FItems, column, &std::unique_ptr<TColumn>::get);
    return found == FItems.end() ? -1 : int(found - FItems.begin());
}

QObjectList TDBGridColumns::AsObjects() const
{
    QObjectList objects;
    for (const auto& column : FItems)
        objects += column.get();
    return objects;
}

TColumn* TDBGridColumns::Add()
{
    // Only the first call finds csDefault and drops the default columns, so pointers to those end
    // here.
    if (std::exchange(FState, csCustomized) == csDefault)
        FItems.clear();
    TColumn* column = FItems.emplace_back(NewColumn()).get();
    Changed();
    return column;
}

void TDBGridColumns::Delete(int index)
{
    CheckListIndex(index, GetCount());
    FItems.erase(FItems.begin() + index);
    // Deleting one default column makes the rest customized, or the next layout would bring it
    // back.
    FState = FItems.empty() ? csDefault : csCustomized;
    Changed();
}

void TDBGridColumns::Clear()
{
    FItems.clear();
    FState = csDefault;
    Changed();
}

void TDBGridColumns::Move(int from, int to)
{
    CheckListIndex(from, GetCount());
    CheckListIndex(to, GetCount());
    if (from == to)
        return;
    // The target counts after the removal: moving 0 to 2 in A B C D gives B C A D.
    std::unique_ptr<TColumn> column = std::move(FItems[from]);
    FItems.erase(FItems.begin() + from);
    FItems.insert(FItems.begin() + to, std::move(column));
    Changed();
}

void TDBGridColumns::Assign(const TDBGridColumns& source)
{
    if (&source == this)
        return;
    // Without the bracket the grid would lay itself out after Clear and again after each column.
    // An empty source leaves the default state.
    const CUpdateBracket bracket(*this);
    Clear();
    for (const auto& column : source)
        Add()->Assign(*column);
}

void TDBGridColumns::EndUpdate()
{
    if (--FUpdateCount == 0 && FChangePending)
        Changed();
}

void TDBGridColumns::Update()
{
    if (FGrid)
        FGrid->LayoutChanged();
}

void TDBGridColumns::Changed()
{
    FChangePending = FUpdateCount > 0;
    if (!FChangePending)
        Update();
}

std::unique_ptr<TColumn> TDBGridColumns::NewColumn()
{
    return FFactory ? FFactory(*this) : std::make_unique<TColumn>(*this);
}

void TDBGridColumns::MatchDefaultColumns(const QStringList& fieldNames)
{
    if (FState != csDefault)
        return;
    // With columns B, X and names A, B, C this gives B, A, C: survivors keep their settings and
    // order, new ones go to the end. FFieldName is written directly, because SetFieldName would
    // customize the state and start another layout.
    std::erase_if(FItems, [&](const auto& column) { return !fieldNames.contains(column->FFieldName); });
    for (const QString& name : fieldNames) {
        if (std::ranges::none_of(FItems, [&](const auto& column) { return column->FFieldName == name; }))
            FItems.emplace_back(NewColumn())->FFieldName = name;
    }
}
