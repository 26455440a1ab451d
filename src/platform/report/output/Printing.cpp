#include "platform/report/output/Printing.h"

#include "platform/graphics/Canvas.h"
#include "platform/report/Report.h"
#include "platform/report/engine/Progress.h"
#include "platform/runtime/FileStream.h"
#include "platform/runtime/ScopeExit.h"

#include <QPrintDialog>
#include <QPrinter>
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
    QPageLayout layout(QPageSize(landscape ? size.transposed() : size, QPageSize::Millimeter),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, {});
    layout.setMode(QPageLayout::FullPageMode);
    return layout;
}

/// The indices of the pages in the order of printing, with the copies that the printer cannot make by itself.
std::vector<int> ListSheets(const QPrinter& printer, int pageCount)
{
    const QPageRanges ranges = printer.printRange() == QPrinter::PageRange ? printer.pageRanges() : QPageRanges();
    const int copies = printer.supportsMultipleCopies() ? 1 : printer.copyCount();
    const int rounds = printer.collateCopies() ? copies : 1;
    std::vector<int> sheets;
    for (int round = 0; round < rounds; ++round)
        for (int index = 0; index < pageCount; ++index)
            if (ranges.isEmpty() || ranges.contains(index + 1))
                sheets.insert(sheets.end(), copies / rounds, index);
    if (printer.pageOrder() == QPrinter::LastPageFirst)
        std::ranges::reverse(sheets);
    return sheets;
}

void PrintSheets(const TfrxReport& report, QPrinter& printer)
{
    const std::vector<int> sheets = ListSheets(printer, int(report.PreviewPages.size()));
    if (sheets.empty())
        throw EReportError(TranslateMessage("The report has no such pages"));
    CReportProgress progress(TranslateMessage("Printing the report"), report.ShowProgress, int(sheets.size()));
    CSheetPainter painter(printer);
    CScopeExit dropJob([&] { printer.abort(); });
    for (int done = 0; const int index : sheets) {
        progress.Step(++done);
        painter.AddPage(report.PreviewPages[index]);
    }
    dropJob.Dismiss();
    painter.Finish();
    if (printer.printerState() == QPrinter::Error)
        RaisePrintFailure();
}

/// Qt tells of no failed write and overwrites the file at once, so it gets a draft, which is checked.
void PrintToFile(const TfrxReport& report, QPrinter& printer)
{
    const QString fileName = printer.outputFileName();
    QTemporaryFile draft;
    if (!draft.open())
        RaisePrintFailure();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(draft.fileName());
    PrintSheets(report, printer);
    const QByteArray pdf = LoadFile(draft.fileName());
    if (!pdf.right(16).contains("%%EOF"))
        RaisePrintFailure();
    SaveFile(fileName, pdf);
}

} // namespace

void CSheetPainter::AddPage(const CPreparedPage& page)
{
    FDevice.setPageLayout(LayoutOf(page));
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
    QPrinter printer;
    printer.setDocName(report.Title);
    printer.setPageLayout(LayoutOf(report.PreviewPages.front()));
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    dialog.setMinMax(1, int(report.PreviewPages.size()));
    if (dialog.exec() != QDialog::Accepted)
        return false;

    printer.setResolution(PrinterResolution);
    printer.setFullPage(true);
    if (printer.outputFileName().isEmpty())
        PrintSheets(report, printer);
    else
        PrintToFile(report, printer);
    return true;
}
