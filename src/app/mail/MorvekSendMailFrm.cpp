/*
 * Lets the operator choose addresses, reports and a letter template for one document, then mails
 * the letter with the reports in a single PDF. PrepareForDocument drives it all: it builds the
 * processor, reports and script, fills the lists, waits for the dialog, and then expands, exports
 * and sends. Choosing a template expands it for the preview with the same processor and script, so
 * a faulty template is noticed before sending. The sending steps read the choices back from the
 * controls.
 */
#include "app/mail/MorvekSendMailFrm.h"

#include "Common/files/TempFileNames.h"
#include "Common/localization/Localization.h"
#include "CommonForms/InputBoxFrm.h"
#include "Controls/combo/ComboBoxExt.h"
#include "Controls/edits/EditExt.h"
#include "Controls/edits/MemoExt.h"
#include "Controls/lists/CheckListBox.h"
#include "CustomForms/FormLayout.h"
#include "app/data/DBDocuments.h"
#include "app/data/DBTemplates.h"
#include "app/data/Sql.h"
#include "app/mail/LinkHighlighter.h"
#include "app/mail/MailRoutines.h"
#include "app/mail/MailTemplates.h"
#include "app/printing/document/ValueProcessorDoc.h"
#include "app/printing/reports/PrintRoutines.h"
#include "app/printing/reports/WorkKindReports.h"
#include "platform/report/Report.h"
#include "platform/runtime/Paths.h"
#include "platform/runtime/ScopeExit.h"
#include "platform/runtime/Text.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/Widgets.h"

#include <QFormLayout>
#include <QPushButton>

TSendMailForm::TSendMailForm(QWidget* owner)
    : TCustomSearchForm(owner), AddressCheckList(new TCheckListBox(this, "AddressCheckList", "AddressListPopup", "A")),
      ReportCheckList(new TCheckListBox(this, "ReportCheckList", "ReportListBoxPopup", "N")),
      ReportListLabel(
          MakeLabel(this, "ReportListLabel", "Виберіть, які до документи потрібно додати до листа", ReportCheckList)),
      MailTemplateComboBox(new TComboBoxExt(this, "MailTemplateComboBox", cseDropDownList)),
      SubjectEdit(new TEditExt(this, "SubjectEdit")), PreviewMemo(new TMemoExt(this, "PreviewMemo")),
      PrintBtn(MakeButton(this, "PrintBtn", "Відіслати", [this] { PrintBtnClick(); })),
      CancelBtn(MakeResultButton("CancelBtn", "Відмова", mrCancel))
{
    setObjectName("SendMailForm");
    setWindowTitle("Відправлення електронного листа");
    // The last row invites the operator to type an address and is not one itself. TickedAddresses
    // and AddressCheckListClickCheck both find it as count() - 1, so nothing may be added after
    // it.
    AddressCheckList->LastRowIsPrompt = true;
    AddressCheckList->OnClickCheck = [this] { AddressCheckListClickCheck(); };
    // Of the list's commands, only OnlyCurrent is passed to the click handler, which acts when the
    // current row is the prompt.
    AddressCheckList->OnCheckCommand = [this](TCheckListBox::TCheckCommand command) {
        if (command == TCheckListBox::OnlyCurrent)
            AddressCheckListClickCheck();
    };
    MailTemplateComboBox->OnChange = [this] { MailTemplateComboBoxChange(); };
    SubjectEdit->SetReadOnly(true);
    PreviewMemo->SetReadOnly(true);
    PreviewMemo->SetWordWrap(true);
    PreviewMemo->SetOptions({meoAutoVertScroll});
    PreviewMemo->SetScrollBars(ssVertical);
    PreviewMemo->setFont(QFont("Liberation Mono", font().pointSize()));
    new CLinkHighlighter(PreviewMemo->document());

    QLayout* lists = Column({MakeLabel(this, "Label1", "Адреса отримувача листа", AddressCheckList), AddressCheckList,
                             ReportListLabel, ReportCheckList});
    QLayout* letter = Column({MakeLabel(this, "Label2", "Шаблон листа", MailTemplateComboBox), MailTemplateComboBox,
                              MakeLabel(this, "Label3", "Тема листа", SubjectEdit), SubjectEdit, Grow(PreviewMemo)});
    setLayout(Column({Grow(Row({lists, Grow(letter)})), Row({Spring(), PrintBtn, CancelBtn})}));
    SetFormSize({900, 480}, {602, 415});
    RestoreState();
}

