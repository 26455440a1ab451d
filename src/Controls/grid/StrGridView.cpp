// How a TStrGridExt appears in Qt's table view: its model, its delegate and its header.

#include "Controls/grid/StrGridExt.h"

#include "platform/runtime/ScopeExit.h"
#include "platform/ui/Guard.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>

/// The visible columns of the data rows.
class CStrGridModel : public QAbstractTableModel {
public:
    // FSize stays 0 by 0 until the first Reset, so the view can attach this model before the grid
    // has been shaped.
    explicit CStrGridModel(TStrGridExt& grid) : QAbstractTableModel(&grid), FGrid(grid) {}

    // Qt asks for the size at times of its own choosing, so the model answers from FSize, which
    // changes only here, between the two reset calls. Five rows with one title row give four model
    // rows. Texts are not cached; they are read from the grid on each request.
    void Reset()
    {
        beginResetModel();
        FSize = {FGrid.GetColCount(), FGrid.GetRowCount() - FGrid.GetFixedRows()};
        endResetModel();
    }

    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : FSize.height(); }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : FSize.width(); }
    // Cells are editable even in a read-only grid; the editor itself is then made read-only. They
    // are not selectable, as DrawCell marks the current cell on its own.
    Qt::ItemFlags flags(const QModelIndex&) const override { return Qt::ItemIsEnabled | Qt::ItemIsEditable; }
    // Model rows leave out the title row: model row 0 is grid row 1, or grid row 0 once the title
    // row is gone.
    QVariant data(const QModelIndex& index, int role) const override
    {
        return role == Qt::DisplayRole ? Text(index.column(), index.row() + FGrid.GetFixedRows()) : QVariant();
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        return role == Qt::DisplayRole && orientation == Qt::Horizontal ? Text(section, 0) : QVariant();
    }

private:
    // FSize can lag behind the columns until the next Reset, so a column that no longer maps to a
    // visible one gives an empty value instead of a lookup at -1.
    QVariant Text(int gridCol, int row) const
    {
        return FGrid.ColIndexByVisibleIndex(gridCol) >= 0 ? FGrid.CellText(gridCol, row) : QVariant();
    }

    TStrGridExt& FGrid;
    QSize FSize{0, 0};
};

class CStrGridDelegate : public QStyledItemDelegate {
public:
    explicit CStrGridDelegate(TStrGridExt& grid) : QStyledItemDelegate(&grid), FGrid(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        FGrid.DrawCell(*painter, option.rect, index.column(), RowOf(index));
    }
    // Returning true ends the handling here, also over empty space. When the grid has a tool tip
    // of its own, false leaves the event to Qt.
    bool helpEvent(QHelpEvent*, QAbstractItemView*, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override
    {
        if (index.isValid())
            FGrid.ShowCellHint(FGrid.viewport(), option.rect, index.column(), RowOf(index));
        return FGrid.toolTip().isEmpty();
    }
    // An editor opens in a read-only grid too, so that its text can still be selected and copied.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* editor = new QLineEdit(parent);
        editor->setObjectName("InplaceEditor");
        editor->setFrame(false);
        editor->setReadOnly(FGrid.IsEditorReadOnly());
        return editor;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        RunGuarded([&] { static_cast<QLineEdit*>(editor)->setText(FGrid.GetEditText(index.column(), RowOf(index))); });
    }
    // QLineEdit counts as modified only after typing, and setText clears that mark. Opening and
    // closing an editor without a change therefore stores nothing.
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        if (const auto* edit = static_cast<QLineEdit*>(editor); edit->isModified())
            RunGuarded([&] { FGrid.SetEditText(index.column(), RowOf(index), edit->text()); });
    }

private:
    int RowOf(const QModelIndex& index) const { return index.row() + FGrid.GetFixedRows(); }

    TStrGridExt& FGrid;
};

