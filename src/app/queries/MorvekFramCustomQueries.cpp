#include "app/queries/MorvekFramCustomQueries.h"

#include "Common/DBNull.h"
#include "Common/MsgBoxExt.h"
#include "Common/localization/Localization.h"
#include "Common/options/Options.h"
#include "Controls/buttons/ButtonPict.h"
#include "Controls/combo/ComboBoxExt.h"
#include "Controls/grid/ColumnsIniSaver.h"
#include "Controls/grid/DBGridExt.h"
#include "CustomForms/CommonImagesDM.h"
#include "Frames/params/FramDataSetParams.h"
#include "platform/runtime/ScopeExit.h"
#include "platform/ui/Hints.h"
#include "platform/ui/Widgets.h"

#include <QApplication>
#include <QSplitter>

namespace {

constexpr int LeastPanelSize = 30;
constexpr int LeastDraggedHeight = 90;
constexpr int LeastParamsWidth = 200;

/// The remembered state is a convenience: failing to keep or restore it must not stop the operator.
void IgnoringErrors(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Exception&) {
    }
}

} // namespace

TFrameCustomQueries::TFrameCustomQueries(QWidget* parent)
    : TFrameCustomQry(parent), PanelLeft(Make<QFrame>(ParamPnl, "PanelLeft")),
      ExecuteToolButton(new TButtonPict(PanelLeft, "ExecuteToolButton", TCommonImagesDM::ImageList(), ciRun)),
      QueriesCombo(new TComboBoxExt(PanelLeft, "QueriesCombo", cseSimple)),
      FrameDSParams(new TFrameDataSetParams(ParamPnl, "FrameDSParams")),
      SplitterVert(Make<QSplitter>(ParamPnl, "SplitterVert", Qt::Horizontal)), SplitterHorz(MakeParamPnlResizable()),
      FCurrentIndex(DB_NULL_INT)
{
    DBGrid->SetOptionsExt(DBGrid->GetOptionsExt() + dgxIniReadCaptions);
    ExecuteToolButton->OnClick = [this] { ExecuteBtnClick(); };
    QueriesCombo->EmptyItemId = DB_NULL_INT;
    QueriesCombo->SetSorted(true);
    QueriesCombo->SetOptions({ceoAutoSearch, ceoTypeOnlyFromList, ceoChooseOnlyFromList});
    QueriesCombo->OnChange = [this] { QueriesComboChange(); };
    FrameDSParams->OnParamChange = [this](TFrameDataSetParams*, CCustomParamEditor*) { ParamsChanged = false; };
    FrameDSParams->OnExit = [this] { SaveParamValues(); };
    Arrange();
}

TFrameCustomQueries::~TFrameCustomQueries()
{
    // The panel outlives this class's members, and loses the focus as it goes.
    FrameDSParams->OnExit = nullptr;
    FrameDSParams->OnParamChange = nullptr;
}

void TFrameCustomQueries::Arrange()
{
    ExecuteBtn->hide();
    SetHint(ExecuteToolButton, GetHint(ExecuteBtn));
    ExecuteToolButton->setFixedSize(ExecuteBtn->maximumSize());
    QueriesCombo->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    PanelLeft->setLayout(Flush(Row({Column({ExecuteToolButton, Spring()}), Grow(QueriesCombo)})));
    PanelLeft->setMinimumWidth(LeastPanelSize);
    FrameDSParams->setMinimumWidth(LeastParamsWidth);

    SplitterVert->setChildrenCollapsible(false);
    SplitterVert->addWidget(PanelLeft);
    SplitterVert->addWidget(FrameDSParams);
    SplitterVert->setStretchFactor(1, 1);
    SetParamControls(SplitterVert);
    ApplyPanelSizes();
    connect(SplitterHorz, &QSplitter::splitterMoved, this, [this] { FParamPanelHeight = ParamPnl->height(); });
    connect(SplitterVert, &QSplitter::splitterMoved, this, [this] { FLeftPanelWidth = PanelLeft->width(); });
}

void TFrameCustomQueries::ApplyPanelSizes()
{
    ParamPnl->setMinimumHeight(std::min(LeastDraggedHeight, FParamPanelHeight));
    // The grid and the parameters stretch over whatever is left.
    SplitterHorz->setSizes({1, FParamPanelHeight});
    SplitterVert->setSizes({FLeftPanelWidth, 1});
}

void TFrameCustomQueries::SaveSettings(const QString& prefix)
{
    const QString section = prefix + objectName();
    g_MemOptions->WriteInteger(section, "FrameLayout", "ParamPanelHeight", FParamPanelHeight);
    g_MemOptions->WriteInteger(section, "FrameLayout", "LeftPanelWidth", FLeftPanelWidth);
    g_MemOptions->WriteComponentState(section, QueriesCombo);
    QueriesComboChange();
}

