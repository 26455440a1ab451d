/*
 * Defines the columns of the contract list and decides the text and colours of its cells. The
 * built-in columns come first; an administrator's layout can then be merged over them, and the
 * columns it added can be taken out again by the names that AddLayoutColumns returned. The text
 * and colour functions keep nothing between calls: they read the row at which the data set stands,
 * and the colours depend on its state and on the days left.
 */
#include "app/documents/list/DocumentGrid.h"

#include "Controls/grid/ColumnsIniSaver.h"
#include "Controls/grid/DBGridExt.h"
#include "app/data/Constants.h"
#include "app/documents/DocListColors.h"
#include "platform/dataset/DataSet.h"

namespace {

struct CColumnInfo {
    const char* Field;
    const char* Caption;
    int Width;
    const char* Format = "";
};

// The order here is the order of the columns in the grid. Each field name has to match a column of
// the list's query.
constexpr CColumnInfo BuiltInColumns[] = {
    {"dc_number", "№ договору", 106},
    {"dc_date", "Дата договору", 92},
    {"dc_date_finish_curr", "Дата закінчення", 102},
    {"dc_term_curr", "Термін дії, кал.днів", 118},
    {"of_shortname", "Виконавець", 134},
    {"cust_name1", "Замовник", 200},
    {"cust_address1", "Замовник: адреса", 150},
    {"cust_phone1", "Замовник: телефон/факс", 154},
    {"cust_email1", "Замовник: e-mail", 120},
    {"cust_name2", "Третя сторона", 110},
    {"cust_address2", "Третя сторона: адреса", 142},
    {"cust_phone2", "Третя сторона: телефон/факс", 182},
    {"cust_email2", "Третя сторона: e-mail", 138},
    {"dc_price_curr", "Сума, грн", 86, ",0.00"},
    {"wk_name", "Вид робіт", 140},
    {"dc_state", "Стан договору", 94},
    {"u_name", "Оператор", 120},
    {"ordr", "Особа, що підписує договір", 180},
    {"days_left", "Днів до закінчення", 116, ",0"},
    {"cnt_addition", "Додаткових угод кількість", 156, ",0"},
    {"dc_comment", "Коментар", 160},
};

int StateOf(const TDataSet& row)
{
    // A data set without the state column gives 0 instead of failing.
    const TField* state = row.FindField("dc_state");
    return state ? state->GetAsInteger() : 0;
}

/// A contract with a term of no days is done on its date and never overdue.
bool IsEndingOrOverdue(const TDataSet& row)
{
    const TField* daysLeft = row.FindField("days_left");
    const TField* term = row.FindField("dc_term_curr");
    if (!daysLeft || (term && !term->IsNull() && term->GetAsInteger() == 0))
        return false;
    // The list's query gives no days for an active contract that ends today or earlier, so null
    // counts as overdue. If the limit is 10, a contract with 10 days left is coloured and one with
    // 11 is not.
    return daysLeft->IsNull() || daysLeft->GetAsInteger() <= g_DocListColors.Days;
}

// Null means that the row keeps the grid's own colours.
const CDocRowColors* ColorsOf(const TDataSet& row)
{
    switch (StateOf(row)) {
    case DB_DC_STATE_PROJECT:
        return &g_DocListColors.Project;
    case DB_DC_STATE_ACTIVE:
        return IsEndingOrOverdue(row) ? &g_DocListColors.LeftDays : nullptr;
    case DB_DC_STATE_COMPLETED:
        return &g_DocListColors.Completed;
    case DB_DC_STATE_CANCELED:
        return &g_DocListColors.Canceled;
    default:
        return nullptr;
    }
}

void SetUnlessNone(TColor& target, TColor color)
{
    if (color != clNone)
        target = color;
}

} // namespace

void ResetDocumentColumns(TDBGridExt* grid)
{
    const CUpdateBracket bracket(*grid->GetColumns());
    grid->GetColumns()->Clear();
    for (const CColumnInfo& column : BuiltInColumns)
        grid->AddColumn(column.Field, column.Caption, column.Width, column.Format);
}

QStringList AddLayoutColumns(TDBGridExt* grid, const QString& layoutText)
{
    TDBGridColumns* columns = grid->GetColumns();
    const CUpdateBracket bracket(*columns);
    CColumnsIniSaver layout(columns, true, true);
    // Taken before any column is added, so it stays at the last column that the grid had: 20 when
    // it holds just the 21 built-in ones.
    int position = columns->GetCount() - 1;
    QStringList added;
    for (const CColumnIniStr& entry : CColumnsIniSaver(layoutText, true, true)) {
        if (!entry.field_name.isEmpty() && layout.find(entry.field_name) == layout.end()) {
            columns->Add()->SetFieldName(entry.field_name);
            // Only fields whose columns are created here are returned, so removing them later
            // leaves the built-in columns alone.
            added += entry.field_name;
        }
        layout.add_item(entry, position);
    }
    layout.apply_to_dbgrid(columns, false);
    return added;
}

void RemoveColumns(TDBGridExt* grid, const QStringList& fieldNames)
{
    TDBGridColumns* columns = grid->GetColumns();
    const CUpdateBracket bracket(*columns);
    // Runs backwards because deleting a column shifts those after it, and a forward loop would
    // skip the next one.
    for (int index = columns->GetCount() - 1; index >= 0; --index) {
        if (fieldNames.contains(columns->GetColumn(index)->GetFieldName()))
            columns->Delete(index);
    }
}

void FieldGetText(TField* field, QString& text, bool)
{
    const int state = StateOf(*field->GetDataSet());
    if (field->GetFieldName() == "dc_state") {
        text = DocumentStateName(state);
        return;
    }
    text = field->GetAsString();
    // Only a project with an empty number gets the word; an active contract without a number stays
    // blank.
    if (text.isEmpty() && state == DB_DC_STATE_PROJECT)
        text = "ПРОЕКТ";
}

void ApplyRowColors(const TDataSet& row, bool highlighted, TGridCanvas& canvas)
{
    const CDocRowColors* colors = ColorsOf(row);
    if (!colors)
        return;
    SetUnlessNone(canvas.FontColor, highlighted ? colors->FontColorHL : colors->FontColor);
    // A highlighted row keeps the grid's own background so that the selection stays visible; the
    // font styles below apply either way.
    if (!highlighted)
        SetUnlessNone(canvas.BrushColor, colors->BackgroundColor);
    canvas.Font = WithStyles(canvas.Font, colors->Styles());
}
