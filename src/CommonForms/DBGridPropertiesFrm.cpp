/*
 * Runs a dialog on a working copy of a grid's columns and writes the copy back only after OK.
 * EditColumns fills a checkable list and, in names mode, a table of titles, shows the form, then
 * applies the result. List items carry the index of their column and table rows are numbered by
 * it, so the two stay matched while the operator reorders the list. A title edited in the table is
 * copied to the list, and an empty table stands for "no renaming" throughout.
 */
#include "CommonForms/DBGridPropertiesFrm.h"

#include "Common/MsgBoxExt.h"
#include "Common/localization/Localization.h"
#include "Controls/buttons/ButtonPict.h"
#include "Controls/grid/Columns.h"
#include "Controls/lists/ListBoxDrag.h"
#include "CustomForms/CommonImagesDM.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Hints.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTableWidget>

namespace {

// Cell positions in CaptionGrid, in the order of its two header labels.
enum ECaptionGridColumn { FieldNameCell, TitleCell };

// The column's index when Fill ran. It travels with the item, so it stays right after moves, while
// the row number does not.
int ColumnOf(const QListWidgetItem* item)
{
    return item->data(Qt::UserRole).toInt();
}

bool IsChecked(const QListWidgetItem* item)
{
    return item->checkState() == Qt::Checked;
}

// Titles may hold line breaks, which a list row has no room for: "Unit\r\nprice" is listed as
// "Unit price". The title table keeps the breaks, and it is from there that titles are saved.
QString OnOneLine(QString title)
{
    return title.remove('\r').replace('\n', ' ');
}

} // namespace

TDBGridPropertiesForm::TDBGridPropertiesForm(QWidget* owner)
    : TCustomSearchForm(owner), TabControl(Make<QTabBar>(this, "TabControl")),
      CheckListBox(Make<QListWidget>(this, "CheckListBox")), CaptionGrid(Make<QTableWidget>(this, "CaptionGrid")),
      UpButton(new TButtonPict(this, "UpButton", TCommonImagesDM::ImageList(), ciUp)),
      DownButton(new TButtonPict(this, "DownButton", TCommonImagesDM::ImageList(), ciDown)),
      OkBtn(MakeButton(this, "OkBtn", Localize("OK"), [this] { OkBtnClick(); })),
      CancelBtn(MakeResultButton("CancelBtn", "Відмова", mrCancel)), StatusBar(Make<QStatusBar>(this, "StatusBar"))
{
    setObjectName("DBGridPropertiesForm");
    setWindowTitle("Параметри");
    // The order of the tabs matters: index 0 is taken for the columns page wherever the current
    // tab is tested.
    TabControl->addTab("Стовпчики");
    TabControl->addTab("Назви");
    TabControl->setExpanding(false);
    SetUpCaptionGrid();
    SetHint(UpButton, "Перемістити вище");
    SetHint(DownButton, "Перемістити нижче");
    OkBtn->setDefault(true);
    StatusBar->setSizeGripEnabled(false);
    setLayout(
        Column({TabControl, Grow(Row({CheckListBox, CaptionGrid, Column({Spring(), UpButton, DownButton, Spring()})})),
                Row({Grow(StatusBar), OkBtn, CancelBtn})}));

    // MoveItem does not check its rows. These two calls stay in range because CheckListBoxClick
    // disables the button that would lead past an end or act on no row.
    UpButton->OnClick = [this] { MoveItem(CheckListBox->currentRow(), CheckListBox->currentRow() - 1); };
    DownButton->OnClick = [this] { MoveItem(CheckListBox->currentRow(), CheckListBox->currentRow() + 1); };
    (new CListBoxDrag(CheckListBox))->OnDrop = [this](int from, int to) { MoveItem(from, to); };
    // Connected after the tabs are added, since the first addTab already changes the current tab
    // and would call the handler in a half-built form.
    ConnectGuarded(TabControl, &QTabBar::currentChanged, this, [this] { TabControlChange(); });
    ConnectGuarded(CheckListBox, &QListWidget::currentRowChanged, this, [this] { CheckListBoxClick(); });
    // Fires for a changed tick and for a changed text alike, so the counter follows both.
    ConnectGuarded(CheckListBox, &QListWidget::itemChanged, this, [this] { RefreshStatus(); });
    ConnectGuarded(CaptionGrid, &QTableWidget::itemChanged, this, [this] { CaptionGridSetEditText(); });

    SetFormSize({420, 440}, {320, 240});
    SetPlacementSaving(true);
}

