#include "support/report/Reports.h"

#include "platform/report/output/PdfExport.h"
#include "platform/runtime/Stream.h"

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
    pages.removeLast();
    for (QString& page : pages)
        page = page.simplified();
    return pages;
}

QImage PdfPageImage(const QByteArray& pdf, int page, int dotsPerInch)
{
    const QString number = QString::number(page);
    return QImage::fromData(
        OutputOf("pdftoppm", {"-f", number, "-l", number, "-r", QString::number(dotsPerInch)}, pdf));
}
