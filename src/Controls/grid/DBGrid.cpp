/*
 * Shows a dataset's rows in a QTableView, but works out row scrolling, header places and selection
 * itself. LayoutChanged settles the columns, the selected column and the heights; ApplySizes hands
 * them to Qt, and updateGeometries places the headers and ends in ShowCurrentRow and SetTopRow.
 * The current row belongs to the dataset, while FTopRow is the first row in the window, so the
 * vertical bar moves the dataset's cursor. FLayingOut and FSettingScrollBar keep the grid from
 * answering calls and signals that it causes itself.
 */
#include "Controls/grid/DBGrid.h"

#include "Controls/grid/DBGridParts.h"
#include "Controls/grid/GridScrollBar.h"
#include "platform/runtime/ScopeExit.h"
#include "platform/ui/Guard.h"

#include <QAbstractButton>
#include <QScrollBar>

namespace {

constexpr int IndicatorWidth = 13;
constexpr int HorizontalStep = 40;

} // namespace

TDBGrid::TDBGrid(QWidget* parent, const QString& name, TDBGridColumns::TFactory columnFactory)
    : QTableView(parent), CControlEvents(this), FColumns(this, columnFactory),
      FLink(std::make_unique<CGridDataLink>(*this)), FModel(new CGridModel(*this))
{
    // The setup below can make Qt call updateGeometries, which has to wait until headers, model
    // and scroll bars are in place.
    const CScopedValue layingOut(FLayingOut, true);
    setObjectName(name);
    setLayoutDirection(Qt::LeftToRight);
    setHorizontalHeader(new CGridHeader(Qt::Horizontal, *this));
    setVerticalHeader(new CGridHeader(Qt::Vertical, *this));
    setModel(FModel);
    // The painting covers the whole of what it is asked to paint, so Qt's fill of the background would be hidden.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setSelectionMode(NoSelection);
    setEditTriggers(NoEditTriggers);
    setAutoScroll(false);
    setTabKeyNavigation(false);
    setCornerButtonEnabled(false);
    setHorizontalScrollMode(ScrollPerPixel);
    setVerticalScrollBar(new CGridScrollBar(Qt::Vertical));
    setHorizontalScrollBar(new CGridScrollBar(Qt::Horizontal));
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    // The vertical bar shows the cursor's place in the dataset, not the window's.
    ConnectGuarded(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int row) {
        // UpdateScrollBar also changes the bar's value; without the flag that would move the
        // dataset's cursor.
        if (FSettingScrollBar || !GetActiveDataSet())
            return;
        // Runs on an exception too, so the bar goes back to the row where the cursor really is if
        // the dataset did not move as asked.
        const CScopeExit followCursor([this] { UpdateScrollBar(); });
        GetDataSet()->SetCurrentRow(row);
    });
}

TDBGrid::~TDBGrid()
{
    // Qt's destructors still move the focus and hide the children, which must not reach what is gone by then.
    delete std::exchange(FEditor, nullptr);
    FLayingOut = true;
}

void TDBGrid::SetDataSource(TDataSource* source)
{
    FLink->SetDataSource(source);
}

TDataSet* TDBGrid::GetDataSet() const
{
    return FLink->GetDataSet();
}

TDataSet* TDBGrid::GetActiveDataSet() const
{
    return FLink->GetActive() ? FLink->GetDataSet() : nullptr;
}

void TDBGrid::SetOptions(TDBGridOptions options)
{
    // dgRowSelect wins over both editing options. They are dropped from the stored set, so they do
    // not come back by themselves when dgRowSelect is taken out later.
    FOptions = options.Contains(dgRowSelect) ? options - dgEditing - dgAlwaysShowEditor : options;
    if (!FOptions.Contains(dgMultiSelect))
        FSelectedRows.clear();
    LayoutChanged();
}

void TDBGrid::SetReadOnly(bool readOnly)
{
    FReadOnly = readOnly;
    Invalidate();
}

void TDBGrid::SetGridLineWidth(int width)
{
    FGridLineWidth = std::max(width, 0);
    LayoutChanged();
}

