/*
 * Runs a filter query and shows its rows in a grid, while keeping the status bar and listeners up
 * to date. A forced Execute has PrepareQuery check the filter and let the derived frame build the
 * query, then closes, resets the sort order and reopens. The frame owns a private copy of the
 * query, which SetQuery replaces as a whole, so a pointer from an earlier GetDataSet is dead
 * afterwards. Scrolling and closing lead to RefreshCurrentRow, which updates the status bar and
 * restarts a single-shot timer for listeners that want a settled row.
 */
#include "CustomForms/FramCustomQry.h"

#include "Common/Expectation.h"
#include "Common/controls/ControlUtils.h"
#include "Common/localization/Localization.h"
#include "Controls/buttons/ButtonPict.h"
#include "Controls/grid/DBGridExt.h"
#include "Controls/grid/SortGrid.h"
#include "CustomForms/CommonImagesDM.h"
#include "platform/dataset/DataSource.h"
#include "platform/mysql/DBQuery.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/ScopeExit.h"
#include "platform/runtime/Text.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/FontStyles.h"
#include "platform/ui/Hints.h"
#include "platform/ui/Timer.h"

#include <QHeaderView>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>

// Empty until it is set; calling an empty std::function throws, so it is tested before use.
std::function<void(TStatusPanel panel, const QString& text)> g_OnStatusText;

namespace {

constexpr int RowChangeDelayMs = 200;
/// The rows that the grid keeps room for when the window is too low for the whole filter.
constexpr int LeastShownRows = 6;
constexpr TColor EmptyColumnHighlight = 0x600000;

/// The text without what an earlier run added: a closing ORDER BY line, and conditions on a second line marked "/**/".
QString WithoutAddedClauses(const QString& sql)
{
    QStringList lines = SplitLines(sql);
    if (lines.size() > 1 && lines.last().startsWith("ORDER BY "))
        lines.removeLast();
    if (lines.size() > 2 && lines[1].startsWith("/**/"))
        lines[1] = "/**/";
    return lines.join('\n');
}

/// Holds the filter controls at their full height while there is room for it, and scrolls them where the frame is too
/// low; never narrower than they can be.
class TParamScrollBox : public QScrollArea {
public:
    explicit TParamScrollBox(QWidget* parent) : QScrollArea(parent)
    {
        setObjectName("ParamScrollBox");
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        // The grid takes what is left over, as with the controls on the panel itself.
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        viewport()->setAutoFillBackground(false);
    }

    // The size methods ask the inner widget without a null check, so it must be set before a
    // layout holds this box.
    QSize sizeHint() const override { return widget()->sizeHint(); }
    // Rows that go below their labels in a narrow window make the controls higher.
    bool hasHeightForWidth() const override { return widget()->hasHeightForWidth(); }
    int heightForWidth(int width) const override { return widget()->heightForWidth(width); }
    QSize minimumSizeHint() const override
    {
        // The height may shrink to that of a scroll bar, as the rest scrolls; the width may not go
        // below the content's minimum.
        return {widget()->minimumSizeHint().width(), horizontalScrollBar()->sizeHint().height()};
    }
};

} // namespace