class CStrGridHeader : public QHeaderView {
public:
    explicit CStrGridHeader(TStrGridExt& grid) : QHeaderView(Qt::Horizontal, &grid), FGrid(grid)
    {
        setSectionsMovable(true);
        setMinimumSectionSize(0);
        ConnectGuarded(this, &QHeaderView::sectionResized, this,
                       [this](int section, int, int width) { FGrid.ColWidthChanged(section, width); });
        // The order lives in the collection, so the section goes back and the column moves instead.
        ConnectGuarded(this, &QHeaderView::sectionMoved, this, [this](int, int from, int to) {
            // The moveSection call below emits sectionMoved again; the flag keeps that second
            // signal from moving the column once more.
            if (FMovingBack)
                return;
            const CScopedValue movingBack(FMovingBack, true);
            // Dragging section 0 to place 2 calls moveSection(2, 0) and then ColumnMoved(0, 2).
            // Visual and logical positions thus stay equal, which lets the code use a section
            // number as a grid column.
            moveSection(to, from);
            FGrid.ColumnMoved(from, to);
        });
    }

protected:
    // The cell is drawn one pixel short at the right and bottom, so the darker fill remains there
    // as a dividing line.
    void paintSection(QPainter* painter, const QRect& rect, int section) const override
    {
        painter->fillRect(rect, palette().mid());
        FGrid.DrawCell(*painter, rect.adjusted(0, 0, -1, -1), section, 0);
    }
    // Only a tool tip event over a section, in a grid without its own tool tip, is handled here.
    // In all other cases section is -1 and the base class takes the event.
    bool viewportEvent(QEvent* event) override
    {
        const bool hint = event->type() == QEvent::ToolTip && FGrid.toolTip().isEmpty();
        const int section = hint ? logicalIndexAt(static_cast<QHelpEvent*>(event)->pos()) : -1;
        if (section < 0)
            return QHeaderView::viewportEvent(event);
        FGrid.ShowCellHint(viewport(), {sectionViewportPosition(section), 0, sectionSize(section), height()}, section,
                           0);
        return true;
    }

private:
    TStrGridExt& FGrid;
    bool FMovingBack = false;
};

// The header, delegate and model must be in place before Reshape, which resets the model, sets
// widths through the header and selects a cell.
TStrGridExt::TStrGridExt(QWidget* parent, const QString& name)
    : QTableView(parent), CControlEvents(this), FModel(new CStrGridModel(*this))
{
    setObjectName(name);
    setHorizontalHeader(new CStrGridHeader(*this));
    setItemDelegate(new CStrGridDelegate(*this));
    setModel(FModel);
    setSelectionMode(NoSelection);
    setTabKeyNavigation(false);
    SetEditing(false);
    // Though hidden, the vertical header still determines the row heights.
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setDefaultSectionSize(std::max(18, fontMetrics().height() + 2 * TGridCanvas::TextMargin + 1));
    Reshape();
}

// An open editor got its read-only state when it was created, so it has to be told of the change.
// The repaint is needed because the options also decide the highlight.
void TStrGridExt::SetOptionsExt(TStrGridExtOptions options)
{
    FOptionsExt = options;
    for (QLineEdit* editor : viewport()->findChildren<QLineEdit*>())
        editor->setReadOnly(IsEditorReadOnly());
    viewport()->update();
}

// This governs only what the operator does; code can still open an editor through edit().
void TStrGridExt::SetEditing(bool editing)
{
    setEditTriggers(editing ? DoubleClicked | EditKeyPressed | AnyKeyPressed : EditTriggers());
}

// With one title row, row 3 is model row 2. The title row itself has no model index, so passing it
// leaves the grid without a current cell.
void TStrGridExt::SelectCell(int gridCol, int row)
{
    setCurrentIndex(FModel->index(row - FFixedRows, gridCol));
}

// The title row is painted by the header, which has a viewport of its own.
void TStrGridExt::InvalidateRow(int row)
{
    if (row < FFixedRows)
        horizontalHeader()->viewport()->update();
    else
        viewport()->update(0, rowViewportPosition(row - FFixedRows), width(), rowHeight(row - FFixedRows));
}

// A title cell has no valid model index, so it takes the InvalidateRow path.
void TStrGridExt::UpdateCell(int gridCol, int row)
{
    // Through the model, so that an open editor takes the new text too.
    if (const QModelIndex cell = FModel->index(row - FFixedRows, gridCol); cell.isValid())
        emit FModel->dataChanged(cell, cell);
    else
        InvalidateRow(row);
}