void TDBGridPropertiesForm::SetUpCaptionGrid()
{
    CaptionGrid->setColumnCount(2);
    CaptionGrid->setHorizontalHeaderLabels({"Поле", "Назва"});
    CaptionGrid->setColumnWidth(FieldNameCell, 123);
    CaptionGrid->horizontalHeader()->setStretchLastSection(true);
    CaptionGrid->verticalHeader()->hide();
    CaptionGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    CaptionGrid->setTabKeyNavigation(false);
    // Keeps the current cell in the title column, the only one that can be edited. Setting the
    // cell raises this signal once more, but then with TitleCell, so it ends there.
    ConnectGuarded(CaptionGrid, &QTableWidget::currentCellChanged, this, [this] {
        if (CaptionGrid->currentColumn() == FieldNameCell)
            CaptionGrid->setCurrentCell(CaptionGrid->currentRow(), TitleCell);
    });
}

// The columns must not be null and must outlive the dialog. The modal result is returned even when
// mrOk could not be applied because the columns changed meanwhile.
int TDBGridPropertiesForm::EditColumns(TDBGridColumns* columns, bool namesMode)
{
    // The form can be shown repeatedly, and a move made last time must not reorder the columns
    // now.
    FOrderChanged = false;
    Fill(*columns, namesMode);
    TabControl->setCurrentIndex(0);
    // With the tabs hidden the operator cannot leave the columns page, which suits a title table
    // without rows.
    TabControl->setVisible(namesMode);
    // Called directly because setCurrentIndex sends no signal when tab 0 was current already.
    TabControlChange();

    // A logout may close the query under the dialog, and with it take the default columns away.
    const QObjectList offered = columns->AsObjects();
    const int result = ShowModal();
    // The items hold indexes, so they mean something only while the same columns stand in the same
    // order. If the list differs after the modal loop, nothing is written.
    if (result == mrOk && columns->AsObjects() == offered)
        Apply(*columns);
    return result;
}

void TDBGridPropertiesForm::Fill(const TDBGridColumns& columns, bool namesMode)
{
    // Without the blockers, itemChanged would run CaptionGridSetEditText while a row still lacks
    // its title cell, and TitleOf would dereference null.
    const QSignalBlocker quietList(CheckListBox), quietGrid(CaptionGrid);
    CheckListBox->clear();
    CaptionGrid->setRowCount(namesMode ? columns.GetCount() : 0);
    for (int index = 0; index < columns.GetCount(); ++index) {
        const TColumn* column = columns.GetColumn(index);
        const QString title = column->GetTitle()->GetCaption();
        // Skipped columns make list rows and column indexes differ: if column 1 of four is
        // skipped, list row 1 carries index 2.
        if (!namesMode && !column->GetVisible() && title == column->GetFieldName())
            continue;
        auto* item = new QListWidgetItem(OnOneLine(title), CheckListBox);
        item->setData(Qt::UserRole, index);
        item->setCheckState(column->GetVisible() ? Qt::Checked : Qt::Unchecked);
        if (namesMode) {
            CaptionGrid->setItem(index, FieldNameCell, new QTableWidgetItem(column->GetFieldName()));
            // Enabled only, so the field name can be neither edited nor selected.
            CaptionGrid->item(index, FieldNameCell)->setFlags(Qt::ItemIsEnabled);
            CaptionGrid->setItem(index, TitleCell, new QTableWidgetItem(title));
        }
    }
    CaptionGrid->resizeRowsToContents();
    CaptionGrid->setCurrentCell(0, TitleCell);
}

