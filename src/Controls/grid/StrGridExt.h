#pragma once

#include "Controls/grid/CellHint.h"
#include "Controls/grid/Columns.h"
#include "Controls/grid/GridCanvas.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/StringList.h"
#include "platform/ui/ControlEvents.h"

#include <QTableView>

class CStrGridModel;
class TDataSet;
class TStrGridExt;

DECLARE_EXCEPTION(EInvalidGridOperation, Exception);

/// A column of a TStrGridExt, which holds the column's texts. Its field name is its name.
class TColumnExt : public TColumn {
public:
    using TColumn::TColumn;

    void Assign(const TColumn& source) override;
    /// One text and object for each row, the title row included; padded to at least `count` of them.
    TStringList& GetStrings(int count = 0);

    int ColumnId = 0;

private:
    TStringList FStrings;
};

class TStrGridColumns : public TDBGridColumns {
public:
    explicit TStrGridColumns(TStrGridExt& owner);

    TStrGridExt* GetOwner() const { return &FOwner; }
    TColumnExt* GetColumn(int index) const { return static_cast<TColumnExt*>(TDBGridColumns::GetColumn(index)); }
    void SetColumn(int index, const TColumnExt& source) { GetColumn(index)->Assign(source); }
    TColumnExt* Add() { return static_cast<TColumnExt*>(TDBGridColumns::Add()); }

protected:
    void Update() override;

private:
    TStrGridExt& FOwner;
};

enum EStrGridExtOption { sgxHiliteRow, sgxReadOnly, sgxAlwaysShowSelection };
using TStrGridExtOptions = TSet<EStrGridExtOption>;

/// A grid of texts whose columns can be hidden without losing them. A grid column is a place among the visible
/// columns, a column index a place in the collection. Rows count from the title row, which is the one fixed row.
class TStrGridExt : public QTableView, public CControlEvents {
    Q_OBJECT
    Q_PROPERTY(QString IniStrings READ GetIniStrings WRITE SetIniStrings)

public:
    explicit TStrGridExt(QWidget* parent = nullptr, const QString& name = {});

    TStrGridColumns* GetColumns() { return &FColumns; }
    void SetColumns(const TStrGridColumns& columns) { FColumns.Assign(columns); }
    TStrGridExtOptions GetOptionsExt() const { return FOptionsExt; }
    void SetOptionsExt(TStrGridExtOptions options);
    /// Whether the operator can open the editor; off at first.
    void SetEditing(bool editing);

    /// The visible columns.
    int GetColCount() const;
    int GetRowCount() const { return FRowCount; }
    /// At least one data row stays.
    void SetRowCount(int count);
    /// 1, or 0 once the title row has been deleted.
    int GetFixedRows() const { return FFixedRows; }
    /// The grid holds no data and shows one blank row.
    bool GetEmpty() const { return FEmpty; }
    void SetEmpty(bool empty);
    /// The current cell's grid column and row.
    int GetCol() const { return currentIndex().column(); }
    int GetRow() const { return currentIndex().row() + FFixedRows; }
    void SelectCell(int gridCol, int row);

    /// By column index. Reading beyond what was stored gives nothing; storing beyond the rows raises.
    QString GetCells(int col, int row) const;
    void SetCells(int col, int row, const QString& text);
    intptr_t GetObjects(int col, int row) const;
    void SetObjects(int col, int row, intptr_t object);

    QString GetCellByName(const QString& name, int row) const { return GetCells(ColIndexByNameCheck(name), row); }
    void SetCellByName(const QString& name, int row, const QString& text);
    intptr_t GetObjByName(const QString& name, int row) const { return GetObjects(ColIndexByNameCheck(name), row); }
    void SetObjByName(const QString& name, int row, intptr_t object);
    QString GetCellById(int id, int row) const { return GetCells(ColIndexByIdCheck(id), row); }
    void SetCellById(int id, int row, const QString& text) { SetCells(ColIndexByIdCheck(id), row, text); }
    intptr_t GetObjById(int id, int row) const { return GetObjects(ColIndexByIdCheck(id), row); }
    void SetObjById(int id, int row, intptr_t object) { SetObjects(ColIndexByIdCheck(id), row, object); }

    /// -1 when there is none; those ending in "Check" raise `EInvalidGridOperation` instead.
    int ColIndexByName(const QString& name) const;
    int ColIndexByNameCheck(const QString& name) const;
    int ColIndexById(int id) const;
    int ColIndexByIdCheck(int id) const;
    int VisibleIndexByColIndex(int index) const;
    int ColIndexByVisibleIndex(int gridCol) const;

    /// In an empty grid the blank row becomes the first data row; deleting the only one empties the grid.
    void InsertRow(int row);
    void DeleteRow(int row);
    void RowMoved(int from, int to);
    /// Copies the dataset's current row into the columns that are named as its fields.
    void SetRow(int row, const TDataSet& data);
    void InvalidateRow(int row);
    void UpdateCell(int gridCol, int row);

    /// The widths and the order of the columns.
    QString GetIniStrings() const;
    void SetIniStrings(const QString& state);

    TGridCanvas* GetCanvas() { return &FCanvas; }
    /// Cell hints are shown while this is on and the grid has no tool tip of its own.
    bool ShowHint = true;

    /// May change the text and GetCanvas(), or clear `drawDefault` and draw the cell.
    std::function<void(TRect& rect, int gridCol, int columnNo, int gridRow, QString& text, TGridDrawState state,
                       bool hilite, bool& drawDefault)>
        OnPreDrawStrCell;
    std::function<void(int gridCol, int row, QString& text)> OnGetEditText;
    std::function<void(int gridCol, int row, const QString& text)> OnSetEditText;
    std::function<void(int fromGridCol, int toGridCol)> OnColumnMoved;

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class CStrGridDelegate;
    friend class CStrGridHeader;
    friend class CStrGridModel;
    friend class TStrGridColumns;

    void UpdateColumns();
    void ColumnMoved(int from, int to);
    void ColWidthChanged(int gridCol, int width);
    /// Lets the view follow a change of the number of rows or columns.
    void Reshape();
    /// The column's list, ready to take a value in that row.
    TStringList& StringsForWriting(int col, int row);
    QString CellText(int gridCol, int row) const { return GetCells(ColIndexByVisibleIndex(gridCol), row); }

    void DrawCell(QPainter& painter, const QRect& area, int gridCol, int row);
    void ShowCellHint(QWidget* surface, const QRect& area, int gridCol, int row);
    QString GetEditText(int gridCol, int row);
    bool IsEditorShown() const { return indexWidget(currentIndex()) != nullptr; }
    void SetEditText(int gridCol, int row, const QString& text);
    bool IsEditorReadOnly() const { return FEmpty || FOptionsExt.Contains(sgxReadOnly); }

    TStrGridColumns FColumns{*this};
    CStrGridModel* FModel = nullptr;
    TGridCanvas FCanvas;
    TStrGridExtOptions FOptionsExt{sgxHiliteRow};
    int FRowCount = 5;
    int FFixedRows = 1;
    bool FEmpty = false;
    bool FUpdatingColumns = false;
};

/// Replaces the grid's rows with the dataset's, whose cursor stays where it is.
void ReadFromDataset(TStrGridExt* grid, const TDataSet* data);
