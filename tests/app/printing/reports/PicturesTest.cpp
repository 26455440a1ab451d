/*
 * Prepares one copy of a demo contract and checks that its QR code and stamp look alike wherever
 * the report goes. The same prepared pages are drawn in the preview, written to PDF and written to
 * RTF, so a difference comes from the output and not from the preparation. The code is read back
 * as text, while the stamp is recognised by counting its coloured pixels.
 */
#include "support/report/Reports.h"
#include "support/shell/RunningProgram.h"

#include "app/printing/document/ValueProcessorDoc.h"
#include "app/printing/reports/PrintRoutines.h"
#include "app/printing/reports/WorkKindReports.h"
#include "platform/report/preview/PagesView.h"

#include <QTemporaryDir>
#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

/// The stamp's ink.
int CountBluish(const QImage& page)
{
    // Black text fails the blue limit and white paper the red one, so neither is counted.
    int count = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (const QRgb pixel = page.pixel(x, y); qBlue(pixel) > 120 && qRed(pixel) < 90)
                ++count;
    return count;
}

} // namespace

TEST(DemoTemplates, ShowTheContractsPicturesAlikeInPreviewPdfAndRtf)
{
    CRunningProgram program(TTestData::Demo);
    const int withPayer = 12;
    const CDBDocument document = LoadDocumentForOutput(withPayer);
    const auto processor = CreateOutputProcessor(document, "export");
    CTestReport report;
    const int contract = 1;
    // A copy is chosen by its template's id times a thousand: template 1 gives 1000.
    ASSERT_EQ(CWorkKindReports(document.dc_wk_id, *processor).Prepare({contract * 1000}, report).Prepared, 1)
        << report.Errors.join('\n');
    const QString qrText = SqlText("select concat(dc_number, '#', date_format(dc_date, '%d.%m.%Y')) from documents "
                                   "where dc_id = 12");
    const int lastPage = int(report.PreviewPages.size());

    TfrxPagesView preview(report.PreviewPages, nullptr);
    preview.resize(1300, 1000);
    preview.SetZoom(1.5);
    preview.show();
    EXPECT_THAT(ReadQrCodes(preview.viewport()->grab().toImage()), ElementsAre(qrText));
    // Pages count from 0 here, but from 1 in PdfPageImage below.
    preview.SetPageIndex(lastPage - 1);
    EXPECT_GT(CountBluish(preview.viewport()->grab().toImage()), 300);

    QTemporaryDir folder;
    const QString pdfFile = folder.filePath("contract.pdf"), rtfFile = folder.filePath("contract.rtf");
    ExportReportToFile(report, dekPDF, pdfFile);
    EXPECT_GT(CountBluish(PdfPageImage(ReadFileBytes(pdfFile), lastPage, 80)), 300);

    // The logo, the code and the stamp go into the text as pictures.
    ExportReportToFile(report, dekRTF, rtfFile);
    EXPECT_EQ(ReadFileBytes(rtfFile).count("{\\pict"), 3);
}
