#pragma once

#include "Controls/grid/ColumnEx.h"
#include "Controls/grid/DBGrid.h"

enum EDBGridExtOption {
    dgxHiliteRow,
    dgxIniLeaveUnusedColumns, ///< IniStrings keeps the assigned entries of columns that the grid lacks
    dgxIniSaveCaptions,
    dgxIniReadCaptions,
    dgxDrawOrderMark,
    dgxOrderOnClickTitle,
    dgxMemoHint,
    dgxDrawMemoText,
    dgxTitleRowsGlued, ///< equal leading title lines of neighbouring columns are drawn as one
    dgxForbidInsertRow,
    dgxForbidDeleteRow,
    dgxAutoPost,
    dgxCollectAllOrderFields, ///< a new order field pushes the former one into OrderDefFields
    dgxIniNoSaveVisibility,
    dgxIniNoReadVisibility,
};
using TDBGridExtOptions = TSet<EDBGridExtOption>;

/// The program's data grid: an order chosen by clicks on titles, a highlighted row, tick boxes, memo texts, hints for
/// what does not fit and a column layout that can be stored.
class TDBGridExt : public TDBGrid {
    Q_OBJECT
    Q_PROPERTY(QString IniStrings READ GetIniStrings WRITE SetIniStrings)

public:
    explicit TDBGridExt(QWidget* parent = nullptr, const QString& name = {});

    /// A width of 0 leaves the default one.
    TColumnEx* AddColumn(const QString& fieldName, const QString& caption, int width = 0,
                         const QString& displayFormat = {});
    TColumnEx* GetColumn(int index) const;
    /// The first column that is bound to a field of this name, or null.
    TColumnEx* ColumnByFieldName(const QString& name) const;

    TDBGridExtOptions GetOptionsExt() const { return FOptionsExt; }
    void SetOptionsExt(TDBGridExtOptions options);
    TColor GetHighlightColor() const { return FHighlightColor; }
    void SetHighlightColor(TColor color);
    TColor GetHighlightInactiveColor() const { return FHighlightInactiveColor; }
    void SetHighlightInactiveColor(TColor color);
    /// In pixels; 0 fits the font, and the captions.
    int GetRowHeight() const { return FFixedRowHeight; }
    void SetRowHeight(int height);
    int GetTitleHeight() const { return FFixedTitleHeight; }
    void SetTitleHeight(int height);
    /// Cell hints are shown while this is on and the grid has no tool tip of its own.
    bool ShowHint = true;
    THintInfo HintAt(QPoint point) override;
    /// Whether the current cell has anything for the clipboard.
    bool CanCopy() const;

    /// The grid only keeps the order and reports its changes; the owner sorts.
    const QString& GetOrderField() const { return FOrderField; }
    void SetOrderField(const QString& field) { SetOrderFieldEx(field, FOrderAscend); }
    bool GetOrderAscend() const { return FOrderAscend; }
    void SetOrderAscend(bool ascend) { SetOrderFieldEx(FOrderField, ascend); }
    void SetOrderFieldEx(const QString& field, bool ascend);
    /// The order items that follow the order field.
    const QString& GetOrderDefFields() const { return FOrderDefFields; }
    void SetOrderDefFields(const QString& fields);
    void DeleteOrderFieldFromAux();
    /// Such as "Order By dc_num Asc,dc_date Desc".
    QString GetOrderString(bool withKeywords) const;

    /// The one line "Columns=" + layout text. A missing or damaged layout changes what it can and raises nothing.
    QString GetIniStrings();
    void SetIniStrings(const QString& state);

    /// Whether the column shows tick boxes; `value`, when given, receives the tick of the row that the fields read.
    bool CheckBooleanField(const TColumn* column, bool* value = nullptr) const;
    /// For drawing events: draws a cell as the grid would, with the canvas as it is.
    void DefaultDrawColumnCellExt(const TRect& rect, int dataCol, TColumn* column, TGridDrawState state);

    /// In these two, rows are counted from the current one. Column -1 is the indicator.
    TRect CellRectEx(int dataCol, int rowOffset, bool title) const;
    /// False on the indicator and outside the cells.
    bool MouseCoordEx(int& dataCol, int& dataRow, bool& isTitle, int x, int y) const;
    /// The line of the window, from 0, in which the current row is shown.
    int GetActiveRecordRow() const;
    void SetActiveRecordRow(int row);

    /// The fields read the cell's row. The handler may change GetCanvas(), or clear `drawDefault` and draw the cell.
    std::function<void(TRect& rect, int gridCol, TColumn* column, TGridDrawState state, bool hilite, bool& drawDefault)>
        OnPreDrawColumnCell;
    /// May move the part of a cell that holds its text or tick box.
    std::function<void(TRect& rect, TColumn* column)> OnAdjustCellTextRect;
    std::function<void(TRect& rect, THintInfo* hintInfo, TColumn* column, bool& filled)> OnShowCellHint;
    std::function<void(QString& value)> OnGetEditText;
    std::function<void(const QString& value)> OnSetEditText;
    TNotifyEvent OnChangeOrderField;
    TNotifyEvent OnChangeData;
    std::function<void(bool changeRowSelection)> OnChangeSelection;

protected:
    int CalcRowHeight() const override;
    int CalcTitleHeight() const override;
    void Scroll() override;

    void DrawDataCell(const TRect& rect, int dataCol, TGridDrawState state) override;
    void DrawTitleCell(QPainter& painter, int dataCol, TGridDrawState state) override;
    TGridDrawState CellState(int dataCol, bool currentRow) const override;

    bool KeyDown(const QKeyEvent& key) override;
    bool CanGridAcceptKey(const QKeyEvent& key) const override;
    bool CanAppendRow() const override;
    void MouseDown(const CGridMouse& mouse) override;
    void TitleClick(TColumn* column, Qt::KeyboardModifiers modifiers) override;
    bool DoExit() override;

    bool CanEditShow() const override;
    QString GetEditText() override;
    void SetEditText(const QString& text) override;

private:
    struct CPosition;

    bool Has(EDBGridExtOption option) const { return FOptionsExt.Contains(option); }

    void ApplyHighlight();
    QRect TickRect(const TRect& cell) const;
    void DrawTick(const TRect& rect, const TColumn* column, bool ticked);
    void DrawTitleLines(QPainter& painter, int dataCol);
    /// The first and last of the columns that share line `line` of this column's title.
    std::pair<int, int> TitleGroup(int dataCol, int line) const;

    CPosition GetPosition() const;
    void NotifySelection(const CPosition& before, bool rowSelectionChanged);
    bool NavigationChangesSelection(const QKeyEvent& key) const;
    bool HandleOwnKey(const QKeyEvent& key);
    void PressWithMarks(const CGridMouse& mouse);
    bool HitsTick(QPoint point);
    void ToggleTick();
    void AutoPost();

    TDBGridExtOptions FOptionsExt{dgxHiliteRow, dgxCollectAllOrderFields};
    TColor FHighlightColor = clHighlight;
    TColor FHighlightInactiveColor = clHighlight;
    int FFixedRowHeight = 0;
    int FFixedTitleHeight = 0;
    QString FOrderField;
    bool FOrderAscend = true;
    QString FOrderDefFields;
    QString FLayoutText;
    bool FHandlingInput = false;
};
