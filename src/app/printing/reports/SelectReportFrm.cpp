/*
 * Runs the modal choice of report rows, worded for printing or for export by `SetMode`. The
 * preview tick is restored on construction and stored when the form closes.
 */
#include "app/printing/reports/SelectReportFrm.h"

#include "Common/options/OptionsStores.h"
#include "platform/runtime/Exception.h"

#include <QPushButton>

TSelectReportForm::TSelectReportForm(QWidget* owner) : TCustomSearchForm(owner)
{
    setObjectName("SelectReportForm");
    setWindowTitle("Вибір документів");
    setLayout(Column({HeaderLabel, Grow(ReportCheckList), Row({PreviewChk, Spring(), PrintBtn, CancelBtn})}));
    SetFormSize({501, 379}, {380, 320});
    PrintBtn->setDefault(true);
    SetMode(false);
    // `SetMode(false)` has to come first: it marks `PreviewChk` as shown, and `RestoreState` skips
    // a hidden box.
    TSelectReportForm::RestoreState();
}

void TSelectReportForm::SetMode(bool exportMode)
{
    PrintBtn->setText(exportMode ? "Еспорт" : "Друк");
    HeaderLabel->setText(exportMode ? "Виберіть, які до документи потрібно експортувати"
                                    : "Виберіть, які до документи потрібно роздрукувати");
    PreviewChk->setVisible(!exportMode);
}

int TSelectReportForm::Execute(bool exportMode)
{
    SetMode(exportMode);
    ReportCheckList->setFocus();
    return ShowModal();
}

void TSelectReportForm::RestoreState()
{
    if (g_MemOptions && !PreviewChk->isHidden())
        g_MemOptions->ReadComponentState(GetOptionsSection(), PreviewChk);
    TCustomSearchForm::RestoreState();
}

void TSelectReportForm::SaveState()
{
    // A form that never got a native window was never shown, so it has nothing to store.
    if (!g_MemOptions || !windowHandle())
        return;
    g_MemOptions->WriteComponentState(GetOptionsSection(), PreviewChk);
    TCustomSearchForm::SaveState();
}

void TSelectReportForm::PrintBtnClick()
{
    // Raising before the result is set keeps an empty choice from ever being returned as `mrYes`.
    if (ReportCheckList->GetCheckedCodes().empty())
        throw Exception("Не вибрано жодного документу");
    SetModalResult(mrYes);
}