// Members are initialised in the order of their declaration, so ParamPnl must stay declared before
// the button and the label that take it as parent.
TFrameCustomQry::TFrameCustomQry(QWidget* parent)
    : QFrame(parent), GridDSrc(Make<TDataSource>(this, "GridDSrc")), DBGrid(new TDBGridExt(this, "DBGrid")),
      ParamPnl(Make<QFrame>(this, "ParamPnl")),
      ExecuteBtn(new TButtonPict(ParamPnl, "ExecuteBtn", TCommonImagesDM::ImageList(), ciRun)),
      LblCaption(MakeLabel(ParamPnl, "LblCaption")),
      FRowChangeTimer(new TTimer(this, "RowChangeTimer", RowChangeDelayMs, [this] { Notify(OnDelayedRowChange); }))
{
    constexpr int panelHeight = 53;
    constexpr int buttonSize = 34;
    FRowChangeTimer->setSingleShot(true);
    SetUpGrid();
    SetHint(ExecuteBtn, Localize("Виконати запит|Виконати запит за введеними критеріями"));
    ExecuteBtn->setFixedSize(buttonSize, buttonSize);
    ExecuteBtn->OnClick = [this] { ExecuteBtnClick(); };
    SetFontStyles(LblCaption, {fsBold});
    LblCaption->hide();

    QBoxLayout* panel = Row({ExecuteBtn, Grow(LblCaption)});
    panel->setAlignment(ExecuteBtn, Qt::AlignTop | Qt::AlignLeft);
    panel->setContentsMargins(8, 8, 8, 8);
    panel->setSpacing(12);
    ParamPnl->setLayout(panel);
    ParamPnl->setMinimumHeight(panelHeight);
    setLayout(Flush(Column({Grow(DBGrid), ParamPnl}), 0));
}

TFrameCustomQry::~TFrameCustomQry()
{
    if (!FQuery)
        return;
    // The handlers go first: an event raised while the query is deleted would otherwise reach a
    // frame whose derived part is already gone.
    FQuery->AfterScroll = FQuery->AfterClose = {};
    DBGrid->OnColEnter = {};
    delete FQuery;
}

void TFrameCustomQry::SetUpGrid()
{
    DBGrid->SetDataSource(GridDSrc);
    DBGrid->SetReadOnly(true);
    DBGrid->SetOptionsExt({dgxHiliteRow, dgxOrderOnClickTitle, dgxMemoHint, dgxDrawOrderMark});
    DBGrid->OnColEnter = [this] { ShowCurrentValue(); };
    // The binding goes through a virtual method, so a derived frame's override is the one that
    // runs.
    DBGrid->OnPreDrawColumnCell = std::bind_front(&TFrameCustomQry::DBGridPreDrawColumnCell, this);
    DBGrid->OnChangeOrderField = [this] { OrderChanged(); };
}

void TFrameCustomQry::DBGridPreDrawColumnCell(TRect& rect, int, TColumn* column, TGridDrawState, bool hilite,
                                              bool& drawDefault)
{
    if (column->GetField())
        return;
    DBGrid->GetCanvas()->BrushColor = hilite ? EmptyColumnHighlight : clBtnShadow;
    DBGrid->GetCanvas()->FillRect(rect);
    // Keeps the grid from drawing its own cell over the fill.
    drawDefault = false;
}

void TFrameCustomQry::SetParamControls(CLayoutItem controls)
{
    // The cast relies on the constructor having given the panel a box layout from Row.
    auto* panel = static_cast<QBoxLayout*>(ParamPnl->layout());
    // A panel whose border the operator drags fits its controls into the height given.
    if (FParamPnlResizable) {
        panel->addWidget(Container(ParamPnl, "ParamControls", Column({Grow(controls)})), 1);
    } else {
        FParamScrollBox = new TParamScrollBox(ParamPnl);
        QWidget* container = Container(FParamScrollBox, "ParamControls", Column({Grow(controls)}));
        FParamScrollBox->setWidget(container);
        // The panel's own colour shows through, as before.
        container->setAutoFillBackground(false);
        panel->addWidget(FParamScrollBox, 1);
    }
    // From here on the controls decide how low the panel may get.
    ParamPnl->setMinimumHeight(0);
}

QSplitter* TFrameCustomQry::MakeParamPnlResizable()
{
    auto* splitter = Make<QSplitter>(this, "SplitterHorz", Qt::Vertical);
    splitter->setChildrenCollapsible(false);
    // Joining the splitter takes the grid and the panel out of the frame's own layout, where the
    // splitter then stands in for both.
    splitter->addWidget(DBGrid);
    splitter->addWidget(ParamPnl);
    // Extra height goes to the grid, which is the splitter's first part.
    splitter->setStretchFactor(0, 1);
    layout()->addWidget(splitter);
    FParamPnlResizable = true;
    return splitter;
}