void TDBGrid::SetSelectedIndex(int index)
{
    // A bad index raises in GetColumn, while a hidden column is quietly ignored. The selected
    // column is still scrolled into view when it is chosen again.
    if (!FColumns.GetColumn(index)->GetVisible())
        return;
    ShowColumn(index);
    if (index == FSelectedIndex)
        return;
    // Both calls come before the assignment, so they still find the old column selected, and an
    // exception from either leaves the selection where it was.
    UpdateData();
    HideEditor();
    FSelectedIndex = index;
    Invalidate();
    Notify(OnColEnter);
}

TColumn* TDBGrid::GetSelectedColumn() const
{
    // The index can be -1, or too high after columns were removed and before the next layout.
    return FSelectedIndex >= 0 && FSelectedIndex < FColumns.GetCount() ? FColumns.GetColumn(FSelectedIndex) : nullptr;
}

TField* TDBGrid::GetSelectedField() const
{
    return GetSelectedColumn() ? GetSelectedColumn()->GetField() : nullptr;
}

void TDBGrid::ClearSelectedRows()
{
    FSelectedRows.clear();
    Invalidate();
}

bool TDBGrid::GetCurrentRowSelected() const
{
    return !FSelectedRows.empty() && GetActiveDataSet() && FSelectedRows.contains(GetDataSet()->GetBookmark());
}

void TDBGrid::SetCurrentRowSelected(bool selected)
{
    const TBookmark bookmark = GetActiveDataSet() ? GetDataSet()->GetBookmark() : TBookmark();
    // A row with an empty bookmark cannot be selected; the request then falls through to the
    // erase.
    if (selected && !bookmark.IsEmpty())
        FSelectedRows.insert(bookmark);
    else
        FSelectedRows.erase(bookmark);
    Invalidate();
}

int TDBGrid::GetVisibleRowCount() const
{
    // Counts whole rows only: 100 pixels at 18 a row give 5. The minimum of 1 keeps the lower
    // bound at or below the upper one in the clamps of scrollTo and ShowCurrentRow.
    return std::max(1, viewport()->height() / FRowHeight);
}

CGridHit TDBGrid::MouseCoord(QPoint point) const
{
    // The point is in the grid's coordinates, so x is negative over the indicator and y is
    // negative over the titles.
    const QPoint inner = point - viewport()->pos();
    if (inner.x() >= viewport()->width() || inner.y() >= viewport()->height() || !contentsRect().contains(point))
        return {};
    // Here -1 has two meanings, the indicator or the space behind the last column. The next test
    // tells them apart by the sign of x.
    const int column = inner.x() < 0 ? -1 : columnAt(inner.x());
    if (column >= FColumns.GetCount() || (column < 0 && inner.x() >= 0))
        return {};
    if (inner.y() < 0)
        return column < 0 ? CGridHit() : CGridHit{CGridHit::Title, column, -1};
    // With FTopRow 10 and rows of 20 pixels, a y of 45 gives row 12.
    const int row = FTopRow + inner.y() / FRowHeight;
    if (row >= GetRowCount())
        return {};
    return {column < 0 ? CGridHit::Indicator : CGridHit::Data, column, row};
}

TRect TDBGrid::CellRect(int column, int row) const
{
    // A column of -1 means the indicator and a row of -1 the titles, as in MouseCoord. With an
    // origin at y 18, FTopRow 10 and rows of 20 pixels, row 12 reaches from 58 to 78.
    const QPoint origin = viewport()->pos();
    const int left = column < 0 ? contentsRect().left() : origin.x() + columnViewportPosition(column);
    const int top = row < 0 ? contentsRect().top() : origin.y() + (row - FTopRow) * FRowHeight;
    TRect rect{left, top, column < 0 ? origin.x() : left + columnWidth(column),
               row < 0 ? origin.y() : top + FRowHeight};
    if (column >= 0 && row >= 0) {
        // The lines lie inside the right and bottom edges of a data cell, so they are taken off
        // there; title and indicator cells keep their full size.
        rect.Right -= FOptions.Contains(dgColLines) ? FGridLineWidth : 0;
        rect.Bottom -= FOptions.Contains(dgRowLines) ? FGridLineWidth : 0;
    }
    return rect;
}

bool TDBGrid::IsActiveControl() const
{
    // Asks for the window's focus widget, so the answer holds while the window is inactive and
    // also when a child of the grid has the focus.
    const QWidget* focused = window()->focusWidget();
    return focused && isAncestorOf(focused);
}

