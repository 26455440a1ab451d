/*
 * Declares the modal form in which report rows are ticked; the caller fills `ReportCheckList`,
 * runs `Execute` and then reads the checked codes and the preview box.
 */
#pragma once

#include "Controls/buttons/CheckBoxExt.h"
#include "Controls/lists/CheckListBox.h"
#include "CustomForms/CustomSearchFrm.h"

/// Lets the operator tick the templates and copies to print or export.
class TSelectReportForm : public TCustomSearchForm {
    Q_OBJECT

public:
    explicit TSelectReportForm(QWidget* owner = nullptr);

    void SetMode(bool exportMode);
    /// `mrYes` when confirmed.
    int Execute(bool exportMode);

    void RestoreState() override;
    void SaveState() override;

    QLabel* const HeaderLabel = MakeLabel(this, "HeaderLabel");
    TCheckListBox* const ReportCheckList = new TCheckListBox(this, "ReportCheckList", "ListBoxPopup", "N");
    TCheckBoxExt* const PreviewChk = new TCheckBoxExt(this, "PreviewChk", "Показувати попередній перегляд");
    // The caption is left empty because `SetMode` supplies it. A click confirms only when at least
    // one row is ticked.
    QPushButton* const PrintBtn = MakeButton(this, "PrintBtn", {}, [this] { PrintBtnClick(); });
    QPushButton* const CancelBtn = MakeResultButton("CancelBtn", "Відмова", mrCancel);

protected:
    void FormClose() override { SaveState(); }

private:
    void PrintBtnClick();
};
