// The e-documents page: its controls, its actions and its stored layout.

#include "Common/MemoryDataSet.h"
#include "Common/options/Options.h"
#include "Controls/buttons/ButtonPict.h"
#include "Controls/buttons/CheckBoxExt.h"
#include "Controls/grid/DBGridExt.h"
#include "CustomForms/CommonImagesDM.h"
#include "CustomForms/FormLayout.h"
#include "Frames/params/FramDataSetParams.h"
#include "app/documents/card/CardDocument.h"
#include "app/documents/card/CardParts.h"
#include "app/documents/card/DocumentScript.h"
#include "app/documents/card/edocs/EDocPreview.h"
#include "app/documents/card/edocs/EDocsPage.h"
#include "platform/ui/Action.h"
#include "platform/ui/FontStyles.h"

#include <QBoxLayout>
#include <QLabel>
#include <QSplitter>
#include <QTabBar>

namespace {

// WriteLayout and ReadLayout both keep the panel width and the preview tab under this name.
// Changing it would leave values stored earlier unread, and the page would fall back to its
// defaults.
constexpr const char* LayoutSubSection = "EDocsLayout";
// Least width for either side of the splitter. ReadLayout applies it again to the stored number,
// so an odd value cannot ask for a narrower list.
constexpr int LeastPanelWidth = 200;

} // namespace

// Members are created in the order in which the class declares them, and several need an earlier
// one: the grid takes EDocsDataSet, both tab sheets come from EDocViewPageControl, and the preview
// and the parameter frame are built on those sheets. Moving a declaration in the header can
// therefore break construction.
TEDocsPage::TEDocsPage(TPageControlExt* pages, CCardDocument& card, CDocumentScript& script)
    : TTabSheet(pages, "EDocsTabSheet", "Електронні документи"), FCard(card), FScript(script), FList(card, script),
      EDocsDataSet(new TMemoryDataSet(this)), EDocsSplitter(Make<QSplitter>(this, "EDocsSplitter")),
      EDocsLabel(MakeLabel(this, "EDocsLabel")), EDocsDBGrid(MakeListGrid(this, "EDocsDBGrid", *EDocsDataSet)),
      EDocsShowAdditions(
          new TCheckBoxExt(this, "EDocsShowAdditions", "Показувати електронні документи з додаткових угод")),
      EDocViewPageControl(new TPageControlExt(this, "EDocViewPageControl")),
      EDocImageTabSheet(EDocViewPageControl->AddPage("EDocImageTabSheet", "Зображення")),
      EDocTextTabSheet(EDocViewPageControl->AddPage("EDocTextTabSheet", "Параметри")),
      EDocsPreviewPanel(new TEDocPreview(EDocImageTabSheet, "EDocsPreviewPanel")),
      FrameEDocTextParams(new TFrameDataSetParams(EDocTextTabSheet, "FrameEDocTextParams"))
{
    DefineColumns();
    AddActions();
    // Has to follow AddActions: it reads the names and images of the five actions, whose pointers
    // are null until then.
    Arrange();
    script.Serve(*FrameEDocTextParams);
    FrameEDocTextParams->SetReadOnly(true);
    EDocsDataSet->AfterScroll = [this](TDataSet*) { ShowCurrentEDoc(); };
    EDocsDBGrid->OnDblClick = [this] { ActEditEDoc->Execute(); };
    EDocsDBGrid->OnPreDrawColumnCell = [this](auto&&...) { EDocsDBGridPreDrawColumnCell(); };
    EDocsDBGrid->OnChangeOrderField = [this] { EDocsDBGridChangeOrderField(); };
    EDocsShowAdditions->OnClick = [this] { EDocsShowAdditionsClick(); };
}