// Resetting the model drops the current cell, so its place is read first and restored last.
// Setting the widths makes the header report each change to ColWidthChanged, which happens while
// FUpdatingColumns is set.
void TStrGridExt::Reshape()
{
    const CScopedValue updating(FUpdatingColumns, true);
    const int gridCol = GetCol(), row = GetRow();
    FModel->Reset();
    horizontalHeader()->setVisible(FFixedRows > 0);
    for (int shown = 0; shown < GetColCount(); ++shown)
        setColumnWidth(shown, FColumns.GetColumn(ColIndexByVisibleIndex(shown))->GetWidth());
    // If row 7 was current and 5 rows are left, row 4 becomes current. A grid that had no current
    // cell gets its first one. The column avoids std::clamp because without visible columns its
    // upper bound would be -1, below the lower one.
    SelectCell(std::max(0, std::min(gridCol, GetColCount() - 1)), std::clamp(row, FFixedRows, FRowCount - 1));
}

// Draws data cells for the delegate and title cells for the header, in the same order: background,
// handler, text, focus frame.
void TStrGridExt::DrawCell(QPainter& painter, const QRect& area, int gridCol, int row)
{
    const int col = ColIndexByVisibleIndex(gridCol);
    if (col < 0)
        return;
    const bool fixed = row < FFixedRows;
    const bool currentRow = !fixed && row == GetRow();
    TGridDrawState state;
    state.Include(gdFixed, fixed);
    state.Include(gdSelected, currentRow && gridCol == GetCol());
    state.Include(gdFocused, state.Contains(gdSelected) && hasFocus());
    // With sgxHiliteRow the whole current row is highlighted, otherwise just the current cell.
    // Without focus this needs sgxAlwaysShowSelection, and an empty grid shows no highlight.
    const bool hilite = !FEmpty && currentRow && (state.Contains(gdSelected) || FOptionsExt.Contains(sgxHiliteRow)) &&
                        (hasFocus() || FOptionsExt.Contains(sgxAlwaysShowSelection));

    // One canvas serves all cells and a handler may alter it, so font and colours are set afresh
    // for each cell.
    FCanvas.Font = font();
    FCanvas.FontColor = hilite ? clHighlightText : clWindowText;
    FCanvas.BrushColor = hilite ? clHighlight : fixed ? clBtnFace : clWindow;
    // The painter is valid only during this call; the scoped value takes it out of the canvas
    // again on every way out.
    const CScopedValue canvasPainter(FCanvas.Painter, &painter);
    TRect rect = TRect::FromQRect(area);
    FCanvas.FillRect(rect);
    QString text = GetCells(col, row);
    bool drawDefault = true;
    if (OnPreDrawStrCell)
        FCanvas.RunDrawing(this, [&] { OnPreDrawStrCell(rect, gridCol, col, row, text, state, hilite, drawDefault); });
    if (drawDefault)
        FCanvas.TextRect(rect, text);
    // Uses area, not rect, since the handler may have changed rect.
    if (state.Contains(gdFocused))
        FCanvas.DrawFocusRect(TRect::FromQRect(area));
}

// A text counts as clipped when it is wider than the cell in the grid's font; for one that fits,
// the hint gets an empty text.
void TStrGridExt::ShowCellHint(QWidget* surface, const QRect& area, int gridCol, int row)
{
    if (!ShowHint || !toolTip().isEmpty())
        return;
    const QString text = CellText(gridCol, row);
    const bool clipped = fontMetrics().horizontalAdvance(text) > area.width();
    ShowCellHintWindow(surface, {clipped ? text : QString(), area.topLeft(), TRect::FromQRect(area)});
}

// The highlight can span a row, so the old and the new row need repainting, not just the two
// cells.
void TStrGridExt::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    viewport()->update();
}

// The highlight and focus frame depend on focus. Without a current cell GetRow gives FFixedRows -
// 1, which InvalidateRow treats as a title row.
void TStrGridExt::focusInEvent(QFocusEvent* event)
{
    QTableView::focusInEvent(event);
    InvalidateRow(GetRow());
}

void TStrGridExt::focusOutEvent(QFocusEvent* event)
{
    QTableView::focusOutEvent(event);
    InvalidateRow(GetRow());
}

// The copy key never reaches the base class. An empty grid or an empty cell leaves the clipboard
// as it was.
void TStrGridExt::keyPressEvent(QKeyEvent* event)
{
    if (!event->matches(QKeySequence::Copy))
        QTableView::keyPressEvent(event);
    else if (const QString text = currentIndex().data().toString(); !FEmpty && !text.isEmpty())
        QApplication::clipboard()->setText(text);
}
