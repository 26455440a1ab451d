/*
 * Wraps one QPrinter for the whole life of a print job. The constructor names the job and sets the
 * page layout, the dialog lets the operator change the printer's settings, and the later calls
 * read those settings back or draw on the same object. ListSheets reflects the operator's choice
 * only after Ask has returned true.
 */
#include "platform/printer/PrinterSession.h"

#include <QPrintDialog>
#include <QPrinter>

namespace {

class CQtPrinterSession : public CPrinterSession {
public:
    CQtPrinterSession(const QString& title, const QPageLayout& layout)
    {
        FPrinter.setDocName(title);
        FPrinter.setPageLayout(layout);
    }

    bool Ask(QWidget* parent, int pageCount, int resolution) override
    {
        QPrintDialog dialog(&FPrinter, parent);
        dialog.setMinMax(1, pageCount);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        // Set after the dialog, since the operator may have picked another printer in it.
        FPrinter.setResolution(resolution);
        // Puts the origin at the corner of the sheet instead of the printable area.
        FPrinter.setFullPage(true);
        return true;
    }

    // With 3 pages and 2 copies that the printer cannot make, collating gives two rounds, 0, 1, 2,
    // 0, 1, 2; otherwise one round repeats each index, 0, 0, 1, 1, 2, 2. Last page first reverses
    // the finished list.
    std::vector<int> ListSheets(int pageCount) const override
    {
        const QPageRanges ranges = FPrinter.printRange() == QPrinter::PageRange ? FPrinter.pageRanges() : QPageRanges();
        const int copies = FPrinter.supportsMultipleCopies() ? 1 : FPrinter.copyCount();
        const int rounds = FPrinter.collateCopies() ? copies : 1;
        std::vector<int> sheets;
        for (int round = 0; round < rounds; ++round)
            for (int index = 0; index < pageCount; ++index)
                if (ranges.isEmpty() || ranges.contains(index + 1))
                    sheets.insert(sheets.end(), copies / rounds, index);
        if (FPrinter.pageOrder() == QPrinter::LastPageFirst)
            std::ranges::reverse(sheets);
        return sheets;
    }

    QString OutputFileName() const override { return FPrinter.outputFileName(); }

    void PrintIntoPdf(const QString& fileName) override
    {
        FPrinter.setOutputFormat(QPrinter::PdfFormat);
        FPrinter.setOutputFileName(fileName);
    }

    QPagedPaintDevice& Device() override { return FPrinter; }
    void Abort() override { FPrinter.abort(); }
    bool Failed() const override { return FPrinter.printerState() == QPrinter::Error; }

private:
    QPrinter FPrinter;
};

} // namespace

extern "C" __attribute__((visibility("default"))) CPrinterSession* OpenPrinterSession(const QString& title,
                                                                                      const QPageLayout& layout)
{
    return new CQtPrinterSession(title, layout);
}
