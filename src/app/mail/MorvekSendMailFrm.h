#pragma once

#include "CustomForms/CustomSearchFrm.h"
#include "app/data/Records.h"
#include "app/mail/MailSending.h"

class CValueProcessorDoc;
class CWorkKindReports;
class QLabel;
class TCheckListBox;
class TComboBoxExt;
class TEditExt;
class TMemoExt;

/// Mails one document to its parties: a letter from a template of its work kind, with the chosen reports as one PDF.
class TSendMailForm : public TCustomSearchForm {
    Q_OBJECT

public:
    explicit TSendMailForm(QWidget* owner);
    ~TSendMailForm() override;

    /// Fills the dialog, shows it, and sends when the operator says so. Failures before the sending raise.
    void PrepareForDocument(int dc_id);

private:
    void FillAddresses(int dc_id);
    void FillReports();
    void FillTemplates(int wk_id);

    QString ExpandTemplate(const QString& text, const QString& context) const;
    CMailTexts ExpandChosenTemplate() const;
    QStringList TickedAddresses() const;
    /// False when no report is ticked.
    bool ExportTickedReports(const QString& pdfPath, const QString& title) const;

    void AddressCheckListClickCheck();
    void MailTemplateComboBoxChange();
    void PrintBtnClick();

    std::vector<CDBMailTemplate> FTemplates;
    std::unique_ptr<CValueProcessorDoc> FProcessor;
    std::unique_ptr<CWorkKindReports> FReports;
    QString FScriptText;

    TCheckListBox *const AddressCheckList, *const ReportCheckList;
    QLabel* const ReportListLabel;
    TComboBoxExt* const MailTemplateComboBox;
    TEditExt* const SubjectEdit;
    TMemoExt* const PreviewMemo;
    QPushButton *const PrintBtn, *const CancelBtn;
};