void TDBGrid::BeginUpdate()
{
    if (FUpdateCount++ == 0)
        setUpdatesEnabled(false);
}

void TDBGrid::EndUpdate()
{
    if (--FUpdateCount == 0)
        setUpdatesEnabled(true);
}

void TDBGrid::scrollTo(const QModelIndex& index, ScrollHint)
{
    if (!index.isValid())
        return;
    ShowColumn(index.column());
    SetTopRow(std::clamp(FTopRow, index.row() - GetVisibleRowCount() + 1, index.row()));
}

void TDBGrid::LayoutChanged()
{
    QStringList fieldNames;
    if (const TDataSet* dataSet = GetActiveDataSet()) {
        for (const TField* field : dataSet->GetFields())
            fieldNames += field->GetFieldName();
    }
    FColumns.MatchDefaultColumns(fieldNames.isEmpty() ? QStringList{QString()} : fieldNames);
    // A dataset that closes under the mouse takes the default columns with it.
    if (std::max(FPressedColumn, FDropColumn) >= FColumns.GetCount())
        FMouseState = MouseIdle;

    // Looks to the right first, then back from the far end. If 3 is the last column and gets
    // hidden, the search from 4 downwards finds 2. An index of -1 leads to the first visible
    // column, and it stays -1 when all are hidden.
    if (!GetSelectedColumn() || !GetSelectedColumn()->GetVisible()) {
        HideEditor();
        const int next = NextVisibleColumn(FSelectedIndex, 1);
        FSelectedIndex = next >= 0 ? next : NextVisibleColumn(FColumns.GetCount(), -1);
    }
    // Both heights must be known before ApplySizes, which uses them for the sections and the
    // margins.
    FRowHeight = CalcRowHeight();
    FTitleHeight = FOptions.Contains(dgTitles) ? CalcTitleHeight() : 0;
    ApplySizes();
}

int TDBGrid::CalcRowHeight() const
{
    return fontMetrics().height() + 2 * TGridCanvas::TextMargin + (FOptions.Contains(dgRowLines) ? FGridLineWidth : 0);
}

void TDBGrid::Scroll()
{
    HideEditor();
    ShowCurrentRow();
}

void TDBGrid::SetTopRow(int row)
{
    // Keeps the last page full: with 100 rows and 10 in the window, the top row is at most 90. If
    // all rows fit, it is 0.
    FTopRow = std::clamp(row, 0, std::max(0, GetRowCount() - GetVisibleRowCount()));
    verticalHeader()->setOffset(FTopRow * FRowHeight);
    UpdateScrollBar();
    Invalidate();
}

void TDBGrid::updateGeometries()
{
    // Changing margins and geometry below can bring Qt back here, and ApplySizes makes its own
    // call once its changes are done.
    if (FLayingOut)
        return;
    const CScopedValue layingOut(FLayingOut, true);
    const int indicatorWidth = FOptions.Contains(dgIndicator) ? IndicatorWidth : 0;
    // The margins come first, because the viewport's size and place are read from here on.
    setViewportMargins(indicatorWidth, FTitleHeight, 0, 0);

    QScrollBar* bar = horizontalScrollBar();
    bar->setRange(0, std::max(0, horizontalHeader()->length() - viewport()->width()));
    bar->setPageStep(viewport()->width());
    bar->setSingleStep(HorizontalStep);

    const QRect cells = viewport()->geometry();
    const QRect corner(cells.left() - indicatorWidth, cells.top() - FTitleHeight, indicatorWidth, FTitleHeight);
    horizontalHeader()->setGeometry(cells.left(), corner.top(), cells.width(), corner.height());
    verticalHeader()->setGeometry(corner.left(), cells.top(), corner.width(), cells.height());
    // QTableView offers no access to its corner button, so it is looked up among the direct
    // children.
    if (auto* cornerButton = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly))
        cornerButton->setGeometry(corner);
    ShowCurrentRow();
}

void TDBGrid::scrollContentsBy(int, int)
{
    // Nothing is shifted by pixels; everything is painted anew at the new offset. The vertical
    // offset is set in SetTopRow.
    horizontalHeader()->setOffset(horizontalScrollBar()->value());
    Invalidate();
}