void TFrameCustomQry::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // Where the operator drags the border, the panel is as high as they made it.
    if (FParamPnlResizable)
        return;
    const int gridRoom = DBGrid->horizontalHeader()->sizeHint().height() +
                         LeastShownRows * DBGrid->verticalHeader()->defaultSectionSize() +
                         DBGrid->horizontalScrollBar()->sizeHint().height() + 2 * DBGrid->frameWidth();
    // In a frame 400 high whose grid needs 180, the panel may take 220. If its own minimum is 240,
    // that wins and the grid gets less.
    ParamPnl->setMaximumHeight(std::max(ParamPnl->minimumSizeHint().height(), height() - gridRoom));
}

void TFrameCustomQry::SetCaption(const QString& text)
{
    LblCaption->setText(text);
}

void TFrameCustomQry::HookParamControls()
{
    for (QWidget* control : ParamPnl->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control != ExecuteBtn && control != LblCaption)
            control->show();
    }
    // The container lies inside the scroll box and is not a direct child of the panel, so the loop
    // above does not reach it.
    if (FParamScrollBox)
        FParamScrollBox->widget()->show();
    LblCaption->hide();
}

// Goes once round the window's focus ring, from the frame back to itself. Visibility is judged
// relative to the frame, so this also works while the frame itself is still hidden.
QWidget* TFrameCustomQry::GetFirstFocusControl()
{
    for (QWidget* control = nextInFocusChain(); control != this; control = control->nextInFocusChain()) {
        if (isAncestorOf(control) && (control->focusPolicy() & Qt::TabFocus) && control->isEnabled() &&
            control->isVisibleTo(this))
            return control;
    }
    return ExecuteBtn;
}

void TFrameCustomQry::SetQuery(const TDBQuery* query)
{
    if (!query)
        return;
    // The copy is complete before the present query is replaced, so a failure up to here, or in
    // BeforeSetQuery, leaves the frame as it was and frees the copy.
    auto copy = std::make_unique<TDBQuery>(query->GetConnection());
    copy->Assign(*query);
    BeforeSetQuery(FQuery, copy.get());
    // The old query lives until the end of this method: the grid has left it by then, and
    // AfterSetQuery can still read from it.
    const std::unique_ptr<TDBQuery> old(std::exchange(FQuery, copy.release()));
    FQuery->AfterScroll = FQuery->AfterClose = [this](TDataSet*) { RefreshCurrentRow(); };
    GridDSrc->SetDataSet(FQuery);
    if (old) {
        old->AfterScroll = old->AfterClose = {};
        // The filter on the rows shown outlives a change of query, as does whether it is on.
        FQuery->SetFilter(old->GetFilter());
        FQuery->SetFiltered(old->GetFiltered());
    }
    AfterSetQuery(old.get(), FQuery);
    ParamsChanged = false;
}

void TFrameCustomQry::CloseQuery()
{
    if (FQuery)
        FQuery->Close();
}

bool TFrameCustomQry::HasRows() const
{
    return FQuery && !FQuery->IsEmpty();
}

bool TFrameCustomQry::LocateByFilter(const QString& expression)
{
    return HasRows() && FQuery->LocateByExpression(expression);
}

void TFrameCustomQry::ExecuteBtnClick()
{
    Execute();
}

