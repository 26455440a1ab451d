/*
 * Lists a contract's additional agreements in a grid over an in-memory data set and opens the
 * chosen one for viewing. Fill replaces the rows and collects the executor texts, which then
 * decide how wide their column must be to show each within two lines. The same measuring is
 * repeated when the grid's font changes, and the drawing handler wraps the text to match.
 */
#include "app/documents/card/AdditionsPage.h"

#include "Common/MemoryDataSet.h"
#include "Controls/buttons/ButtonPict.h"
#include "Controls/grid/GridCanvas.h"
#include "CustomForms/CommonImagesDM.h"
#include "app/documents/card/CardParts.h"
#include "app/documents/card/MorvekInfoDocumentFrm.h"
#include "platform/ui/Action.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>

namespace {

// Decides both the strike-out of a row and the state text it shows.
bool IsVoid(int dc_state)
{
    return dc_state == DB_DC_STATE_CANCELED || dc_state == DB_DC_STATE_DELETED;
}

// The row height and the fitting test both depend on this number, so they change together.
constexpr int ExecutorLines = 2;
/// The margins of a cell's text and the grid line.
constexpr int CellRoom = 2 * TGridCanvas::TextMargin + 1;

bool FitsExecutorLines(const QFontMetrics& metrics, const QString& text, int width)
{
    const QRect tall(0, 0, width, ExecutorLines * 4 * metrics.height());
    return metrics.boundingRect(tall, Qt::TextWordWrap, text).height() <= ExecutorLines * metrics.height();
}

// Replaces the data model's null marker with a real null, so that the marker itself is not stored
// in the data set as a date or a number.
template <class Value>
Variant OrNull(Value value)
{
    return IS_DB_NULL(value) ? Null() : Variant(value);
}

} // namespace

TAdditionsPage::TAdditionsPage(TPageControlExt* pages)
    : TTabSheet(pages, "AdditionsTabSheet", "Додаткові угоди"), AddDataSet(new TMemoryDataSet(this)),
      AddLabel(MakeLabel(this, "AddLabel")), AddDBGrid(MakeListGrid(this, "AddDBGrid", *AddDataSet))
{
    DefineColumns();
    auto* actions = new TActionList(this, TCommonImagesDM::ImageList());
    TAction* view = actions->Add({.Name = "ActViewAddition",
                                  .Caption = "Перегляд додаткової угоди",
                                  .ImageIndex = ciView,
                                  .ShortCut = Qt::Key_F3});
    // Viewing reads dc_id from the current row, so the action needs a row as well as this page in
    // front.
    view->OnUpdate = [this, view] {
        view->setEnabled(GetPageControl()->GetActivePage() == this && !AddDataSet->IsEmpty());
    };
    view->OnExecute = [this] { ViewDocument(this, AddDataSet->FieldByName("dc_id")->GetAsInteger()); };
    // Double click, button, popup menu and F3 share one action.
    AddDBGrid->OnDblClick = [view] { view->Execute(); };
    AddDBGrid->OnPreDrawColumnCell = [this](TRect& rect, int, TColumn* column, TGridDrawState, bool,
                                            bool& drawDefault) {
        AddDBGridPreDrawColumnCell(rect, column, drawDefault);
    };
    AddDBGrid->installEventFilter(this);
    SetPopupMenu(AddDBGrid, "AddDBGridPopup", {view});

    auto* viewButton = new TButtonPict(this, "ViewAdditionBtn");
    viewButton->SetAction(view);
    setLayout(Column({Row({AddLabel, Spring(), viewButton}), Grow(AddDBGrid)}));
}

void TAdditionsPage::DefineColumns()
{
    // The fields dc_id and dc_state have no column of their own: the first is for opening the
    // agreement, the second for striking out its row.
    TFieldDefs& fields = AddDataSet->FieldDefs;
    fields.Add("dc_id", ftInteger);
    fields.Add("dc_number", ftWideString, 255);
    fields.Add("dc_date", ftDate);
    fields.Add("dc_date_finish", ftDate);
    fields.Add("dc_term", ftInteger);
    fields.Add("dc_of_name", ftWideString, 512);
    fields.Add("dc_price", ftFloat);
    fields.Add("dc_state", ftInteger);
    fields.Add("dc_state_text", ftWideString, 64);

    AddDBGrid->AddColumn("dc_number", "№ угоди", 120);
    AddDBGrid->AddColumn("dc_date", "Дата угоди", 78);
    AddDBGrid->AddColumn("dc_of_name", "Виконавець", 360);
    AddDBGrid->AddColumn("dc_date_finish", "Дата закінчення\nдоговору", 106);
    AddDBGrid->AddColumn("dc_term", "Термін дії\nдоговору", 72);
    AddDBGrid->AddColumn("dc_price", "Сума за\nдоговором", 90, ",0.00");
    AddDBGrid->AddColumn("dc_state_text", "Стан угоди", 84);
}

