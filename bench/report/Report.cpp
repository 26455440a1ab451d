// Contract text from a template to a PDF file: against QTextDocument printing the same text, against a QTextLayout
// per paragraph drawn straight onto the PDF writer, and against itself.

#include "support/Benchmark.h"

#include "platform/report/Report.h"
#include "platform/report/output/PdfExport.h"
#include "platform/runtime/Stream.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <iostream>

namespace {

/// So many fill a hundred pages.
constexpr int ClausesIn100Pages = 1100;

// The printers share this text. Two of them put the clause's number in place of %1, and the report
// gets an expression there instead.
const QString Clause =
    "%1. Виконавець зобов’язаний виконати Роботи якісно й у встановлений строк, забезпечити збереження отриманих від "
    "Замовника документів і невідкладно повідомляти про обставини, що перешкоджають виконанню Робіт або загрожують "
    "якості їх результату, а Замовник – прийняти й оплатити їх на умовах цього Договору.";

size_t PrintReport(int clauses, const QString& fileName)
{
    // One band is repeated for all clauses: %1 takes their count and %2 the text. The clause's own
    // %1 has become "[Line#]" before it is inserted, so the report numbers the rows itself.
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
    // The bottom margin is 5 mm wider than in PrintTextLayouts, about the height of the footer
    // there (20/96 inch, or 5.3 mm), so both have nearly the same room for text on a page.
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
    // While the layout is off, the new device and page size cause no layout of their own; turning
    // it on again lays out the document for both together.
    document.setLayoutEnabled(false);
    document.documentLayout()->setPaintDevice(&writer);
    // In the writer's dots, to match the paint device. An explicit page height also makes print()
    // keep these pages instead of laying out a copy.
    document.setPageSize(QSizeF(writer.width(), writer.height()));
    document.setLayoutEnabled(true);
    document.print(&writer);
    return document.pageCount();
}

/// Each paragraph is broken into justified lines once and each line drawn on its page; a page ends where the next
/// line would cross the footer, which shows "page of pages".
int PrintTextLayouts(int clauses, const QString& fileName)
{
    QPdfWriter writer(fileName);
    writer.setResolution(600);
    writer.setPageLayout({QPageSize(QPageSize::A4), QPageLayout::Portrait, {20, 20, 20, 20}, QPageLayout::Millimeter});
    const QFont font("Times New Roman", 12);
    // Sizes given at 96 per inch become the writer's dots: 600 / 96 is 6.25, so the indent is 225
    // dots, the gap 62.5 and the footer 125.
    const double dots = writer.resolution() / 96.0, width = writer.width(), indent = 36 * dots, gap = 10 * dots;
    const QRectF footer(0, writer.height() - 20 * dots, width, 20 * dots);
    QTextOption option(Qt::AlignJustify);
    option.setWrapMode(QTextOption::WordWrap);

    // All layouts are kept until the last is broken into lines, because every footer shows the
    // total number of pages and nothing can be drawn before that is known.
    std::vector<std::unique_ptr<QTextLayout>> layouts;
    // One entry per line through all paragraphs, counted from page zero. The drawing loop reads it
    // in the same order.
    std::vector<int> pageOfLine;
    double y = 0;
    int page = 0;
    for (int number = 1; number <= clauses; ++number) {
        // Given the writer, the layout measures its text at 600 dpi, the resolution it is drawn
        // at.
        auto& layout = *layouts.emplace_back(std::make_unique<QTextLayout>(Clause.arg(number), font, &writer));
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            const double x = line.lineNumber() == 0 ? indent : 0;
            // The width has to be set before the height is read, since this is what fills the line
            // with text. The first line is narrower by its indent.
            line.setLineWidth(width - x);
            // A line that just touches the footer still fits. The gap after a paragraph may carry
            // y past this edge, and then the next line starts the new page at the top.
            if (y + line.height() > footer.top()) {
                ++page;
                y = 0;
            }
            line.setPosition({x, y});
            y += line.height();
            pageOfLine.push_back(page);
        }
        layout.endLayout();
        y += gap;
    }

    QPainter painter(&writer);
    painter.setFont(font);
    int shown = 0;
    const auto drawFooter = [&] {
        painter.drawText(footer, Qt::AlignCenter, QString("%1 з %2").arg(shown + 1).arg(page + 1));
    };
    auto linePage = pageOfLine.begin();
    for (const auto& layout : layouts) {
        for (int line = 0; line < layout->lineCount(); ++line, ++linePage) {
            // Before the first line of a new page, the finished page gets its footer, while the
            // painter is still on it.
            for (; shown < *linePage; ++shown) {
                drawFooter();
                writer.newPage();
            }
            // The line already holds its position on the page, so the origin is zero.
            layout->lineAt(line).draw(&painter, {0, 0});
        }
    }
    // No line follows the last page to close it, so its footer is drawn here. With no clauses this
    // gives one page with a footer alone.
    drawFooter();
    return page + 1;
}

/// The most memory that the program has held so far, in megabytes.
double PeakMegabytes()
{
    QFile status("/proc/self/status");
    Check(status.open(QIODevice::ReadOnly), "no /proc/self/status");
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').front().toDouble() / 1024;
    // Returning zero instead would pass the peak limit unnoticed.
    throw std::runtime_error("no VmHWM in /proc/self/status");
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const QTemporaryDir folder;
    const QString file = folder.filePath("out.pdf");
    KeepToOneProcessor();
    const auto hundredPages = [&] { return PrintReport(ClausesIn100Pages, file); };
    if (application.arguments().contains("report-growth")) {
        const auto thousandPages = [&] { return PrintReport(10 * ClausesIn100Pages, file); };
        // Page counts go to the error stream to show that the compared runs are of the expected
        // size.
        std::fprintf(stderr, "report-growth: %zu pages against %zu\n", thousandPages(), hundredPages());
        // Ten times the clauses against a limit of 10.5 leaves five percent above growth in
        // proportion.
        const int status = CompareTimes("report-growth", 10.5, thousandPages, hundredPages, 5);
        // The program's peak over all those runs: that of its largest work.
        const double peak = PeakMegabytes();
        constexpr double PeakLimit = 100;
        std::cout << "report-growth/peak " << peak << " MB limit " << PeakLimit << " (the program printing 1,000 pages)"
                  << std::endl;
        // Either a failed comparison or too high a peak makes the exit code 1.
        return status || peak > PeakLimit;
    }

    const auto reference = [&] { return PrintTextDocument(ClausesIn100Pages, file); };
    const auto layouts = [&] { return PrintTextLayouts(ClausesIn100Pages, file); };
    std::fprintf(stderr, "report: %zu pages, the references %d and %d\n", hundredPages(), reference(), layouts());
    return CompareTimes("report", hundredPages, {{"", 1.0, reference}, {"layout", 1.10, layouts}});
}
