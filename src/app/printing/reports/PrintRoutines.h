#pragma once

#include "app/data/Records.h"

#include <functional>

class CValueProcessor;
class CValueProcessorDoc;
class TfrxReport;

enum TDocumentExportKind { dekRTF = 0, dekPDF = 1 };

/// Both let the operator choose among the templates of the document's work kind, and end quietly when he cancels. The
/// document is tested again whenever he confirms a dialog, the printer's, the file's and the preview's own included: it
/// may have been deleted meanwhile.
void PrintDocument(int dc_id);
void ExportDocument(int dc_id, TDocumentExportKind kind);

/// Offers the work kind's templates and prepares the chosen ones into the report; false when the operator cancels.
/// `preview`, when given, receives whether he wants the preview. Raises when there is nothing to print, and what
/// `checkConfirmed` raises: it runs once the operator has confirmed, before any template does.
bool PrepareWorkKindReports(int wk_id, CValueProcessor& processor, TfrxReport& report, bool* preview, bool exportMode,
                            const std::function<void()>& checkConfirmed);

/// Raises when there is no such document, when it lies out of the current operator's reach or when it has been deleted:
/// the list's row may be old, and the contract handed to another organisation or deleted by now. Every output of a
/// document passes this test before any template is offered or run.
CDBDocument LoadDocumentForOutput(int dc_id);
/// The stored document's values in front of the registered chain, with `report_mode` set.
std::unique_ptr<CValueProcessorDoc> CreateOutputProcessor(const CDBDocument& document, const QString& reportMode);
/// The document's number without the characters that a file name cannot have.
QString DocumentFileName(const CDBDocument& document);

/// Writes the prepared pages without asking anything, once the report's `OnBeforeOutput` has passed. A failure raises
/// and leaves an existing file as it was.
void ExportReportToFile(TfrxReport& report, TDocumentExportKind kind, const QString& fileName);
