/*
 * Builds reports from XML in memory, exports them to bytes and examines the PDF with command-line
 * tools. A test calls Prepare, or Load and then PrepareReport, before exporting, and hands the
 * result to the functions that read texts, images and resolutions.
 */
#include "support/report/Reports.h"

#include "platform/report/output/PdfExport.h"
#include "platform/runtime/Stream.h"

#include <QBuffer>

CTestReport::CTestReport()
{
    ShowProgress = false;
    EngineOptions.SilentMode = simSilent;
}

void CTestReport::Load(const QByteArray& xml)
{
    TMemoryStream stream(xml);
    LoadFromStream(stream);
}

bool CTestReport::Prepare(const QString& bands, const QString& script, const QString& paper)
{
    // `bands` and `paper` go in as raw XML, the latter as attributes of the page. The script may
    // contain "<" and "&" because of the CDATA section, but not "]]>".
    Load(("<TfrxReport><ScriptText><![CDATA[" + script + "]]></ScriptText><TfrxReportPage Name='Sheet' " + paper + ">" +
          bands + "</TfrxReportPage></TfrxReport>")
             .toUtf8());
    return PrepareReport();
}

QByteArray CTestReport::ExportWith(TfrxCustomExportFilter& filter)
{
    TMemoryStream stream;
    filter.Stream = &stream;
    Export(filter);
    // The stream is local, and the caller's filter outlives it, so the pointer must not remain.
    filter.Stream = nullptr;
    return stream.Bytes();
}

QByteArray CTestReport::ToPdf()
{
    TfrxPDFExport filter;
    return ExportWith(filter);
}

QStringList PdfPageTexts(const QByteArray& pdf)
{
    QStringList pages = QString::fromUtf8(OutputOf("pdftotext", {"-layout", "-", "-"}, pdf)).split('\f');
    // pdftotext ends each page with a form feed: "A\fB\f" splits into A, B and an empty rest,
    // which is dropped.
    pages.removeLast();
    for (QString& page : pages)
        page = page.simplified();
    return pages;
}

QImage PdfPageImage(const QByteArray& pdf, int page, int dotsPerInch)
{
    // Pages count from 1; the same number as first and last selects just one.
    const QString number = QString::number(page);
    return QImage::fromData(
        OutputOf("pdftoppm", {"-f", number, "-l", number, "-r", QString::number(dotsPerInch)}, pdf));
}

QStringList ReadQrCodes(const QImage& image)
{
    QBuffer png;
    image.save(&png, "PNG");
    // zbarimg exits with an error code when it finds nothing. OutputOf would fail the test there;
    // this way the list is empty.
    const CProgramResult result = RunProgram("zbarimg", {"--quiet", "--raw", "-"}, png.data());
    QStringList codes = QString::fromUtf8(result.Output).split('\n', Qt::SkipEmptyParts);
    // Sorted, so the result does not depend on where the codes stand in the image.
    codes.sort();
    return codes;
}

std::vector<int> PdfPictureResolutions(const QByteArray& pdf)
{
    std::vector<int> resolutions;
    const QStringList lines = QString::fromUtf8(OutputOf("pdfimages", {"-list", "-"}, pdf)).split('\n');
    // The first two lines are the table's heading and rule. Columns 12 and 13 are the horizontal
    // and vertical resolution, of which the lower counts: 300 by 150 gives 150.
    for (const QString& line : lines.mid(2)) {
        const QStringList columns = line.simplified().split(' ');
        // A mask belongs to the picture before it.
        if (columns.size() > 13 && columns[2] == "image")
            resolutions.push_back(std::min(columns[12].toInt(), columns[13].toInt()));
    }
    return resolutions;
}
