/*
 * Adds to the base grid an order chosen by title clicks, fixed or fitted heights, a storable
 * column layout and cell coordinates relative to the current row. The order is one leading field
 * with its direction plus a comma-separated list of further items; a title click changes the
 * leading field, the former one may move into the list, and OnChangeOrderField tells the owner.
 * Nothing here sorts rows. The layout text last read or written is kept, so that entries can be
 * carried over into the next one.
 */
#include "Controls/grid/DBGridExt.h"

#include "Controls/grid/ColumnsIniSaver.h"
#include "platform/runtime/Text.h"

namespace {

// The base grid gets this as its column factory; the casts to TColumnEx below rely on it.
std::unique_ptr<TColumn> NewColumnEx(TDBGridColumns& collection)
{
    return std::make_unique<TColumnEx>(collection);
}

QString OrderItem(const QString& field, bool ascend)
{
    return field + (ascend ? " Asc" : " Desc");
}

} // namespace

TDBGridExt::TDBGridExt(QWidget* parent, const QString& name) : TDBGrid(parent, name, NewColumnEx)
{
    // Left to this constructor because virtual calls made during the base's would not reach the
    // overrides here, and CalcTitleHeight is pure there.
    LayoutChanged();
}

TColumnEx* TDBGridExt::AddColumn(const QString& fieldName, const QString& caption, int width,
                                 const QString& displayFormat)
{
    const CUpdateBracket bracket(*GetColumns());
    auto* column = static_cast<TColumnEx*>(GetColumns()->Add());
    column->SetFieldName(fieldName);
    column->GetTitle()->SetCaption(caption);
    column->SetDataDisplayFormat(displayFormat);
    if (width > 0)
        column->SetWidth(width);
    return column;
}

TColumnEx* TDBGridExt::GetColumn(int index) const
{
    return static_cast<TColumnEx*>(GetColumns()->GetColumn(index));
}

TColumnEx* TDBGridExt::ColumnByFieldName(const QString& name) const
{
    for (const auto& column : *GetColumns()) {
        if (column->GetField() && SameText(column->GetFieldName(), name))
            return static_cast<TColumnEx*>(column.get());
    }
    return nullptr;
}

void TDBGridExt::SetOptionsExt(TDBGridExtOptions options)
{
    FOptionsExt = options;
    Invalidate();
}

void TDBGridExt::SetHighlightColor(TColor color)
{
    FHighlightColor = color;
    Invalidate();
}

void TDBGridExt::SetHighlightInactiveColor(TColor color)
{
    FHighlightInactiveColor = color;
    Invalidate();
}

void TDBGridExt::SetRowHeight(int height)
{
    // Negative heights become 0, which stands for a height that fits the font.
    FFixedRowHeight = std::max(height, 0);
    LayoutChanged();
}

void TDBGridExt::SetTitleHeight(int height)
{
    FFixedTitleHeight = std::max(height, 0);
    LayoutChanged();
}

int TDBGridExt::CalcRowHeight() const
{
    return FFixedRowHeight > 0 ? FFixedRowHeight : TDBGrid::CalcRowHeight();
}

// Without a fixed height, the tallest visible title decides. A caption with one line break in a
// font 16 pixels high needs 2 * 16 pixels plus both margins; with no visible column the result is
// 0.
int TDBGridExt::CalcTitleHeight() const
{
    if (FFixedTitleHeight > 0)
        return FFixedTitleHeight;
    int height = 0;
    for (const auto& column : *GetColumns()) {
        const TColumnTitle* title = column->GetTitle();
        const int lines = 1 + int(title->GetCaption().count(u'\n'));
        if (column->GetVisible())
            height = std::max(height, lines * QFontMetrics(title->GetFont()).height() + 2 * TGridCanvas::TextMargin);
    }
    return height;
}

void TDBGridExt::SetOrderFieldEx(const QString& field, bool ascend)
{
    if (field == FOrderField && ascend == FOrderAscend)
        return;
    // The former order moves to the head of the list. From "A Asc" with "B Desc" behind it,
    // choosing C gives "C Asc,A Asc,B Desc". If only A's direction changes, the second deletion
    // removes the "A Asc" just moved, leaving "A Desc,B Desc".
    if (!FOrderField.isEmpty() && Has(dgxCollectAllOrderFields)) {
        DeleteOrderFieldFromAux();
        FOrderDefFields = GetOrderString(false);
    }
    FOrderField = Trim(field);
    FOrderAscend = ascend;
    DeleteOrderFieldFromAux();
    Invalidate();
    Notify(OnChangeOrderField);
}

