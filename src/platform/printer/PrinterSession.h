#pragma once

#include <vector>

class QPageLayout;
class QPagedPaintDevice;
class QString;
class QWidget;

/// A printer as the printer module gives it: the print dialog and the printer or file chosen there. Qt PrintSupport
/// is loaded only with the module.
class CPrinterSession {
public:
    virtual ~CPrinterSession() = default;

    /// Shows the print dialog for pages 1 to `pageCount`; false when the operator cancels. Once accepted, the printer
    /// prints on the whole sheet at `resolution` dots per inch.
    virtual bool Ask(QWidget* parent, int pageCount, int resolution) = 0;
    /// The indices of the pages in the order of printing, with the copies that the printer cannot make by itself.
    virtual std::vector<int> ListSheets(int pageCount) const = 0;
    /// The file chosen to print into; empty for a printer.
    virtual QString OutputFileName() const = 0;
    /// Prints a PDF into `fileName` rather than where the operator chose.
    virtual void PrintIntoPdf(const QString& fileName) = 0;
    /// What the sheets are drawn on.
    virtual QPagedPaintDevice& Device() = 0;
    /// Drops the job that has been begun.
    virtual void Abort() = 0;
    /// The printer refused a page or the job.
    virtual bool Failed() const = 0;
};

/// The module's entry, `OpenPrinterSession`: a session for the document `title` whose first page is laid out as
/// `layout`. The caller owns it.
using TOpenPrinterSession = CPrinterSession*(const QString& title, const QPageLayout& layout);
inline constexpr const char* PrinterModuleFile = "MorvekPrinter.so";
inline constexpr const char* OpenPrinterSessionEntry = "OpenPrinterSession";