// The columns find their fields by name, so a field must be renamed in both halves. Fields such as
// ed_id and ed_src_kind get no column and only travel with the row. The 255 characters of
// ed_number match the limit that the dialog sets on its number edit.
void TEDocsPage::DefineColumns()
{
    TFieldDefs& fields = EDocsDataSet->FieldDefs;
    fields.Add("ed_id", ftInteger);
    fields.Add("ed_kind", ftInteger);
    fields.Add("ed_kindname", ftWideString, 255);
    fields.Add("ed_number", ftWideString, 255);
    fields.Add("ed_date", ftDate);
    fields.Add("ed_data_ext", ftWideString, 1024);
    fields.Add("ed_src_kind", ftInteger);
    fields.Add("ed_src_kind_code", ftString, 255);

    // Added to the options that the grid already has, so those it was created with stay in force.
    EDocsDBGrid->SetOptionsExt(EDocsDBGrid->GetOptionsExt() +
                               TDBGridExtOptions{dgxDrawOrderMark, dgxOrderOnClickTitle, dgxCollectAllOrderFields,
                                                 dgxIniNoSaveVisibility, dgxIniNoReadVisibility});
    EDocsDBGrid->SetOptions(EDocsDBGrid->GetOptions() + TDBGridOptions{dgTitleClick});
    EDocsDBGrid->AddColumn("ed_kindname", "Вид документу", 136);
    EDocsDBGrid->AddColumn("ed_number", "№ документу", 94);
    EDocsDBGrid->AddColumn("ed_date", "Дата", 72);
    EDocsDBGrid->AddColumn("ed_data_ext", "Додаткові дані", 104, ",0.00");
    TColumnEx* origin = EDocsDBGrid->AddColumn("ed_src_kind_code", "Електронний документ з додаткової угоди", 270);
    origin->SetFont(WithStyles(origin->GetFont(), {fsBold}));
    origin->SetVisible(false);
}

void TEDocsPage::AddActions()
{
    auto* actions = new TActionList(this, TCommonImagesDM::ImageList());
    // Takes its argument by value because it completes it before use. The five actions share one
    // update handler, which sets the state of them all, and an empty hint becomes the caption:
    // ActViewEDoc keeps its own hint, while ActAddEDoc shows its caption.
    const auto add = [&](CActionInfo info) {
        info.OnUpdate = [this] { ActEDocUpdate(); };
        if (info.Hint.isEmpty())
            info.Hint = info.Caption;
        return actions->Add(info);
    };
    ActViewEDoc = add({"ActViewEDoc", "Перегляд документу системними засобами",
                       "Перегляд зображення документу системними засобами", ciView, Qt::Key_F3,
                       [this] { ActViewEDocExecute(); }});
    ActAddEDoc = add({"ActAddEDoc", "Додати новий електронний документ", "", ciAdd, Qt::CTRL | Qt::Key_Insert,
                      [this] { RunDialog(true); }});
    ActEditEDoc =
        add({"ActEditEDoc", "Виправити електронний документ", "", ciEdit, Qt::Key_F4, [this] { RunDialog(false); }});
    ActCancelEDoc = add({"ActCancelEDoc", "Скасувати документ", "Скасувати електронний документ", ciCancel,
                         Qt::ALT | Qt::Key_C, [this] { ActCancelEDocExecute(); }});
    ActDelEDoc = add({"ActDelEDoc", "Видалити документ з переліку", "", ciDelete, Qt::CTRL | Qt::Key_Delete,
                      [this] { ActDelEDocExecute(); }});
    SetPopupMenu(EDocsDBGrid, "EDocPopup", {ActViewEDoc, ActAddEDoc, ActEditEDoc, ActCancelEDoc, ActDelEDoc});
}

void TEDocsPage::Arrange()
{
    QBoxLayout* top = Row({Grow(EDocsLabel)});
    for (TAction* action : {ActViewEDoc, ActAddEDoc, ActEditEDoc, ActCancelEDoc, ActDelEDoc}) {
        // The button's name is derived from the action's by dropping the first three letters:
        // "ActViewEDoc" gives "ViewEDocBtn". An action without the "Act" prefix would lose part of
        // its real name.
        auto* button = new TButtonPict(this, action->objectName().mid(3) + "Btn", TCommonImagesDM::ImageList(),
                                       action->GetImageIndex());
        button->SetAction(action);
        SetTabStop(button, false);
        top->addWidget(button);
    }
    top->setSpacing(2);
    EDocsLabel->setWordWrap(true);
    EDocsShowAdditions->SetOptions({cheoMultilined});
    EDocsShowAdditions->SetAutoSize(false);
    QWidget* left = Container(this, "EDocsLeftPanel", Column({top, Grow(EDocsDBGrid), EDocsShowAdditions}));
    left->setMinimumWidth(LeastPanelWidth);

    EDocImageTabSheet->setLayout(Flush(Column({EDocsPreviewPanel})));
    EDocTextTabSheet->setLayout(Column({FrameEDocTextParams}));
    // The splitter narrows the list rather than hide a tab of the preview behind scroll arrows.
    EDocViewPageControl->setMinimumWidth(std::max(LeastPanelWidth, EDocViewPageControl->tabBar()->sizeHint().width()));
    EDocsSplitter->addWidget(left);
    EDocsSplitter->addWidget(EDocViewPageControl);
    // Dragging stops at the minimum widths instead of folding a side away, so a drag cannot record
    // a width of zero.
    EDocsSplitter->setChildrenCollapsible(false);
    // When the window grows, the extra width goes to the preview and the list keeps its own.
    EDocsSplitter->setStretchFactor(1, 1);
    EDocsSplitter->setSizes({FPanelWidth, LeastPanelWidth});
    // There is one handle, so its position equals the width of the list. Only a moved handle gives
    // this signal, not setSizes, which is why ReadLayout assigns FPanelWidth itself.
    connect(EDocsSplitter, &QSplitter::splitterMoved, this, [this](int position) { FPanelWidth = position; });
    setLayout(Column({EDocsSplitter}));
}

