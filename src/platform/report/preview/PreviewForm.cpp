/*
 * Builds the preview window from a tool bar and the page view, with groups of buttons chosen by
 * the report's options. Buttons act either on the view or on the report, which is printed,
 * exported or saved. The view holds the current page and zoom and announces changes through
 * `OnChange`; `ShowState` then copies them into the controls. The zoom list and the page field
 * exist only if their group was asked for, and their pointers are null otherwise.
 */
#include "platform/report/preview/PreviewForm.h"

#include "platform/report/Report.h"
#include "platform/report/TemplateXml.h"
#include "platform/report/output/PdfExport.h"
#include "platform/report/preview/PagesView.h"
#include "platform/runtime/FileStream.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Widgets.h"

#include <QComboBox>
#include <QMenu>
#include <QScreen>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>

namespace {

const TfrxPreviewPages& PagesOf(const TfrxReport& report)
{
    // Checked while the constructor's members are initialised, so an empty report raises before
    // the view, which needs at least one page, is constructed.
    if (report.PreviewPages.empty())
        throw EReportError(TranslateMessage("The report has no pages"));
    return report.PreviewPages;
}

QString PercentText(double zoom)
{
    // Used both to fill the zoom list and to find the current zoom in it by text, so the two must
    // keep sharing this function.
    return QString("%1 %").arg(qRound(zoom * 100));
}

QToolButton* ShowCaption(QToolBar& bar, QAction* action)
{
    // The action must already be on the bar. For a plain action the bar makes a `QToolButton`,
    // which the cast relies on.
    auto* button = static_cast<QToolButton*>(bar.widgetForAction(action));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    return button;
}

/// The tool bar takes no focus and the window has no menu, so a button's tool tip is where its keys show.
void SetKeys(QAction* action, const QKeySequence& keys)
{
    action->setShortcut(keys);
    if (!keys.isEmpty())
        action->setToolTip(QString(action->text()).remove('&') + " (" + keys.toString(QKeySequence::NativeText) + ')');
}

} // namespace

TfrxPreviewForm::TfrxPreviewForm(TfrxReport& report, QWidget* owner)
    : QDialog(owner, Qt::Window), FReport(report), FToolBar(Make<QToolBar>(this, "ToolBar")),
      FView(new TfrxPagesView(PagesOf(report), this))
{
    setObjectName("PreviewForm");
    setWindowTitle(TranslateMessage("Preview") + (report.Title.isEmpty() ? QString() : " – " + report.Title));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(FToolBar);
    layout->addWidget(FView, 1);

    FToolBar->setIconSize({22, 22});
    AddOutputButtons();
    if (report.PreviewOptions.Buttons.Contains(pbZoom))
        AddZoomControls();
    if (report.PreviewOptions.Buttons.Contains(pbNavigator))
        AddNavigator();
    FToolBar->addSeparator();
    ShowCaption(*FToolBar, AddButton("ActClose", "Close", "window-close", [this] { reject(); }));

    const QSize room = screen()->availableSize() * 0.9;
    // The window takes the width of the first page or of the tool bar, whichever is greater,
    // within nine tenths of the screen. On a screen 1280 wide that is 1152, so a page 1200 wide,
    // wanting 1260, is fitted to the width instead.
    const int wantedWidth = qRound(report.PreviewPages.front().Size.width()) + 60;
    resize(std::min(std::max(wantedWidth, FToolBar->sizeHint().width() + 20), room.width()), room.height());
    // Set once the controls exist. What the view did before this is picked up by the `ShowState`
    // call at the end.
    FView->OnChange = [this] { ShowState(); };
    if (wantedWidth > room.width())
        FView->SetZoomMode(TfrxPagesView::zmPageWidth);
    // The view handles Home, End and the scrolling keys, so it gets the focus from the start.
    FView->setFocus();
    ShowState();
}

QAction* TfrxPreviewForm::AddButton(const QString& name, const QString& caption, const QString& icon,
                                    std::function<void()> onClick, const QKeySequence& key)
{
    QAction* action = FToolBar->addAction(ThemeIcon(icon), TranslateMessage(caption));
    action->setObjectName(name);
    SetKeys(action, key);
    // `onClick` may be empty for an action that its caller connects later, as `AddExportMenu`
    // does.
    if (onClick)
        ConnectGuarded(action, &QAction::triggered, this, onClick);
    return action;
}

void TfrxPreviewForm::AddOutputButtons()
{
    const auto buttons = FReport.PreviewOptions.Buttons;
    if (buttons.Contains(pbPrint))
        ShowCaption(*FToolBar,
                    AddButton(
                        "ActPrint", "Print", "document-print", [this] { FReport.Print(); }, QKeySequence::Print));
    if (buttons.Contains(pbSave))
        AddButton(
            "ActSave", "Save the prepared report", "document-save", [this] { Save(); }, QKeySequence::Save);
    if (buttons.Contains(pbExport))
        AddExportMenu();
    if (buttons.Contains(pbExportQuick)) {
        QAction* action = AddButton("ActExportQuick", "Export to PDF", "application-pdf", [this] {
            // The filter lives for this one export, so each click begins with its default
            // settings.
            TfrxPDFExport filter;
            FReport.Export(filter);
        });
        // The button shows this short text, while the tool tip still comes from the action's full
        // one.
        action->setIconText("PDF");
        ShowCaption(*FToolBar, action);
    }
}

