#pragma once

#include "Controls/grid/GridCanvas.h"
#include "CustomForms/FormLayout.h"

#include <QFrame>

class QScrollArea;
class QSplitter;
class TButtonPict;
class TColumn;
class TDataSet;
class TDataSource;
class TDBGridExt;
class TDBQuery;
class TTimer;

/// The panels of the main window's status bar.
enum TStatusPanel { spSession = 0, spFound = 1, spCurrentValue = 2 };

/// Where query frames report their row count and current value; set by the main window.
extern std::function<void(TStatusPanel panel, const QString& text)> g_OnStatusText;

/// The base of the list frames: a read-only grid over a query, and below it a panel of filter controls.
/// A derived frame arranges its filter with SetParamControls, checks it in ParamsValid and builds the query in
/// FillQuery.
class TFrameCustomQry : public QFrame {
    Q_OBJECT
    Q_CLASSINFO("Kind", "Frame")

public:
    using TAfterExecuteEvent = std::function<void(TDataSet* dataSet, TFrameCustomQry* frame)>;

    explicit TFrameCustomQry(QWidget* parent = nullptr);
    ~TFrameCustomQry() override;

    /// Forced, it checks the filter and builds the query anew; otherwise it only reopens a query that is open.
    virtual void Execute(const QString& order = {}, bool force = true);
    /// Makes a copy of the query, with its parameter values, the grid's data set. Null changes nothing.
    void SetQuery(const TDBQuery* query);
    /// Null before the first SetQuery.
    TDBQuery* GetDataSet() const { return FQuery; }
    /// Empties the grid.
    void CloseQuery();
    virtual bool HasRows() const;
    /// Moves to the first row that matches, such as "dc_id=5"; stays and answers false when none does.
    bool LocateByFilter(const QString& expression);
    /// Brings the status bar up to date with this frame.
    virtual void RefreshCurrentRow();

    virtual void SaveSettings(const QString& prefix) = 0;
    virtual void LoadSettings(const QString& prefix) = 0;
    virtual QWidget* GetFirstFocusControl();

    virtual void SetCaption(const QString& text);
    /// Shows the filter controls in place of the caption; `ExecuteBtn` stays as it is.
    virtual void HookParamControls();

    /// The rows shown no longer match the filter controls.
    bool ParamsChanged = false;
    TAfterExecuteEvent OnAfterExecute;
    /// Fires once the cursor has rested on a row for a moment.
    std::function<void()> OnDelayedRowChange;

    TDataSource* const GridDSrc;
    TDBGridExt* const DBGrid;
    QFrame* const ParamPnl;
    TButtonPict* const ExecuteBtn;
    QLabel* const LblCaption;

protected:
    /// Call once: puts the filter controls on `ParamPnl`, to the right of `ExecuteBtn`. Where the frame is too low for
    /// them and for a few rows of the grid, they scroll.
    void SetParamControls(CLayoutItem controls);
    /// Lets the operator drag the border between the grid and `ParamPnl`; call it before SetParamControls.
    QSplitter* MakeParamPnlResizable();

    /// Tells the user what is wrong and answers false, or raises, to stop the run.
    virtual bool ParamsValid() = 0;
    /// Builds the query and installs it with SetQuery. `query` is the present one, closed, or null.
    virtual void FillQuery(TDBQuery* query) = 0;
    virtual bool PrepareQuery(const QString& order);
    virtual void BeforeSetQuery(TDataSet* oldDataSet, TDBQuery* newQuery);
    virtual void AfterSetQuery(TDataSet* oldDataSet, TDBQuery* newQuery);
    /// The place for columns and display formats; the grid does not repaint meanwhile.
    virtual void AfterOpenQuery(TDataSet* dataSet);
    virtual void AfterExecute(TDBGridExt* grid);
    /// The change handler of the filter controls.
    virtual void ControlChange(QObject* sender);
    /// The base fills a column that has no field with a solid colour.
    virtual void DBGridPreDrawColumnCell(TRect& rect, int gridCol, TColumn* column, TGridDrawState state, bool hilite,
                                         bool& drawDefault);
    void ExecuteBtnClick();
    /// The filter gives way to the grid in a low frame.
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetUpGrid();
    void OpenQuery();
    void OrderChanged();
    void ShowFoundCount() const;
    void ShowCurrentValue() const;

    TDBQuery* FQuery = nullptr;
    TTimer* const FRowChangeTimer;
    /// Holds the filter controls, once they are set.
    QScrollArea* FParamScrollBox = nullptr;
    bool FParamPnlResizable = false;
};