// One index addresses EDocOwn, EDocTempFiles and dbEDocuments, so the three must stay in step. It
// is -1 when there is no current row, hence the test of the index before each access. For an
// e-document that is not the card's own, in a card being edited, Edit and Cancel stay visible but
// disabled and Delete disappears.
void TEDocsPage::ActEDocUpdate()
{
    const int index = GetCurrentIndex();
    // While another page is active all five actions are disabled, so their keys do nothing there.
    const bool onPage = GetPageControl()->GetActivePage() == this;
    const bool editing = onPage && FCard.EditMode != DEM_View;
    const bool changeable = editing && index >= 0 && FCard.EDocOwn[index];
    // Viewing needs a temporary copy of the picture, not the right to edit, so it also works in a
    // card opened for viewing.
    ActViewEDoc->setEnabled(onPage && index >= 0 && !FCard.EDocTempFiles[index].isEmpty());
    ActAddEDoc->setVisible(editing);
    ActAddEDoc->setEnabled(editing);
    ActEditEDoc->setVisible(editing);
    ActEditEDoc->setEnabled(changeable);
    ActDelEDoc->setVisible(changeable);
    ActDelEDoc->setEnabled(changeable);
    ActCancelEDoc->setVisible(editing && index >= 0);
    ActCancelEDoc->setEnabled(changeable && !FCard.dbEDocuments[index].ed_canceled);
}

void TEDocsPage::WriteLayout(const QString& section)
{
    g_MemOptions->WriteComponentState(section, EDocsDBGrid);
    g_MemOptions->WriteInteger(section, LayoutSubSection, "GridPanelWidth", FPanelWidth);
    // With the image tab hidden the active page is no choice of the operator, so the number stored
    // earlier is left as it is.
    if (EDocImageTabSheet->GetTabVisible())
        g_MemOptions->WriteInteger(section, LayoutSubSection, "PreviewTab", EDocViewPageControl->GetActivePageIndex());
}

void TEDocsPage::ReadLayout(const QString& section)
{
    g_MemOptions->ReadComponentState(section, EDocsDBGrid);
    // The current width is the default, so a section without this value leaves the list as wide as
    // it was, 440 on a new page.
    FPanelWidth = g_MemOptions->ReadInteger(section, LayoutSubSection, "GridPanelWidth", FPanelWidth);
    // A stored 120 gives the list 200; a stored 500 is passed on as it is.
    EDocsSplitter->setSizes({std::max(FPanelWidth, LeastPanelWidth), LeastPanelWidth});
    if (EDocImageTabSheet->GetTabVisible()) {
        const bool parameters = g_MemOptions->ReadInteger(section, LayoutSubSection, "PreviewTab", 0) != 0;
        EDocViewPageControl->SetActivePage(parameters ? EDocTextTabSheet : EDocImageTabSheet);
    }
}

// Joins the active tab, the state of the grid and the panel width, as in "0//...//440", so a
// change in one of them changes the string. Unlike WriteLayout, it includes the tab even when the
// image tab is hidden.
QString TEDocsPage::GetLayoutSnapshot() const
{
    return QString::number(EDocViewPageControl->GetActivePageIndex()) + "//" + EDocsDBGrid->GetIniStrings() + "//" +
           QString::number(FPanelWidth);
}
