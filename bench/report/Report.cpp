// Contract text from a template to a PDF file: against QTextDocument printing the same text, and against itself.

#include "support/Benchmark.h"

#include "platform/report/Report.h"
#include "platform/report/output/PdfExport.h"
#include "platform/runtime/Stream.h"

#include <QAbstractTextDocumentLayout>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>

namespace {

/// So many fill a hundred pages.
constexpr int ClausesIn100Pages = 1100;

const QString Clause =
    "%1. Виконавець зобов’язаний виконати Роботи якісно й у встановлений строк, забезпечити збереження отриманих від "
    "Замовника документів і невідкладно повідомляти про обставини, що перешкоджають виконанню Робіт або загрожують "
    "якості їх результату, а Замовник – прийняти й оплатити їх на умовах цього Договору.";

size_t PrintReport(int clauses, const QString& fileName)
{
    TMemoryStream stored(
        QString(R"(<TfrxReport><TfrxReportPage LeftMargin="20" RightMargin="20" TopMargin="20" BottomMargin="20">
        <TfrxPageFooter Height="20"><TfrxMemoView Align="baWidth" Height="20" Text="[Page#] з [TotalPages#]"/></TfrxPageFooter>
        <TfrxMasterData RowCount="%1" Height="20" Stretched="1" AllowSplit="1">
          <TfrxMemoView Align="baWidth" Height="20" StretchMode="smActualHeight" HAlign="haBlock" ParagraphGap="36"
                        ParagraphSpacing="10" Font.Name="Times New Roman" Font.Size="12" Text="%2"/>
        </TfrxMasterData></TfrxReportPage></TfrxReport>)")
            .arg(clauses)
            .arg(Clause.arg("[Line#]"))
            .toUtf8());
    TfrxReport report;
    report.ShowProgress = false;
    report.EngineOptions.SilentMode = simReThrow;
    report.LoadFromStream(stored);
    report.PrepareReport();
    TfrxPDFExport filter;
    filter.ShowDialog = false;
    filter.FileName = fileName;
    report.Export(filter);
    return report.PreviewPages.size();
}

/// The document is laid out once, straight for the PDF's pages, which is Qt's fastest way.
int PrintTextDocument(int clauses, const QString& fileName)
{
    QPdfWriter writer(fileName);
    writer.setResolution(600);
    writer.setPageLayout({QPageSize(QPageSize::A4), QPageLayout::Portrait, {20, 20, 20, 25}, QPageLayout::Millimeter});
    QTextDocument document;
    document.setUndoRedoEnabled(false);
    document.setDefaultFont(QFont("Times New Roman", 12));
    QTextBlockFormat format;
    format.setAlignment(Qt::AlignJustify);
    format.setTextIndent(36);
    format.setBottomMargin(12);
    QTextCursor cursor(&document);
    for (int number = 1; number <= clauses; ++number) {
        cursor.insertBlock(format);
        cursor.insertText(Clause.arg(number));
    }
    document.setLayoutEnabled(false);
    document.documentLayout()->setPaintDevice(&writer);
    document.setPageSize(QSizeF(writer.width(), writer.height()));
    document.setLayoutEnabled(true);
    document.print(&writer);
    return document.pageCount();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const QTemporaryDir folder;
    const QString file = folder.filePath("out.pdf");
    const auto hundredPages = [&] { return PrintReport(ClausesIn100Pages, file); };
    if (application.arguments().contains("report-growth")) {
        const auto thousandPages = [&] { return PrintReport(10 * ClausesIn100Pages, file); };
        std::fprintf(stderr, "report-growth: %zu pages against %zu\n", thousandPages(), hundredPages());
        return CompareTimes("report-growth", 12, thousandPages, hundredPages, 5);
    }

    const auto reference = [&] { return PrintTextDocument(ClausesIn100Pages, file); };
    std::fprintf(stderr, "report: %zu pages, the reference %d\n", hundredPages(), reference());
    return CompareTimes("report", 2.0, hundredPages, reference);
}
