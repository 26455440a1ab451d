/*
 * Builds a PDF in memory and writes it out in one go. `Start` opens the buffer and sets up the
 * writer, `ExportPage` draws a page through the sheet painter, and `Finish` ends the document and
 * passes its bytes to the target.
 */
#include "platform/report/output/PdfExport.h"

#include "platform/report/Report.h"
#include "platform/report/output/Printing.h"
#include "platform/runtime/Stream.h"

#include <QBuffer>
#include <QPdfWriter>

/// Made in memory, since `QPdfWriter` does not tell when a write fails.
struct TfrxPDFExport::CDocument {
    // The writer keeps the buffer's address and the painter refers to the writer, so this order of
    // declaration must stay.
    QBuffer Buffer;
    QPdfWriter Writer{&Buffer};
    CSheetPainter Painter{Writer};
};

TfrxPDFExport::TfrxPDFExport()
{
    DefaultExt = ".pdf";
}

TfrxPDFExport::~TfrxPDFExport() = default;

QString TfrxPDFExport::GetDescription() const
{
    return TranslateMessage("PDF document");
}

void TfrxPDFExport::Start(TfrxReport& report)
{
    FDocument = std::make_unique<CDocument>();
    FDocument->Buffer.open(QIODevice::WriteOnly);
    FDocument->Writer.setResolution(600);
    FDocument->Writer.setTitle(report.Title);
    FDocument->Writer.setCreator(QCoreApplication::applicationName());
}

void TfrxPDFExport::ExportPage(const CPreparedPage& page, int)
{
    FDocument->Painter.AddPage(page);
}

void TfrxPDFExport::Finish()
{
    const auto document = std::move(FDocument);
    // The bytes are complete only once the painter has ended.
    document->Painter.Finish();
    WriteTarget(FileName, [&](TStream& target) { target.WriteBytes(document->Buffer.data()); });
}
