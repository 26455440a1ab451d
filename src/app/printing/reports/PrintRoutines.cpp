/*
 * Prints or exports one stored document through the report templates of its work kind. Both entry
 * points load and test the document, put a value processor in front of the registered chain, let
 * the operator choose rows in `PrepareWorkKindReports`, and then send the prepared pages to the
 * printer, the preview or a file. The test that admitted the document is also kept in the report's
 * `OnBeforeOutput`, so it runs again on the way out. Refusals travel as exceptions, while a
 * cancelled dialog just returns.
 */
#include "app/printing/reports/PrintRoutines.h"

#include "CommonForms/FileDialogFactory.h"
#include "app/data/Constants.h"
#include "app/data/DBDocuments.h"
#include "app/data/DocumentReach.h"
#include "app/data/Login.h"
#include "app/printing/document/ValueProcessorDoc.h"
#include "app/printing/reports/SelectReportFrm.h"
#include "app/printing/reports/WorkKindReports.h"
#include "app/printing/values/ValueProcessorsLib.h"
#include "platform/report/Report.h"
#include "platform/report/output/PdfExport.h"
#include "platform/report/output/RtfExport.h"

#include <QRegularExpression>

namespace {

[[noreturn]] void RefuseNothingToPrint()
{
    throw Exception("Для виду робіт цього договору не встановлено форми для друку");
}

// Any kind other than `dekPDF` gets the RTF filter. The caller still has to set the file name.
std::unique_ptr<TfrxCustomExportFilter> CreateExportFilter(TDocumentExportKind kind)
{
    if (kind == dekPDF)
        return std::make_unique<TfrxPDFExport>();
    // The text is meant to be edited, so it must flow freely from page to page.
    auto filter = std::make_unique<TfrxRTFExport>();
    filter->HeaderFooterMode = hfNone;
    filter->SuppressPageHeadersFooters = true;
    filter->ExportPageBreaks = false;
    return filter;
}

CDBDocument LoadStoredDocument(int dc_id)
{
    CDBDocument document = DBLoadDocument(dc_id);
    if (!document.IsLoaded())
        throw Exception("Документ не знайдено");
    return document;
}

/// The reach first, so that a foreign document's state is not told. A deleted document is kept for the record only.
void RefuseUnfitForOutput(const CDBDocument& document)
{
    RefuseDocumentOutOfReach(document);
    if (document.dc_state == DB_DC_STATE_DELETED)
        throw Exception("Документ вже є видаленим");
}

/// The right first: an operator without it is told so, whoever holds the contract.
CDBDocument LoadDocumentForExport(int dc_id)
{
    CDBDocument document = LoadStoredDocument(dc_id);
    if ((CurrentUser.u_rights & DB_U_RIGHT_EXPORT) == 0)
        throw Exception("Користувачу заборонено експортувати документи");
    RefuseUnfitForOutput(document);
    return document;
}

} // namespace

CDBDocument LoadDocumentForOutput(int dc_id)
{
    CDBDocument document = LoadStoredDocument(dc_id);
    RefuseUnfitForOutput(document);
    return document;
}

std::unique_ptr<CValueProcessorDoc> CreateOutputProcessor(const CDBDocument& document, const QString& reportMode)
{
    const QString parameters = DBLoadExtParams(document.dc_id, false);
    // The library's chain becomes the parent, so a value that the chain knows under some name wins
    // over a variable set on this processor.
    auto processor = std::make_unique<CValueProcessorDoc>(document, DBLoadDocumentCustomers(document.dc_id), parameters,
                                                          GetValueProcessorsLib()->GetFirst());
    // This has to be set before any rows are listed, because the copy count expressions are
    // evaluated with this same processor.
    processor->SetVariable("report_mode", reportMode);
    return processor;
}

QString DocumentFileName(const CDBDocument& document)
{
    static const QRegularExpression forbidden(R"([\\/:*?"<>|])");
    // Each forbidden character becomes one underscore, so "12/3:A" gives "12_3_A". The replacement
    // works on a copy, and the document keeps its number.
    return QString(document.dc_number).replace(forbidden, "_");
}

void ExportReportToFile(TfrxReport& report, TDocumentExportKind kind, const QString& fileName)
{
    const auto filter = CreateExportFilter(kind);
    filter->FileName = fileName;
    filter->ShowDialog = false;
    report.Export(*filter);
}

bool PrepareWorkKindReports(int wk_id, CValueProcessor& processor, TfrxReport& report, bool* preview, bool exportMode,
                            const std::function<void()>& checkConfirmed)
{
    const CWorkKindReports reports(wk_id, processor);
    const std::vector<CReportRow> rows = reports.ListRows();
    if (rows.empty())
        RefuseNothingToPrint();

    TSelectReportForm form;
    form.SetPlacementSaving(true);
    for (const CReportRow& row : rows)
        form.ReportCheckList->AddRow(row.Caption, true, row.Code);
    // Every result but `mrYes` counts as a cancel, and at this point no template has been run yet.
    if (form.Execute(exportMode) != mrYes)
        return false;
    if (preview)
        *preview = form.PreviewChk->GetChecked();
    checkConfirmed();

    reports.Prepare(form.ReportCheckList->GetCheckedCodes(), report);
    // A template that fails or is missing does not stop the others. Only when the whole choice has
    // produced no page is the output refused.
    if (report.PreviewPages.empty())
        RefuseNothingToPrint();
    return true;
}

void PrintDocument(int dc_id)
{
    const CDBDocument document = LoadDocumentForOutput(dc_id);
    const auto processor = CreateOutputProcessor(document, "print");
    TfrxReport report;
    report.Title = DocumentFileName(document);
    bool preview = false;
    // Only the exception matters here, the loaded document is dropped. The lambda holds the id and
    // not the record, so each call reads the current state from the database.
    report.OnBeforeOutput = [dc_id] { LoadDocumentForOutput(dc_id); };
    if (!PrepareWorkKindReports(document.dc_wk_id, *processor, report, &preview, false, report.OnBeforeOutput))
        return;

    auto& buttons = report.PreviewOptions.Buttons;
    // Buttons that are not named here keep their default. The set matters for the preview branch
    // only.
    buttons = buttons - pbEdit - pbExport - pbLoad + pbPrint + pbExportQuick + pbSave;
    if (preview)
        report.ShowPreparedReport();
    else
        report.Print();
}

void ExportDocument(int dc_id, TDocumentExportKind kind)
{
    const CDBDocument document = LoadDocumentForExport(dc_id);
    const auto processor = CreateOutputProcessor(document, "export");
    TfrxReport report;
    report.Title = DocumentFileName(document);
    // The export variant also repeats the test of the operator's right, which printing does not
    // ask for.
    report.OnBeforeOutput = [dc_id] { LoadDocumentForExport(dc_id); };
    if (!PrepareWorkKindReports(document.dc_wk_id, *processor, report, nullptr, true, report.OnBeforeOutput))
        return;
    // The pages are ready by now, so a cancel here discards them and writes nothing. The cleaned
    // document number serves as the suggested file name.
    if (!CFileDialogFactory::ExecuteSave(kind == dekRTF ? "RichTextFile" : "PortableDocumentFile", report.Title))
        return;
    ExportReportToFile(report, kind, CFileDialogFactory::GetFileName());
}