// Defined here because the header only forward-declares the classes held by unique_ptr, and
// deleting them needs their full types. FReports is declared after FProcessor and is therefore
// destroyed first.
TSendMailForm::~TSendMailForm() = default;

void TSendMailForm::PrepareForDocument(int dc_id)
{
    const CDBDocument document = LoadDocumentForOutput(dc_id);
    // The old reports were built on the old processor, so they go before the next assignment
    // destroys it.
    FReports.reset();
    FProcessor = CreateOutputProcessor(document, "mail");
    FReports = std::make_unique<CWorkKindReports>(document.dc_wk_id, *FProcessor);
    FScriptText = LoadWorkKindScript(document.dc_wk_id);
    FillAddresses(dc_id);
    FillReports();
    // Comes last because it expands the first template for the preview, which needs FProcessor and
    // FScriptText. When it raises, the dialog is not shown.
    FillTemplates(document.dc_wk_id);
    if (ShowModal() != mrOk)
        return;
    // The document may have been deleted while the dialog, or a question whether to try the sending again, was open.
    const auto checkAgain = [dc_id] { LoadDocumentForOutput(dc_id); };
    // The loaded record is dropped: the title and the processor still come from the document read
    // before the dialog opened.
    checkAgain();

    const CBusyCursor busy;
    // Expanded before any report is prepared, so a failing template stops the sending early.
    const CMailTexts texts = ExpandChosenTemplate();
    const QString title = DocumentFileName(document);
    const QString pdfPath = GetUniqueTempFileName(".pdf", title);
    // Set up before the export, so a partly written file is removed as well. It runs after
    // SendWithStoredSettings returns, so the attachment is still there for repeated attempts.
    const CScopeExit removePdf([&] { DeleteFile(pdfPath); });
    const QStringList attachments = ExportTickedReports(pdfPath, title) ? QStringList{pdfPath} : QStringList();
    // The flags say that this is no test mail and that no question is needed, since the operator
    // has just confirmed the dialog. The result can be ignored because failures have already been
    // shown.
    SendWithStoredSettings(TickedAddresses().join("; "), texts, attachments, false, true, checkAgain);
}

void TSendMailForm::FillAddresses(int dc_id)
{
    // Party by party: an apostrophe in one party's address must not swallow those of the others.
    QStringList addresses;
    for (const CDBCustomer& party : DBLoadDocumentCustomers(dc_id))
        addresses += SplitMailAddresses(party.cust_email);
    addresses.removeAll(QString());
    // Keeps the first occurrence, so an address shared by two parties appears once, in the place
    // of the first.
    addresses.removeDuplicates();

    AddressCheckList->clear();
    // Known addresses start ticked, while the prompt row below starts unticked.
    for (const QString& address : addresses)
        AddressCheckList->AddRow(address, true);
    AddressCheckList->AddRow(Localize("<<вкажіть додаткову адресу>>"), false);
}

void TSendMailForm::FillReports()
{
    ReportCheckList->clear();
    // The code kept with each row is what GetCheckedCodes later hands to Prepare.
    for (const CReportRow& row : FReports->ListRows())
        ReportCheckList->AddRow(row.Caption, true, row.Code);
    ReportListLabel->setVisible(FReports->HasTemplates());
    ReportCheckList->setVisible(FReports->HasTemplates());
}

void TSendMailForm::FillTemplates(int wk_id)
{
    // FTemplates and the combo box run in parallel: item N of one is item N of the other, so they
    // are cleared and filled together.
    FTemplates.clear();
    MailTemplateComboBox->Clear();
    for (const int mail_id : DBLoadWorkKindMails(wk_id))
        MailTemplateComboBox->Items.Add(FTemplates.emplace_back(DBLoadMailTemplate(mail_id)).mail_caption);
    if (FTemplates.empty())
        throw Exception(Localize("Для виду робіт відсутні шаблони листів"));
    // The first template is chosen at once, and the box is locked when there is no other to pick.
    // The handler is then called directly to fill the preview.
    MailTemplateComboBox->SetItemIndex(0);
    MailTemplateComboBox->SetReadOnly(FTemplates.size() == 1);
    MailTemplateComboBoxChange();
}

