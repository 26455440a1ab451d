/*
 * Sends prepared pages to a printer or into a PDF file. `AskAndPrint` opens a printer session and
 * shows its dialog, then takes one of two paths, depending on whether the session names an output
 * file. Both run `PrintSheets`, which feeds the chosen sheets to a `CSheetPainter`; the file path
 * does so on a temporary draft and copies it to its destination after a check. Failures leave as
 * exceptions, a cancelled dialog as false.
 */
#include "platform/report/output/Printing.h"

#include "platform/graphics/Canvas.h"
#include "platform/printer/PrinterSession.h"
#include "platform/report/Report.h"
#include "platform/report/engine/Progress.h"
#include "platform/runtime/FileStream.h"
#include "platform/runtime/ScopeExit.h"
#include "platform/system/ProgramModule.h"

#include <QPagedPaintDevice>
#include <QTemporaryFile>

namespace {

constexpr int PrinterResolution = 600;

[[noreturn]] void RaisePrintFailure()
{
    throw EReportError(TranslateMessage("The report could not be printed"));
}

QPageLayout LayoutOf(const CPreparedPage& page)
{
    const QSizeF size = page.Size / UnitsPerMillimetre;
    const bool landscape = size.width() > size.height();
    // The size is given upright and the orientation turns it: a page of 297 × 210 mm becomes 210 ×
    // 297 with `Landscape`.
    QPageLayout layout(QPageSize(landscape ? size.transposed() : size, QPageSize::Millimeter),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, {});
    layout.setMode(QPageLayout::FullPageMode);
    return layout;
}

void PrintSheets(const TfrxReport& report, CPrinterSession& printer)
{
    const std::vector<int> sheets = printer.ListSheets(int(report.PreviewPages.size()));
    if (sheets.empty())
        throw EReportError(TranslateMessage("The report has no such pages"));
    CReportProgress progress(TranslateMessage("Printing the report"), report.ShowProgress, int(sheets.size()));
    CSheetPainter painter(printer.Device());
    // Declared after the painter, so that an exception aborts the job before the painter's
    // destructor runs.
    CScopeExit dropJob([&] { printer.Abort(); });
    for (int done = 0; const int index : sheets) {
        progress.Step(++done);
        painter.AddPage(report.PreviewPages[index]);
    }
    dropJob.Dismiss();
    painter.Finish();
    if (printer.Failed())
        RaisePrintFailure();
}

/// Qt tells of no failed write and overwrites the file at once, so it gets a draft, which is checked.
void PrintToFile(const TfrxReport& report, CPrinterSession& printer)
{
    const QString fileName = printer.OutputFileName();
    QTemporaryFile draft;
    if (!draft.open())
        RaisePrintFailure();
    printer.PrintIntoPdf(draft.fileName());
    PrintSheets(report, printer);
    const QByteArray pdf = LoadFile(draft.fileName());
    // A PDF ends with this marker, so a draft that was cut short lacks it.
    if (!pdf.right(16).contains("%%EOF"))
        RaisePrintFailure();
    SaveFile(fileName, pdf);
}

} // namespace

void CSheetPainter::AddPage(const CPreparedPage& page)
{
    FDevice.setPageLayout(LayoutOf(page));
    // The first page begins the painter, later ones ask for a new sheet. The layout is set before
    // either, so that it holds for the sheet about to start.
    if (!(FPainter.isActive() ? FDevice.newPage() : FPainter.begin(&FDevice)))
        RaisePrintFailure();
    FPainter.setRenderHint(QPainter::LosslessImageRendering);
    TCanvas canvas(FPainter);
    page.Draw(canvas, FDevice.logicalDpiX() / UnitsPerInch, FDevice.logicalDpiY() / UnitsPerInch, 0, 0, true);
}

void CSheetPainter::Finish()
{
    if (!FPainter.end())
        RaisePrintFailure();
}

bool AskAndPrint(const TfrxReport& report)
{
    if (report.PreviewPages.empty())
        throw EReportError(TranslateMessage("The report has no pages"));
    // Qt PrintSupport, which only printing needs, comes with the printer module.
    const auto open = FindProgramModuleEntry<TOpenPrinterSession>(PrinterModuleFile, OpenPrinterSessionEntry);
    const std::unique_ptr<CPrinterSession> printer(open(report.Title, LayoutOf(report.PreviewPages.front())));
    if (!printer->Ask(QApplication::activeWindow(), int(report.PreviewPages.size()), PrinterResolution))
        return false;
    // Called only after the dialog has been accepted, so cancelling does not trigger it.
    if (report.OnBeforeOutput)
        report.OnBeforeOutput();
    if (printer->OutputFileName().isEmpty())
        PrintSheets(report, *printer);
    else
        PrintToFile(report, *printer);
    return true;
}
