#pragma once

#include "Controls/grid/CellHint.h"
#include "Controls/grid/Columns.h"
#include "Controls/grid/GridCanvas.h"
#include "platform/dataset/DataSet.h"
#include "platform/ui/ControlEvents.h"

#include <QTableView>
#include <set>

class CGridDataLink;
class CGridModel;
class QLineEdit;

enum TDBGridOption {
    dgEditing,
    dgAlwaysShowEditor,
    dgTitles,
    dgIndicator,
    dgColumnResize, ///< columns can be sized and moved with the mouse
    dgColLines,
    dgRowLines,
    dgTabs, ///< Tab walks through the cells of a grid that can be edited
    dgRowSelect,
    dgAlwaysShowSelection,
    dgConfirmDelete,
    dgCancelOnExit, ///< leaving the grid drops a new row into which nothing was typed
    dgMultiSelect,
    dgTitleClick,
    dgTitleHotTrack,
};
using TDBGridOptions = TSet<TDBGridOption>;

/// A mouse event of a grid, in the grid's own coordinates.
struct CGridMouse {
    QPoint Position;
    Qt::MouseButton Button = Qt::NoButton;
    Qt::KeyboardModifiers Modifiers;
    bool Double = false;
};

/// What lies under a point of a grid.
struct CGridHit {
    enum EArea { Nothing, Title, Indicator, Data };

    EArea Area = Nothing;
    int Column = -1; ///< of a title or a data cell
    int Row = -1;    ///< the dataset's row, from 0, of an indicator or a data cell
};

/// Shows the rows of a dataset and keeps its current row on the dataset's cursor. It copies no data, and painting
/// never moves the cursor. Column numbers are indexes into the collection, hidden columns included; points and
/// rectangles are in the grid's own coordinates, which cover titles and indicator.
class TDBGrid : public QTableView, public CControlEvents {
    Q_OBJECT
    Q_PROPERTY(bool ReadOnly READ GetReadOnly WRITE SetReadOnly)
    Q_PROPERTY(QObjectList Columns READ GetColumnObjects)

public:
    ~TDBGrid() override;

    void SetDataSource(TDataSource* source);
    /// Null without a source or a dataset.
    TDataSet* GetDataSet() const;
    /// Null also while the dataset is closed.
    TDataSet* GetActiveDataSet() const;
    TDBGridColumns* GetColumns() { return &FColumns; }
    const TDBGridColumns* GetColumns() const { return &FColumns; }

    TDBGridOptions GetOptions() const { return FOptions; }
    void SetOptions(TDBGridOptions options);
    bool GetReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool readOnly);
    TColor GetColor() const { return clWindow; }
    /// The grid's font.
    QFont GetTitleFont() const { return font(); }
    int GetGridLineWidth() const { return FGridLineWidth; }
    void SetGridLineWidth(int width);
    /// Off when OnDrawColumnCell draws the cells alone.
    bool DefaultDrawing = true;
    TGridCanvas* GetCanvas() { return &FCanvas; }

    /// The current column; -1 when none is visible.
    int GetSelectedIndex() const { return FSelectedIndex; }
    void SetSelectedIndex(int index);
    TColumn* GetSelectedColumn() const;
    TField* GetSelectedField() const;
    /// The rows marked under dgMultiSelect.
    const std::set<TBookmark>& GetSelectedRows() const { return FSelectedRows; }
    void ClearSelectedRows();
    bool GetCurrentRowSelected() const;
    void SetCurrentRowSelected(bool selected);

    /// The dataset's row shown first, and how many rows fit whole.
    int GetTopRow() const { return FTopRow; }
    int GetVisibleRowCount() const;
    CGridHit MouseCoord(QPoint point) const;
    /// Column -1 is the indicator, row -1 the titles. The lines between data cells belong to no cell.
    TRect CellRect(int column, int row) const;

    /// What is shown when the mouse rests on the point.
    virtual THintInfo HintAt(QPoint point) = 0;

    bool GetEditorMode() const;
    void SetEditorMode(bool shown);
    /// The grid, or its editor, is where its form keeps the focus.
    bool IsActiveControl() const;

    /// Suspends painting; the calls nest.
    void BeginUpdate();
    void EndUpdate();

    TNotifyEvent OnColEnter;
    /// A press on a data row, or a left double click anywhere but on the titles.
    std::function<void(const CGridMouse& mouse)> OnMouseDown;
    std::function<void(TColumn* column)> OnCellClick;
    std::function<void(TColumn* column)> OnTitleClick;
    /// Both follow the grid's own drawing; the first only while the columns are in their default state.
    std::function<void(const TRect& rect, TField* field, TGridDrawState state)> OnDrawDataCell;
    std::function<void(const TRect& rect, int dataCol, TColumn* column, TGridDrawState state)> OnDrawColumnCell;

    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