// Works in an order that keeps the stored indexes valid: titles, then visibility, and positions
// last. Columns that were not offered keep their title and visibility.
void TDBGridPropertiesForm::Apply(TDBGridColumns& columns) const
{
    const CUpdateBracket bracket(columns);
    for (int index = 0; index < CaptionGrid->rowCount(); ++index)
        columns.GetColumn(index)->GetTitle()->SetCaption(TitleOf(index));
    // Pointers are collected before any column moves, because the first SetIndex may make the
    // indexes in the items stale.
    std::vector<TColumn*> listed;
    for (const QListWidgetItem* item : Items())
        listed.emplace_back(columns.GetColumn(ColumnOf(item)))->SetVisible(IsChecked(item));
    // Skipped unless something was moved. With column 1 left out of the list, writing places 0, 1,
    // 2 would set column 2 to index 1 although the operator never touched the order.
    for (int place = 0; FOrderChanged && place < int(listed.size()); ++place)
        listed[place]->SetIndex(place);
}

// Here `to` is the row the item ends up in, counted after its removal: in A B C, moving 0 to 2
// takes A out, leaving B C, and inserts it at 2, giving B C A.
void TDBGridPropertiesForm::MoveItem(int from, int to)
{
    CheckListBox->insertItem(to, CheckListBox->takeItem(from));
    CheckListBox->setCurrentRow(to);
    FOrderChanged = true;
    // Taking and inserting change the current row and the count on the way, so the buttons are set
    // once more from the final state.
    CheckListBoxClick();
}

QList<QListWidgetItem*> TDBGridPropertiesForm::Items() const
{
    QList<QListWidgetItem*> items;
    for (int row = 0; row < CheckListBox->count(); ++row)
        items += CheckListBox->item(row);
    return items;
}

// Valid only in names mode and for an index below the row count; the cell is not checked for null.
QString TDBGridPropertiesForm::TitleOf(int column) const
{
    return CaptionGrid->item(column, TitleCell)->text();
}

// False for every column outside names mode, since the table then has no rows. The row test must
// come first, as it keeps TitleOf from a missing cell.
bool TDBGridPropertiesForm::IsUnnamed(int column) const
{
    return column < CaptionGrid->rowCount() && TitleOf(column) == CaptionGrid->item(column, FieldNameCell)->text();
}

void TDBGridPropertiesForm::TabControlChange()
{
    const bool columnsPage = TabControl->currentIndex() == 0;
    for (QWidget* control : std::initializer_list<QWidget*>{CheckListBox, UpButton, DownButton})
        control->setVisible(columnsPage);
    CaptionGrid->setVisible(!columnsPage);
    CheckListBoxClick();
    RefreshStatus();
}

// No current row is -1, which disables both buttons. In a list of three, row 2 leaves only Up
// enabled, as 2 < 2 fails.
void TDBGridPropertiesForm::CheckListBoxClick()
{
    const int row = CheckListBox->currentRow();
    UpButton->setEnabled(row > 0);
    DownButton->setEnabled(row >= 0 && row < CheckListBox->count() - 1);
}

// Rewrites all list texts instead of looking for the edited one. The signals this sets off only
// refresh the status, so the list never writes back to the table.
void TDBGridPropertiesForm::CaptionGridSetEditText()
{
    for (QListWidgetItem* item : Items())
        item->setText(OnOneLine(TitleOf(ColumnOf(item))));
    RefreshStatus();
}

// Counts ticked items on the first page and items whose title differs from the field name on the
// second, even if that title was there before the dialog opened. The total is the offered items:
// three ticks among five give "3/5".
void TDBGridPropertiesForm::RefreshStatus()
{
    const bool columnsPage = TabControl->currentIndex() == 0;
    const auto counts = [&](const QListWidgetItem* item) {
        return columnsPage ? IsChecked(item) : !IsUnnamed(ColumnOf(item));
    };
    StatusBar->showMessage(Localize(columnsPage ? "Відмічено: " : "Змінено: ") +
                           QString("%1/%2").arg(std::ranges::count_if(Items(), counts)).arg(CheckListBox->count()));
}

// Asks before accepting ticked columns whose title is just the field name. Outside names mode
// there are none, so OK closes at once.
void TDBGridPropertiesForm::OkBtnClick()
{
    const auto isShownUnnamed = [this](const QListWidgetItem* item) {
        return IsChecked(item) && IsUnnamed(ColumnOf(item));
    };
    // No is the default button, so a hasty Enter leaves the dialog open.
    if (std::ranges::none_of(Items(), isShownUnnamed) ||
        MsgBoxExt(Localize("Ввімкнено стовпчики з неіменованими полями.\nПродовжувати?"),
                  MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES)
        SetModalResult(mrOk);
}