void TAdditionsPage::Fill(const std::vector<CDBDocument>& agreements)
{
    AddDataSet->Close();
    AddDataSet->Open();
    // These texts are measured for the column width, so they must go together with the rows they
    // came from.
    FExecutorTexts.clear();
    for (const CDBDocument& agreement : agreements)
        AddRow(agreement);
    // Appending leaves the last row current; the list should open on its first.
    AddDataSet->First();
    // Must follow the loop, which collects the texts to be measured.
    FitExecutorColumn();
    AddLabel->setText("Додаткових угод: " + QString::number(agreements.size()));
    SetTabVisible(!agreements.empty());
}

void TAdditionsPage::FitExecutorColumn()
{
    if (const TColumnEx* column = AddDBGrid->ColumnByFieldName("dc_of_name")) {
        // Remembers the width before widening as the least one. Each later measuring starts from
        // it again, so a smaller font can also bring the column back down to it.
        FExecutorWidth = column->GetWidth();
        WidenExecutorColumn();
    }
}

void TAdditionsPage::WidenExecutorColumn()
{
    TColumnEx* column = AddDBGrid->ColumnByFieldName("dc_of_name");
    if (!column)
        return;
    // Two lines keep the other columns in sight, where the whole text in one line would push them out.
    const QFontMetrics metrics(column->GetFont());
    // Applies to all rows, whether their executor text wraps or not.
    AddDBGrid->SetRowHeight(ExecutorLines * metrics.height() + CellRoom);
    int width = FExecutorWidth;
    for (const QString& text : FExecutorTexts) {
        const int oneLine = metrics.horizontalAdvance(text) + CellRoom;
        // The width carries over from text to text, so the result suits the most demanding one.
        // From 360, a text that takes 340 in one line changes nothing, while one that takes 900
        // widens the column by 2 at a time until it wraps into two lines. Reaching the one-line
        // width ends the loop in any case, even for a text that can't be broken.
        while (width < oneLine && !FitsExecutorLines(metrics, text, width - CellRoom))
            width += 2;
    }
    column->SetWidth(width);
}

bool TAdditionsPage::eventFilter(QObject* watched, QEvent* event)
{
    // What was measured in the former font counts no more.
    if (watched == AddDBGrid && event->type() == QEvent::FontChange)
        WidenExecutorColumn();
    // The event is only observed here; whether it goes on to the grid is left to the base class.
    return TTabSheet::eventFilter(watched, event);
}

void TAdditionsPage::AddRow(const CDBDocument& agreement)
{
    // The cell below takes its value from this same entry, so the text measured is the text shown.
    FExecutorTexts += ExecutorText(agreement);
    // The state text names only the canceled and deleted states as they are; any other is shown
    // under the name of the active one. The field dc_state keeps the agreement's real state.
    const std::pair<const char*, Variant> values[] = {
        {"dc_id", agreement.dc_id},
        {"dc_number", agreement.dc_number},
        {"dc_date", OrNull(agreement.dc_date)},
        {"dc_date_finish", OrNull(agreement.dc_date_finish)},
        {"dc_term", OrNull(agreement.dc_term)},
        {"dc_of_name", FExecutorTexts.back()},
        {"dc_price", OrNull(agreement.dc_price)},
        {"dc_state", agreement.dc_state},
        {"dc_state_text", DocumentStateName(IsVoid(agreement.dc_state) ? agreement.dc_state : DB_DC_STATE_ACTIVE)}};
    AddDataSet->Append();
    for (const auto& [field, value] : values)
        AddDataSet->FieldByName(field)->SetValue(value);
    AddDataSet->Post();
}

// Called for each cell, and reads dc_state from the data set's current record, so it relies on the
// grid having moved the data set to the row being drawn.
void TAdditionsPage::AddDBGridPreDrawColumnCell(const TRect& rect, const TColumn* column, bool& drawDefault)
{
    TGridCanvas& canvas = *AddDBGrid->GetCanvas();
    // Set in both directions, so that a void row's strike-out does not stay on for the cells drawn
    // after it.
    canvas.Font.setStrikeOut(IsVoid(AddDataSet->FieldByName("dc_state")->GetAsInteger()));
    if (column->GetFieldName() != "dc_of_name")
        return;
    canvas.WrappedTextRect(rect, column->GetDisplayText());
    // The text is already drawn, so the grid must not draw its own over it.
    drawDefault = false;
}