QString TSendMailForm::ExpandTemplate(const QString& text, const QString& context) const
{
    return ExpandMailTemplate({*FProcessor, FScriptText}, text, context);
}

CMailTexts TSendMailForm::ExpandChosenTemplate() const
{
    // PrintBtnClick refuses to close the dialog without a template, so during sending the index is
    // expected to be valid.
    const int index = MailTemplateComboBox->GetItemIndex();
    if (index < 0)
        return {};
    const CDBMailTemplate& chosen = FTemplates[index];
    return {ExpandTemplate(chosen.mail_subject, "Mail Subject"), ExpandTemplate(chosen.mail_text, "Plain text"),
            ExpandTemplate(chosen.mail_html, "Html")};
}

QStringList TSendMailForm::TickedAddresses() const
{
    QStringList addresses;
    // Stops one short of the end to leave out the prompt row.
    for (int row = 0; row < AddressCheckList->count() - 1; ++row)
        if (AddressCheckList->GetChecked(row))
            addresses += AddressCheckList->item(row)->text();
    return addresses;
}

bool TSendMailForm::ExportTickedReports(const QString& pdfPath, const QString& title) const
{
    // Titled as an exported file is, for the reader that names the document by it.
    TfrxReport report;
    report.Title = title;
    // All ticked reports go into this one report, which is why a single PDF is enough.
    const CPassCounts passes = FReports->Prepare(ReportCheckList->GetCheckedCodes(), report);
    // One bad report cancels the whole mail: with two ticked, one prepared and one failed, this
    // raises although Prepared is 1. With none ticked nothing is exported, and the letter goes
    // without an attachment.
    if (passes.Failed > 0 || passes.Missing > 0)
        throw Exception(Localize("Лист не відправлено: не вдалося підготувати один із вибраних документів"));
    if (passes.Prepared > 0)
        ExportReportToFile(report, dekPDF, pdfPath);
    return passes.Prepared > 0;
}

void TSendMailForm::AddressCheckListClickCheck()
{
    const int promptRow = AddressCheckList->count() - 1;
    if (AddressCheckList->currentRow() != promptRow)
        return;
    QString address;
    const bool confirmed = InputBoxEx(Localize("Нова адреса"), Localize("Вкажіть додаткову адресу"), address);
    // Unticked even when the input is cancelled, so the prompt never stays looking like a chosen
    // address.
    AddressCheckList->SetChecked(promptRow, false);
    if (!confirmed || Trim(address).isEmpty())
        return;
    // The new row takes the prompt's place and pushes it down: with the prompt at row 2, the
    // address becomes row 2 and the prompt row 3. Row 2 is then the new address, which becomes
    // current.
    AddressCheckList->InsertRow(promptRow, address, true);
    AddressCheckList->setCurrentRow(promptRow);
}

void TSendMailForm::MailTemplateComboBoxChange()
{
    // Emptied first, so that a template which fails does not go on showing the letter of the one before.
    SubjectEdit->Clear();
    PreviewMemo->Clear();
    const int index = MailTemplateComboBox->GetItemIndex();
    if (index < 0)
        return;
    // The letter before its subject, so that its faults are told first; the HTML text is expanded only to find its
    // faults now rather than when sending.
    const CDBMailTemplate& chosen = FTemplates[index];
    const QString plainText = ExpandTemplate(chosen.mail_text, "Plain text");
    ExpandTemplate(chosen.mail_html, "Html");
    // Both fields are set only after all three texts have expanded, so a failure in any of them
    // leaves the two empty.
    SubjectEdit->SetText(ExpandTemplate(chosen.mail_subject, "Mail Subject"));
    PreviewMemo->SetText(plainText);
}

void TSendMailForm::PrintBtnClick()
{
    // Raising skips SetModalResult, so the dialog stays open and the choice can be corrected.
    if (TickedAddresses().isEmpty())
        throw Exception(Localize("Не вибрано жодної адреси"));
    if (MailTemplateComboBox->GetItemIndex() < 0)
        throw Exception(Localize("Не вибрано шаблон листа"));
    // After an automatic logout this offers the login while the dialog is still open.
    DBGetServerTime();
    SetModalResult(mrOk);
}