// A forced run stops when PrepareQuery refuses or when there is still no query. Without force, a
// query that is closed or missing is left alone.
void TFrameCustomQry::Execute(const QString& order, bool force)
{
    if (force && !PrepareQuery(order))
        return;
    if (!FQuery || !(force || FQuery->GetActive()))
        return;
    const CBusyCursor busy;
    FQuery->Close();
    FQuery->SetIndexFieldNames({});
    {
        // Clearing the order here is not a sort request, so the handler is off for these two
        // calls.
        const CScopedValue quiet(DBGrid->OnChangeOrderField, nullptr);
        DBGrid->SetOrderField({});
        DBGrid->SetOrderDefFields({});
    }
    // A plain reopen does not rebuild the query, so its rows may still differ from the filter
    // controls and the flag stays.
    if (force)
        ParamsChanged = false;
    OpenQuery();
    AfterExecute(DBGrid);
}

// The base ignores the order. When the filter is refused, the present query has not been touched,
// so its rows stay in the grid.
bool TFrameCustomQry::PrepareQuery(const QString&)
{
    if (!ParamsValid())
        return false;
    if (FQuery)
        FQuery->SetSQL(WithoutAddedClauses(FQuery->GetSQL()));
    // SetQuery, called from within FillQuery, deletes the query passed here; FQuery then points to
    // the new one.
    FillQuery(FQuery);
    EXPECTATION(!FQuery || !FQuery->GetActive());
    return true;
}

// The order matters: AfterOpenQuery sets up columns before the status bar reads the selected
// field, and OnAfterExecute comes last, when the grid is ready.
void TFrameCustomQry::OpenQuery()
{
    const CUpdateBracket noRepaint(*DBGrid);
    FQuery->Open();
    AfterOpenQuery(FQuery);
    if (HasRows())
        FocusControlSafe(DBGrid);
    RefreshCurrentRow();
    if (OnAfterExecute)
        OnAfterExecute(FQuery, this);
}

void TFrameCustomQry::OrderChanged()
{
    // A change of order with no open query has nothing to sort.
    if (!FQuery || !FQuery->GetActive())
        return;
    const CBusyCursor busy;
    SortDBGridExtDataSet(DBGrid);
    RefreshCurrentRow();
}

void TFrameCustomQry::RefreshCurrentRow()
{
    if (!FQuery)
        return;
    // A frame on a tab in the background leaves the status bar to the one in front.
    if (g_OnStatusText && isVisible())
        ShowFoundCount();
    ShowCurrentValue();
    // Starting a running timer begins the wait anew, so quick moves through many rows lead to one
    // call, 200 ms after the last.
    if (OnDelayedRowChange)
        FRowChangeTimer->start();
}

// The caller must have checked that there is a query and a status handler. With 12 of 340 rows
// passing the filter it shows 12 and, in brackets, 340.
void TFrameCustomQry::ShowFoundCount() const
{
    const int shown = FQuery->GetRecordCount();
    g_OnStatusText(spFound, FQuery->GetActive() && FQuery->GetFiltered()
                                ? Format(Localize("Знайдено: %4d (%d)"), shown, FQuery->GetRawRecordCount())
                                : Format(Localize("Знайдено: %4d"), shown));
}

void TFrameCustomQry::ShowCurrentValue() const
{
    // Tested here as well, because the grid calls this directly when the column changes.
    if (!g_OnStatusText || !isVisible())
        return;
    const TField* field = HasRows() ? DBGrid->GetSelectedField() : nullptr;
    // Without rows or a selected field the empty text clears what the panel showed before.
    g_OnStatusText(spCurrentValue, field ? field->GetDisplayText() : QString());
}

void TFrameCustomQry::ControlChange(QObject*)
{
    // Stays set until a query is installed or a forced run gets past its checks.
    ParamsChanged = true;
}

// These four hooks do nothing here, so an override has no need to call the base.
void TFrameCustomQry::BeforeSetQuery(TDataSet*, TDBQuery*) {}

void TFrameCustomQry::AfterSetQuery(TDataSet*, TDBQuery*) {}

void TFrameCustomQry::AfterOpenQuery(TDataSet*) {}

void TFrameCustomQry::AfterExecute(TDBGridExt*) {}