void TDBGrid::focusInEvent(QFocusEvent*)
{
    Invalidate();
}

void TDBGrid::focusOutEvent(QFocusEvent*)
{
    CancelMouseState();
}

void TDBGrid::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    if (event->type() != QEvent::FontChange)
        return;
    for (const auto& column : FColumns)
        column->WidenToFit();
    // Needed even when no column was widened, as the row height depends on the font too.
    LayoutChanged();
}

int TDBGrid::GetRowCount() const
{
    return GetActiveDataSet() ? GetDataSet()->GetRowCount() : 0;
}

int TDBGrid::GetCurrentRow() const
{
    return GetActiveDataSet() ? GetDataSet()->GetCurrentRow() : -1;
}

void TDBGrid::LinkActiveChanged()
{
    HideEditor();
    FSelectedRows.clear();
    FTopRow = 0;
    FCanvas.ForgetFailure();
    // Default columns are rebuilt from the new fields, so the selection starts again at the first
    // visible one. Customized columns stay, and so does their selection.
    if (FColumns.GetState() == csDefault)
        FSelectedIndex = -1;
    LayoutChanged();
}

void TDBGrid::RowsChanged()
{
    HideEditor();
    // Bookmarks of rows that are gone would otherwise stay in the selection.
    std::erase_if(FSelectedRows, [this](TBookmark mark) { return !GetDataSet()->BookmarkValid(mark); });
    if (FModel->rowCount() != GetRowCount())
        ApplySizes();
    ShowCurrentRow();
}

void TDBGrid::ApplySizes()
{
    {
        // The block ends before updateGeometries is called, since that returns at once while
        // FLayingOut is set.
        const CScopedValue layingOut(FLayingOut, true);
        const CScopedValue settingScrollBar(FSettingScrollBar, true);
        if (verticalHeader()->defaultSectionSize() != FRowHeight)
            verticalHeader()->setDefaultSectionSize(FRowHeight);
        // The model is resized first, because hiding and sizing below need a section for every
        // column.
        FModel->Resize(GetRowCount(), FColumns.GetCount());
        for (int index = 0; index < FColumns.GetCount(); ++index) {
            const TColumn* column = FColumns.GetColumn(index);
            setColumnHidden(index, !column->GetVisible());
            setColumnWidth(index, std::min(column->GetWidth(), horizontalHeader()->maximumSectionSize()));
        }
    }
    updateGeometries();
}

void TDBGrid::ShowCurrentRow()
{
    const int row = GetCurrentRow();
    // With 5 rows in the window and current row 12, the top row must lie in 8 to 12: 3 becomes 8,
    // 20 becomes 12, and 10 stays. Without a dataset the row is -1 and SetTopRow turns the
    // negative result into 0.
    SetTopRow(std::clamp(FTopRow, row - GetVisibleRowCount() + 1, row));
}

void TDBGrid::ShowColumn(int index)
{
    const int left = horizontalHeader()->sectionPosition(index);
    const int right = left + columnWidth(index);
    QScrollBar* bar = horizontalScrollBar();
    // In a viewport of 300, a column from 350 to 430 moves the bar from 0 to 130. For a column
    // wider than the viewport, the left edge wins.
    bar->setValue(std::min(left, std::max(bar->value(), right - viewport()->width())));
}

void TDBGrid::UpdateScrollBar()
{
    const CScopedValue settingScrollBar(FSettingScrollBar, true);
    QScrollBar* bar = verticalScrollBar();
    bar->setRange(0, std::max(0, GetRowCount() - 1));
    bar->setPageStep(GetVisibleRowCount());
    bar->setSingleStep(1);
    // Without a dataset this is -1, which the bar limits to 0.
    bar->setValue(GetCurrentRow());
}

void TDBGrid::Invalidate()
{
    UpdateEditor();
    viewport()->update();
    horizontalHeader()->viewport()->update();
    verticalHeader()->viewport()->update();
}

int TDBGrid::NextVisibleColumn(int from, int step) const
{
    // The start itself is not examined, so -1 and the column count serve as starts just outside
    // the ends. The step must not be 0.
    for (int index = from + step; index >= 0 && index < FColumns.GetCount(); index += step) {
        if (FColumns.GetColumn(index)->GetVisible())
            return index;
    }
    return -1;
}