void TFrameCustomQueries::LoadSettings(const QString& prefix)
{
    const QString section = prefix + objectName();
    const auto readSize = [&](const char* key, int present) {
        return std::clamp(g_MemOptions->ReadInteger(section, "FrameLayout", key, present), LeastPanelSize,
                          QWIDGETSIZE_MAX);
    };
    FParamPanelHeight = readSize("ParamPanelHeight", FParamPanelHeight);
    FLeftPanelWidth = readSize("LeftPanelWidth", FLeftPanelWidth);
    ApplyPanelSizes();
    g_MemOptions->ReadComponentState(section, QueriesCombo);
    // The query chosen last may have been renamed or removed since.
    if (QueriesCombo->GetItemIndex() < 0)
        QueriesCombo->SetItemId(FCurrentIndex);
    QueriesComboChange();
}

QWidget* TFrameCustomQueries::GetFirstFocusControl()
{
    QWidget* first = FrameDSParams->GetFirstFocusControl();
    return first ? first : QueriesCombo;
}

const CQuerySettings* TFrameCustomQueries::CurrentQuery() const
{
    return FCurrentIndex >= 0 && FCurrentIndex < std::ssize(FQueries) ? &FQueries[FCurrentIndex] : nullptr;
}

QString TFrameCustomQueries::GetQueryText() const
{
    TStringList lines;
    SplitQueryText(CurrentQuery()->SqlText, lines);
    return lines.GetText();
}

void TFrameCustomQueries::Initialize(TAfterExecuteEvent onAfterExecute)
{
    OnAfterExecute = std::move(onAfterExecute);
    Clear();
    FrameDSParams->Clear();
    LoadQueries();
    QueriesCombo->SetItemIndex(0);
    QueriesComboChange();
}

void TFrameCustomQueries::Clear()
{
    ParamsChanged = false;
    FCurrentIndex = DB_NULL_INT;
    FQueries.clear();
    QueriesCombo->Clear();
    CloseResult();
    // The session may time out under a message that one of the editors has caused, and that editor has to outlive it.
    if (!QApplication::activeModalWidget())
        FrameDSParams->Clear();
}

void TFrameCustomQueries::LoadQueries()
{
    DBLoadCustomQueries(FQueries);
    std::sort(FQueries.begin(), FQueries.end(), CQuerySettingsCaptionLess);
    for (int i = 0; i < std::ssize(FQueries); ++i)
        QueriesCombo->Items.AddObject(FQueries[i].Caption, i);
}

void TFrameCustomQueries::QueriesComboChange()
{
    if (QueriesCombo->GetItemId() == FCurrentIndex)
        return;
    ParamsChanged = false;
    CloseResult();
    SaveParamValues();
    FCurrentIndex = QueriesCombo->GetItemId();
    if (CurrentQuery())
        BuildParamPanel();
    else
        FrameDSParams->Clear();
}

void TFrameCustomQueries::BuildParamPanel()
{
    LoadGridColumns();
    try {
        FrameDSParams->InUpdate([&] {
            FrameDSParams->RebuildAndInit(GetQueryText());
            LoadParamValues();
        });
    } catch (const Exception& error) {
        MsgBoxExt(Localize("Помилка в запиті:\n") + error.Message + Localize("\nЗверніться до адміністратора"),
                  MB_ICONERROR);
    }
}

void TFrameCustomQueries::CloseResult()
{
    TDBGridColumns& columns = *DBGrid->GetColumns();
    if (columns.GetCount() > 1 || (columns.GetCount() == 1 && columns.GetColumn(0)->GetField()))
        FGridLayoutText = DBGrid->GetIniStrings();
    {
        const CScopedValue quiet(DBGrid->OnChangeOrderField, nullptr);
        DBGrid->SetOrderFieldEx({}, true);
        DBGrid->SetOrderDefFields({});
    }
    CloseQuery();
    columns.Clear();
    FParamTexts.clear();
}

void TFrameCustomQueries::SaveQueryState()
{
    IgnoringErrors([&] {
        CloseResult();
        SaveParamValues();
    });
}

QString TFrameCustomQueries::GetStateSection() const
{
    return (isWindow() ? QString() : window()->objectName()) + objectName();
}

void TFrameCustomQueries::SaveParamValues()
{
    if (!CurrentQuery())
        return;
    IgnoringErrors([&] {
        FrameDSParams->CommitEditors(true);
        TStringList values;
        FrameDSParams->WriteValues(&values, {});
        g_MemOptions->ReplaceSection(GetStateSection(), CurrentQuery()->Name, values);
    });
    SaveGridColumns();
}

void TFrameCustomQueries::LoadParamValues()
{
    if (!CurrentQuery())
        return;
    TStringList values;
    g_MemOptions->ReadSectionValues(GetStateSection(), CurrentQuery()->Name, values);
    IgnoringErrors([&] { FrameDSParams->ReadValues(&values, {}, true); });
}

void TFrameCustomQueries::SaveGridColumns()
{
    if (CurrentQuery())
        g_MemOptions->WriteString(GetStateSection(), CurrentQuery()->Name, "Columns",
                                  LayoutTextOfIniStrings(FGridLayoutText));
}

void TFrameCustomQueries::LoadGridColumns()
{
    FGridLayoutText = "Columns=" + g_MemOptions->ReadString(GetStateSection(), CurrentQuery()->Name, "Columns", {});
}