void TfrxPreviewForm::AddExportMenu()
{
    auto* menu = Make<QMenu>(this, "ExportMenu");
    // The menu entries keep bare pointers, so the filters must live as long as the menu can be
    // used.
    for (TfrxCustomExportFilter* filter : TfrxCustomExportFilter::GetOffered())
        ConnectGuarded(menu->addAction(filter->GetDescription() + "..."), &QAction::triggered, this,
                       [this, filter] { FReport.Export(*filter); });
    // Added without a handler, because the handler needs the button, which exists only once the
    // action is on the bar.
    QAction* action = AddButton("ActExport", "Export", "document-export", {});
    action->setMenu(menu);
    action->setEnabled(!menu->isEmpty());
    QToolButton* button = ShowCaption(*FToolBar, action);
    button->setPopupMode(QToolButton::InstantPopup);
    // The tool bar takes no focus, so the keyboard opens the menu through the action's shortcut.
    SetKeys(action, QKeySequence("Ctrl+E"));
    ConnectGuarded(action, &QAction::triggered, this,
                   [menu, button] { menu->popup(button->mapToGlobal(QPoint(0, button->height()))); });
}

void TfrxPreviewForm::AddZoomControls()
{
    FToolBar->addSeparator();
    AddButton(
        "ActZoomOut", "Zoom out", "zoom-out", [this] { FView->StepZoom(-1); }, QKeySequence::ZoomOut);
    FZoomCombo = Make<QComboBox>(FToolBar, "ZoomCombo");
    FZoomCombo->setFocusPolicy(Qt::NoFocus);
    FZoomCombo->setMaxVisibleItems(12);
    // The first two entries are the fitting modes, in their order.
    FZoomCombo->addItems({TranslateMessage("Page width"), TranslateMessage("Whole page")});
    // These entries carry their zoom as item data. The two fitting modes carry none, which is how
    // the handler below tells them apart.
    for (const double zoom : TfrxPagesView::ZoomSteps)
        FZoomCombo->addItem(PercentText(zoom), zoom);
    // `activated` comes only from the user's choice, so `ShowState` can set the index without
    // zooming again. For the modes the index is an offset: 1 gives `zmPageWidth` + 1, which is
    // `zmWholePage`.
    ConnectGuarded(FZoomCombo, &QComboBox::activated, this, [this](int index) {
        if (const QVariant zoom = FZoomCombo->itemData(index); zoom.isValid())
            FView->SetZoom(zoom.toDouble());
        else
            FView->SetZoomMode(TfrxPagesView::TZoomMode(TfrxPagesView::zmPageWidth + index));
    });
    FToolBar->addWidget(FZoomCombo);
    AddButton(
        "ActZoomIn", "Zoom in", "zoom-in", [this] { FView->StepZoom(1); }, QKeySequence::ZoomIn);
}

void TfrxPreviewForm::AddNavigator()
{
    const int count = int(FReport.PreviewPages.size());
    // `SetPageIndex` clamps its argument, so a move by the whole count reaches the first or last
    // page from anywhere: with 10 pages, index 2 − 10 = −8 becomes 0, and 2 + 10 = 12 becomes 9.
    const auto moveBy = [this](int pages) { return [=, this] { FView->SetPageIndex(FView->GetPageIndex() + pages); }; };
    FToolBar->addSeparator();
    // A braced list is evaluated from left to right, so the buttons stand on the bar in the order
    // written here.
    FBackActions = {AddButton("ActFirstPage", "First page", "go-first", moveBy(-count)),
                    AddButton("ActPriorPage", "Previous page", "go-previous", moveBy(-1))};

    FPageEdit = Make<QSpinBox>(FToolBar, "PageEdit");
    FPageEdit->setRange(1, count);
    FPageEdit->setButtonSymbols(QSpinBox::NoButtons);
    FPageEdit->setAlignment(Qt::AlignCenter);
    FPageEdit->setMinimumWidth(44);
    // Without tracking, the value changes only when the entry is finished, so typing 12 does not
    // jump to page 1 on the way.
    FPageEdit->setKeyboardTracking(false);
    ConnectGuarded(FPageEdit, &QSpinBox::valueChanged, this, [this](int page) { FView->SetPageIndex(page - 1); });
    FToolBar->addWidget(FPageEdit);
    FToolBar->addWidget(MakeLabel(FToolBar, "PageCountLabel", ' ' + TranslateMessage("of %1").arg(count) + ' '));

    FForwardActions = {AddButton("ActNextPage", "Next page", "go-next", moveBy(1)),
                       AddButton("ActLastPage", "Last page", "go-last", moveBy(count))};
}

void TfrxPreviewForm::ShowState()
{
    // A fixed zoom is looked up by its text, and one that is not among the steps gives −1, which
    // leaves the list with nothing selected. A fitting mode gives its offset, 0 or 1.
    if (FZoomCombo)
        FZoomCombo->setCurrentIndex(FView->GetZoomMode() == TfrxPagesView::zmFixed
                                        ? FZoomCombo->findText(PercentText(FView->GetZoom()))
                                        : FView->GetZoomMode() - TfrxPagesView::zmPageWidth);
    if (!FPageEdit)
        return;
    // Without this, setting the value would call `SetPageIndex`, which scrolls to the top of the
    // page, so that scrolling across a page boundary would make the view jump.
    const QSignalBlocker quiet(FPageEdit);
    FPageEdit->setValue(FView->GetPageIndex() + 1);
    for (QAction* action : FBackActions)
        action->setEnabled(FPageEdit->value() > 1);
    for (QAction* action : FForwardActions)
        action->setEnabled(FPageEdit->value() < FPageEdit->maximum());
}

void TfrxPreviewForm::Save()
{
    const QString fileName = AskSaveFileName(TranslateMessage("Prepared report"), ".xml.gz", FReport.Title);
    if (fileName.isEmpty())
        return;
    // Called only once a file name has been chosen, so cancelling the dialog leaves it out.
    if (FReport.OnBeforeOutput)
        FReport.OnBeforeOutput();
    SaveFile(fileName, WritePreparedPages(FReport.PreviewPages));
}