protected:
    enum EMouseState { MouseIdle, TitlePressed, ColumnSizing, ColumnMoving };

    /// The derived constructor ends with LayoutChanged().
    TDBGrid(QWidget* parent, const QString& name, TDBGridColumns::TFactory columnFactory);

    void LayoutChanged();
    /// Both in pixels, the grid line included.
    virtual int CalcRowHeight() const;
    virtual int CalcTitleHeight() const = 0;
    /// The cursor moved.
    virtual void Scroll();
    void SetTopRow(int row);
    /// -1 without rows.
    int GetCurrentRow() const;
    /// The nearest visible column beyond `from` in the direction of `step`; -1 for none.
    int NextVisibleColumn(int from, int step) const;
    void Invalidate();

    /// The fields read the cell's row and the canvas has the column's font and colour. Its first drawing is a fill of
    /// the whole rectangle through the canvas, unless it fails before it draws anything.
    virtual void DrawDataCell(const TRect& rect, int dataCol, TGridDrawState state) = 0;
    virtual void DrawTitleCell(QPainter& painter, int dataCol, TGridDrawState state) = 0;
    /// Of a data cell in the row that the fields read.
    virtual TGridDrawState CellState(int dataCol, bool currentRow) const;
    void DrawFixedBackground(QPainter& painter, const QRect& rect, TGridDrawState state, TColor color) const;

    /// True when the key was used.
    virtual bool KeyDown(const QKeyEvent& key);
    virtual bool CanGridAcceptKey(const QKeyEvent& key) const;
    virtual bool CanAppendRow() const;
    virtual void MouseDown(const CGridMouse& mouse);
    virtual void TitleClick(TColumn* column, Qt::KeyboardModifiers modifiers);
    bool DoExit() override;
    EMouseState GetMouseState() const { return FMouseState; }

    /// Editing is on and grid, column, field and dataset allow a change of the column's values.
    bool CanEditColumn(const TColumn* column) const;
    virtual bool CanEditShow() const;
    virtual QString GetEditText();
    /// Stores the text into the current cell; the dataset is being edited.
    virtual void SetEditText(const QString& text);
    /// Stores what was typed into the editor.
    void UpdateData();

    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool viewportEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class CGridDataLink;
    friend class CGridHeader;
    friend class TDBGridColumns;

    QObjectList GetColumnObjects() const { return FColumns.AsObjects(); }
    int GetRowCount() const;
    void LinkActiveChanged();
    void RowsChanged();
    void ApplySizes();
    void ShowCurrentRow();
    void ShowColumn(int index);
    void UpdateScrollBar();

    /// Fills the area of the surface with the grid's colour, but for what the painting covers itself, and paints it.
    void PaintSurface(QWidget* surface, const QRect& area, void (TDBGrid::*paint)(QPainter&, const QRect&),
                      const QRect& covered = {});
    /// What the cells within the area cover, the lines between them included.
    QRect CellsBounds(const QRect& area) const;
    void PaintCells(QPainter& painter, const QRect& area);
    /// Fills what lies between the cells of the columns and rows with the lines' colour.
    void PaintLines(QPainter& painter, const std::vector<int>& columns, int firstRow, int endRow, const QColor& color);
    /// What a failed drawing leaves unpainted, from the failing cell on, shows the lines' colour as beneath the cells.
    void PaintAfterFailure(QPainter& painter, const QRect& area, int column, int row, bool cellFilled,
                           const QColor& lines);
    /// A cell that is not drawn, under the open editor, shows the lines' colour.
    void PaintCell(int dataCol, int row, const QColor& lines);
    void PaintTitles(QPainter& painter, const QRect& area);
    void PaintIndicators(QPainter& painter, const QRect& area);
    std::vector<int> ColumnsWithin(const QRect& area) const;
    /// The first row and the one behind the last.
    std::pair<int, int> RowsWithin(const QRect& area) const;

    bool NavigationKey(int key, bool extendSelection);
    bool ControlKey(int key);
    bool SelectColumnBeyond(int from, int step);
    void StepRow(int step, bool extendSelection);
    void ExtendMarks(int step);
    void JumpToRow(int row);
    bool StepCell(int step);
    void DeleteRows();
    bool CanChangeRows() const;

    /// Takes the mouse and hint events of the cell area and of both headers.
    bool SurfaceEvent(QWidget* surface, QEvent* event);
    void MousePress(const CGridMouse& mouse);
    void MouseMove(const CGridMouse& mouse);
    void MouseUp(const CGridMouse& mouse);
    void MouseWheel(const QWheelEvent& wheel);
    void PressOnRow(const CGridHit& hit, const CGridMouse& mouse);
    void MarkRowsOnPress(int formerRow, Qt::KeyboardModifiers modifiers);
    void DragColumnTo(int x);
    void CancelMouseState();
    void SetHotColumn(int column);
    /// The column whose right edge can be dragged at the point; -1 for none.
    int SizedColumnAt(QPoint point) const;

    bool EditingKey(const QKeyEvent& key);
    bool CancelEditing();
    void ShowEditor();
    /// Drops what was typed.
    void HideEditor();
    void UpdateEditor();

    TDBGridColumns FColumns;
    std::unique_ptr<CGridDataLink> FLink;
    CGridModel* FModel;
    QLineEdit* FEditor = nullptr;
    bool FEditorModified = false;
    bool FHidingEditor = false;

    TDBGridOptions FOptions{dgEditing, dgTitles,        dgIndicator,    dgColumnResize, dgColLines,     dgRowLines,
                            dgTabs,    dgConfirmDelete, dgCancelOnExit, dgTitleClick,   dgTitleHotTrack};
    bool FReadOnly = false;
    int FGridLineWidth = 1;
    TGridCanvas FCanvas;

    int FRowHeight = 1;
    int FTitleHeight = 0;
    int FTopRow = 0;
    int FSelectedIndex = -1;
    std::set<TBookmark> FSelectedRows;
    int FUpdateCount = 0;
    bool FLayingOut = false;
    bool FSettingScrollBar = false;

    EMouseState FMouseState = MouseIdle;
    QPoint FPressPoint;
    int FPressedColumn = -1;
    int FPressedWidth = 0;
    int FDropColumn = -1;
    int FHotColumn = -1;
    int FWheelRest = 0;
};