void TDBGridExt::SetOrderDefFields(const QString& fields)
{
    if (fields == FOrderDefFields)
        return;
    FOrderDefFields = Trim(fields);
    // Strips leading commas, also those parted by spaces: ", ,A Asc" becomes "A Asc".
    // GetOrderString puts its own comma before the list.
    while (FOrderDefFields.startsWith(u','))
        FOrderDefFields = Trim(FOrderDefFields.mid(1));
    DeleteOrderFieldFromAux();
    Notify(OnChangeOrderField);
}

void TDBGridExt::DeleteOrderFieldFromAux()
{
    if (!Has(dgxCollectAllOrderFields) || FOrderField.isEmpty())
        return;
    const qsizetype length = FOrderField.size();
    QStringList items = FOrderDefFields.split(u',');
    items.removeIf([&](const QString& item) {
        // The character after the name must be a space, so the order field "num" removes "num
        // Desc" but keeps "num_id Asc". The size test comes first to keep the index within the
        // item.
        return item.size() > length && item[length].isSpace() && SameText(item.left(length), FOrderField);
    });
    FOrderDefFields = items.join(u',');
}

QString TDBGridExt::GetOrderString(bool withKeywords) const
{
    QString order = FOrderDefFields;
    if (!FOrderField.isEmpty())
        order.prepend(OrderItem(FOrderField, FOrderAscend) + (order.isEmpty() ? "" : ","));
    // Without any order the result stays empty, even when keywords are wanted.
    return withKeywords && !order.isEmpty() ? "Order By " + order : order;
}

void TDBGridExt::TitleClick(TColumn* column, Qt::KeyboardModifiers modifiers)
{
    const TField* field = column->GetField();
    // The order's handler may run the query again and so replace the columns.
    const QPointer<TColumn> clicked = column;
    if (Has(dgxOrderOnClickTitle) && field && field->GetDataType() != ftUnknown) {
        const bool ordersNow = column->GetFieldName() == FOrderField;
        // The first click on a title orders ascending, and each further click on the same one
        // turns the direction. With Alt, only the title of the order field has an effect: it
        // clears that field.
        if (!modifiers.testFlag(Qt::AltModifier))
            SetOrderFieldEx(column->GetFieldName(), !ordersNow || !FOrderAscend);
        else if (ordersNow)
            SetOrderFieldEx({}, true);
    }
    if (clicked)
        TDBGrid::TitleClick(clicked, modifiers);
}

QString TDBGridExt::GetIniStrings()
{
    // Starting from the kept text preserves entries of columns the grid lacks; an empty start
    // writes only the present columns.
    CColumnsIniSaver layout(Has(dgxIniLeaveUnusedColumns) ? FLayoutText : QString(), !Has(dgxIniNoSaveVisibility),
                            Has(dgxIniSaveCaptions));
    layout.append_from_dbgrid(GetColumns());
    FLayoutText = layout.get_dbgrid_ini_string();
    return LayoutToIniStrings(layout);
}

void TDBGridExt::SetIniStrings(const QString& state)
{
    FLayoutText = LayoutTextOfIniStrings(state);
    CColumnsIniSaver(FLayoutText, !Has(dgxIniNoReadVisibility), Has(dgxIniReadCaptions))
        .apply_to_dbgrid(GetColumns(), false);
}

TRect TDBGridExt::CellRectEx(int dataCol, int rowOffset, bool title) const
{
    const int row = std::max(GetCurrentRow(), 0) + rowOffset;
    // A row above the first gives an empty rectangle, because CellRect would take -1 for the
    // titles: current row 2 with offset -3 ends there.
    return title || row >= 0 ? CellRect(dataCol, title ? -1 : row) : TRect();
}

bool TDBGridExt::MouseCoordEx(int& dataCol, int& dataRow, bool& isTitle, int x, int y) const
{
    const CGridHit hit = MouseCoord({x, y});
    // The output arguments are untouched when this returns false.
    if (hit.Column < 0)
        return false;
    dataCol = hit.Column;
    isTitle = hit.Area == CGridHit::Title;
    // With row 5 current, a hit on row 7 gives 2 and one on row 4 gives -1.
    dataRow = isTitle ? 0 : hit.Row - GetCurrentRow();
    return true;
}

int TDBGridExt::GetActiveRecordRow() const
{
    return std::max(GetCurrentRow() - GetTopRow(), 0);
}

void TDBGridExt::SetActiveRecordRow(int row)
{
    SetTopRow(GetCurrentRow() - std::clamp(row, 0, GetVisibleRowCount() - 1));
}
