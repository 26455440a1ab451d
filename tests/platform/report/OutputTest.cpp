/*
 * Checks what becomes of prepared pages once they leave the engine: as PDF, on a printer, as RTF,
 * in the preview window and as charts. The tests prepare a small report, send it out, and read the
 * result back with other tools or as page images. Dialogs are answered by handlers that have to be
 * set up before the call that opens them, because that call does not return until they close.
 * Limits and paths changed for a test belong to the whole process, so scope guards put them back.
 */
#include "support/forms/Dialogs.h"
#include "support/report/Reports.h"

#include "platform/charts/ChartFigure.h"
#include "platform/printer/PrinterSession.h"
#include "platform/report/ObjectList.h"
#include "platform/report/output/PdfExport.h"
#include "platform/report/output/RtfExport.h"
#include "platform/report/preview/PagesView.h"
#include "platform/report/preview/PreviewForm.h"
#include "platform/report/text/TextFlow.h"
#include "platform/richtext/RtfReader.h"
#include "platform/runtime/ScopeExit.h"
#include "platform/system/Folders.h"

#include <QComboBox>
#include <QDir>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QSpinBox>
#include <QTemporaryDir>
#include <csignal>
#include <gmock/gmock.h>
#include <malloc.h>
#include <sys/resource.h>
#include <zlib.h>

using testing::ElementsAre;

namespace {

/// Two upright pages and one lying.
void PrepareThreePages(CTestReport& report)
{
    // The data band makes two pages, since each of its two rows starts a new one; the second
    // template page adds the landscape sheet as the third.
    report.Load(R"(<TfrxReport>
        <TfrxReportPage><TfrxMasterData RowCount='2' Height='20' StartNewPage='1'>
          <TfrxMemoView Width='300' Height='20' Text='Ґанок [Page#]'/></TfrxMasterData></TfrxReportPage>
        <TfrxReportPage Orientation='poLandscape'>
          <TfrxMemoView Left='900' Width='100' Height='20' Text='Їжак'/></TfrxReportPage></TfrxReport>)");
    // A failed ASSERT leaves only this helper, and it needs a function that returns nothing; the
    // calling test goes on.
    ASSERT_TRUE(report.PrepareReport());
}

/// The PDF's streams unpacked, sorted, since the fonts come in no fixed order.
QList<QByteArray> PdfStreams(const QByteArray& pdf)
{
    QList<QByteArray> streams;
    for (qsizetype start = pdf.indexOf("stream\n"); start >= 0; start = pdf.indexOf("stream\n", start)) {
        // Steps over the 7 characters of "stream\n" to the first byte of data.
        start += 7;
        const qsizetype end = pdf.indexOf("endstream", start);
        z_stream stream{};
        inflateInit(&stream);
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(pdf.data() + start));
        stream.avail_in = uInt(end - start);
        QByteArray unpacked;
        int status = Z_OK;
        // Unpacks in pieces of up to 64 KiB: a stream of 100,000 bytes takes one round of 65,536
        // and one of 34,464. The loop ends at the stream's end or at the first error; bytes
        // between the packed data and "endstream" are ignored.
        while (status == Z_OK) {
            char chunk[65536];
            stream.next_out = reinterpret_cast<Bytef*>(chunk);
            stream.avail_out = sizeof chunk;
            status = inflate(&stream, Z_NO_FLUSH);
            unpacked.append(chunk, qsizetype(sizeof chunk - stream.avail_out));
        }
        inflateEnd(&stream);
        // What does not unpack to its end is taken as it stands in the file, so streams that are
        // not compressed are compared too.
        streams += status == Z_STREAM_END ? unpacked : pdf.mid(start, end - start);
        // Jumps past the 9 characters of "endstream". Otherwise the search would find the
        // "stream\n" inside that very word and take it for a new start.
        start = end + 9;
    }
    std::ranges::sort(streams);
    return streams;
}

void ExpectPrintTo(CDialogs& dialogs, const QString& path, const QString& pages = {})
{
    // The handler runs later, when the dialog opens, so it has to hold its own copies of the path
    // and the pages. No pages given means all of them.
    dialogs.Expect<QPrintDialog>([=](QPrintDialog& dialog) {
        dialog.printer()->setOutputFileName(path);
        dialog.printer()->setPrintRange(pages.isEmpty() ? QPrinter::AllPages : QPrinter::PageRange);
        dialog.printer()->setPageRanges(QPageRanges::fromString(pages));
        dialog.done(QDialog::Accepted);
    });
}

} // namespace

TEST(ReportOutput, PdfAndPrinterGiveTheSameSheetsWithEmbeddedFonts)
{
    CTestReport report;
    PrepareThreePages(report);
    const QByteArray pdf = report.ToPdf();
    EXPECT_THAT(PdfPageTexts(pdf), ElementsAre("Ґанок 1", "Ґанок 2", "Їжак"));
    // At 72 dots per inch a pixel is one point, so an upright A4 sheet is 595 by 842, and the
    // landscape one has the two swapped.
    EXPECT_EQ(PdfPageImage(pdf, 2, 72).size(), QSize(595, 842));
    EXPECT_EQ(PdfPageImage(pdf, 3, 72).size(), QSize(842, 595));
    // In the table of pdffonts the column after the encoding says whether the font is embedded.
    // Runs of blanks are squeezed first, so the two columns can be matched as one text.
    EXPECT_TRUE(OutputOf("pdffonts", {"-"}, pdf).simplified().contains("Identity-H yes"));

    QTemporaryDir folder;
    CDialogs dialogs;
    // Both answers are queued before printing: the first Print() writes all three pages, the
    // second only pages 2 and 3.
    ExpectPrintTo(dialogs, folder.filePath("all.pdf"));
    ExpectPrintTo(dialogs, folder.filePath("some.pdf"), "2-3");
    EXPECT_TRUE(report.Print());
    EXPECT_TRUE(report.Print());
    for (const int page : {1, 2, 3})
        EXPECT_TRUE(PdfPageImage(ReadFileBytes(folder.filePath("all.pdf")), page) == PdfPageImage(pdf, page)) << page;
    EXPECT_THAT(PdfPageTexts(ReadFileBytes(folder.filePath("some.pdf"))), ElementsAre("Ґанок 2", "Їжак"));
}

TEST(ReportOutput, AFailedWriteRaisesAndLeavesTheOldFile)
{
    CTestReport report;
    PrepareThreePages(report);
    QTemporaryDir folder;
    TfrxPDFExport filter;
    filter.ShowDialog = false;
    filter.FileName = folder.filePath("old.pdf");
    // The old content must be there before either attempt, so that a file emptied or half written
    // would show.
    WriteFileBytes(filter.FileName, "old");
    CDialogs dialogs;
    ExpectPrintTo(dialogs, filter.FileName);

    // As on a full disk, no file can grow beyond a kilobyte.
    QString exportError, printError;
    {
        rlimit former;
        getrlimit(RLIMIT_FSIZE, &former);
        // Only the soft limit is lowered. The hard one stays as it was, since a process without
        // privileges could not raise it again.
        const rlimit small{1024, former.rlim_max};
        // Going over the limit sends this signal, which by default ends the process. Once it is
        // ignored, the write fails with an error that the program can report, so this has to come
        // before the limit is set.
        std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &small);
        const CScopeExit restore([&] { setrlimit(RLIMIT_FSIZE, &former); });
        // Only the messages are collected here. They are checked after the block, when the limit
        // has been lifted and the test's own output can grow again.
        exportError = MessageRaisedBy([&] { report.Export(filter); });
        printError = MessageRaisedBy([&] { report.Print(); });
    }
    EXPECT_TRUE(exportError.contains("old.pdf")) << exportError;
    EXPECT_EQ(printError, "The report could not be printed");
    EXPECT_EQ(ReadFileBytes(filter.FileName), "old");
    // Hidden files are listed too, so a temporary file left beside the old one would fail the
    // check.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"old.pdf"});
}

TEST(ReportOutput, PrintingSaysWhyItsModuleCannotBeLoadedAndShowsNoDialog)
{
    CTestReport report;
    PrepareThreePages(report);
    const QTemporaryDir folder;
    // The guard is made before the path is changed, so later tests get the program's own path back
    // however this one ends.
    const CScopeExit restore([] { OverrideProgramPath({}); });
    // The module is looked for beside the program. The folder is empty, so loading fails with the
    // system's own reason, which the message must pass on after the program's text.
    OverrideProgramPath(folder.filePath("Morvek"));
    const CDialogs dialogs;
    const QString error = MessageRaisedBy([&] { report.Print(); });
    EXPECT_TRUE(error.startsWith("Не вдалося завантажити бібліотеку " + folder.filePath(PrinterModuleFile))) << error;
    EXPECT_TRUE(error.contains("cannot open shared object file")) << error;
}

TEST(ReportOutput, RtfKeepsAParagraphWholeAcrossPagesAndMakesTablesOfNeighbours)
{
    // 120 times 14 characters, less the blank at the end: 1679 characters. Without the trim, the
    // paragraph read back would have to end in a blank to be equal.
    const QString clause = QString("довге речення ").repeated(120).trimmed();
    CTestReport report;
    ASSERT_TRUE(report.Prepare(R"(
        <TfrxPageFooter Height='20'><TfrxMemoView Width='99' Height='20' Text='колонтитул'/></TfrxPageFooter>
        <TfrxReportTitle Height='100' Stretched='1' AllowSplit='1'>
          <TfrxMemoView Align='baWidth' Height='20' StretchMode='1' HAlign='haBlock' Text=')" +
                                   clause + R"('/>
          <TfrxMemoView Top='20' Width='100' Height='20' Frame.Typ='15' AllowHTMLTags='1' Text='&lt;b>bold&lt;/b> {\ ✓}'/>
          <TfrxMemoView Top='20' Left='150' Width='100' Height='20' Text='right'/>
          <TfrxChartView Top='40' Width='200' Height='60'><TfrxSeriesItem Points='1 a'/></TfrxChartView>
        </TfrxReportTitle>)",
                               {}, "PaperWidth='120' PaperHeight='60'"));
    // Makes sure that page breaks really cut the paragraph; on a single page the check for one
    // whole paragraph would prove nothing.
    ASSERT_GT(report.PreviewPages.size(), 2u);

    TfrxRTFExport filter;
    EXPECT_GE(ParseRtf(report.ExportWith(filter)).size(), 3 + report.PreviewPages.size()) << "with the footers";
    // Without the footers, the pieces of the long text have to join into one paragraph, which
    // leaves three blocks: that paragraph, a table row and the chart.
    filter.HeaderFooterMode = hfNone;
    const QByteArray rtf = report.ExportWith(filter);
    const TRichText text = ParseRtf(rtf);
    ASSERT_EQ(text.size(), 3u);
    EXPECT_EQ(std::get<CParagraph>(text[0]).GetText(), clause);
    EXPECT_EQ(std::get<CParagraph>(text[0]).Format.Align, Qt::AlignJustify);
    const auto& row = std::get<TTableRow>(text[1]);
    // The two memos side by side span 0 to 100 and 150 to 250. The gap of 50 between them becomes
    // a cell of its own, hence three cells for two objects.
    ASSERT_EQ(row.size(), 3u);
    // Braces and the backslash are control characters in RTF and the tick lies outside its basic
    // character set, so all of them must be escaped on the way out to come back unchanged.
    EXPECT_EQ(row[0].Paragraphs[0].GetText(), "bold {\\ ✓}");
    EXPECT_TRUE(row[0].Borders && !row[2].Borders);
    EXPECT_EQ(row[1].Width, 50);
    EXPECT_EQ(std::get<CParagraph>(text[2]).Runs[0].PictureSize, QSizeF(200, 60));

    // A second reader, not the program's own parser, has to see the same table, so a mistake
    // shared by the exporter and ParseRtf would still show.
    const QByteArray html = OutputOf("unrtf", {"--html", "--nopict"}, rtf);
    EXPECT_TRUE(html.contains("<tr><td><b>") && html.contains(">right<")) << html.right(900).data();
}

TEST(ReportPreview, PagesZoomsSavesAndExports)
{
    CTestReport report;
    PrepareThreePages(report);
    // The dot in the title must not be taken for the start of a file extension: the name proposed
    // below is "Д 1.2.pdf", not "Д 1.pdf".
    report.Title = "Д 1.2";
    // The print button is not among these, so its action must not exist in the form at all.
    report.PreviewOptions.Buttons = {pbSave, pbExport, pbExportQuick, pbZoom, pbNavigator};
    TfrxRTFExport offered;
    offered.OfferInPreview();
    QTemporaryDir folder;

    CDialogs dialogs;
    // Runs while ShowPreparedReport() waits for the window. It plays the user from the first page
    // on, and its last step closes the window, which lets that call return.
    dialogs.Expect<TfrxPreviewForm>([&](TfrxPreviewForm& form) {
        const auto run = [&](const char* name) { Find<QAction>(&form, name)->trigger(); };
        auto* view = static_cast<TfrxPagesView*>(Find(&form, "Preview"));
        auto* page = Find<QSpinBox>(&form, "PageEdit");
        EXPECT_EQ(form.findChild<QAction*>("ActPrint"), nullptr);
        // The tool bar takes no focus: the tool tips tell the keys.
        QStringList tips;
        for (const char* name : {"ActSave", "ActExport", "ActZoomIn", "ActFirstPage"})
            tips << Find<QAction>(&form, name)->toolTip();
        EXPECT_EQ(tips.join(u'|'), "Save the prepared report (Ctrl+S)|Export (Ctrl+E)|Zoom in (Ctrl++)|First page");
        EXPECT_FALSE(Find<QAction>(&form, "ActPriorPage")->isEnabled());
        // From page 3 one step back gives page 2, a middle page, so that zooming which jumped to
        // either end would show.
        run("ActLastPage");
        run("ActPriorPage");
        EXPECT_EQ(page->value(), 2);
        view->SetZoom(1);
        run("ActZoomIn");
        EXPECT_EQ(Find<QComboBox>(&form, "ZoomCombo")->currentText(), "125 %");
        EXPECT_EQ(page->value(), 2) << "zooming keeps the page";
        Retype(page, "1\n");
        // The box counts pages from 1, the view from 0.
        EXPECT_EQ(view->GetPageIndex(), 0);

        // The names are given without an extension; the files read back after the preview are
        // quick.pdf, menu.rtf and saved.xml.gz, so each way of saving has to add its own.
        dialogs.ExpectFile(folder.filePath("quick"));
        run("ActExportQuick");
        EXPECT_TRUE(dialogs.ProposedFile.endsWith("/Д 1.2.pdf"));
        dialogs.ExpectFile(folder.filePath("menu"));
        auto* menu = Find<QMenu>(&form, "ExportMenu");
        Press(view, Qt::Key_E, Qt::ControlModifier);
        // The menu may open only after the key press has been handled, so the test waits for it
        // before it picks the first entry, the RTF export offered above.
        ASSERT_TRUE(WaitUntil([&] { return menu->isVisible(); }));
        menu->actions().front()->trigger();
        dialogs.ExpectFile(folder.filePath("saved"));
        run("ActSave");
        run("ActClose");
    });
    report.ShowPreparedReport();
    EXPECT_EQ(PdfPageTexts(ReadFileBytes(folder.filePath("quick.pdf"))).size(), 3);
    EXPECT_TRUE(ReadFileBytes(folder.filePath("menu.rtf")).startsWith("{\\rtf1"));
    EXPECT_TRUE(OutputOf("gzip", {"-dc", folder.filePath("saved.xml.gz")}).contains("Ґанок 2"));
}

TEST(ReportChart, BarsAreAsLongAsTheirValuesEvenUnderEqualOrOddLabels)
{
    CTestReport report;
    // Two points share a label that looks like an HTML tag and the third has none. They must stay
    // three bars, with the label printed letter for letter.
    ASSERT_TRUE(report.Prepare(R"(<TfrxChartView Width='700' Height='300'>
        <TfrxSeriesItem Kind='csHorizBar' ColorEachPoint='1' ShowInLegend='0' Marks.Style='smsValue'
                        Points='37 &lt;b>Рік&#10;74 &lt;b>Рік&#10;-18.5 '/></TfrxChartView>)"));
    const QByteArray pdf = report.ToPdf();
    EXPECT_TRUE(PdfPageTexts(pdf).front().startsWith("<b>Рік 37 <b>Рік 74 -18,50")) << PdfPageTexts(pdf).front();

    const QImage image = PdfPageImage(pdf);
    // Counts the pixels of each colour, with the opacity bits masked off. Each point has its own
    // colour.
    std::map<QRgb, double> areas;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++areas[image.pixel(x, y) & 0xFFFFFF];
    // The bars are equally thick, so their areas compare as their lengths: 74 to 37 is 2, and 18.5
    // to 37 is 0.5, the negative one counting by its size. A bar that is missing counts as 0 and
    // fails the check.
    EXPECT_NEAR(areas[0xED7D31] / areas[0x4472C4], 2, 0.1);
    EXPECT_NEAR(areas[0x70AD47] / areas[0x4472C4], 0.5, 0.05);
}

TEST(ReportChart, SaysInItsPlaceWhyItsModuleCannotBeLoadedAndTheReportIsMadeAllTheSame)
{
    const QString objects = R"(<TfrxReportTitle Height='200'>
        <TfrxMemoView Width='300' Height='20' Text='заголовок'/>
        <TfrxChartView Top='20' Width='700' Height='150'><TfrxSeriesItem Points='37 а&#10;74 б'/></TfrxChartView>
        </TfrxReportTitle>)";
    const QTemporaryDir folder;
    const CScopeExit restore([] { OverrideProgramPath({}); });
    // No file at all, one too short to hold a library's header, and one long enough but with a
    // wrong header. Each makes the loader give another reason.
    const std::pair<QByteArray, const char*> cases[] = {
        {{}, "cannot open shared object file"},
        {"not a library", "file too short"},
        {QByteArray(4096, 'x'), "invalid ELF header"},
    };
    for (const auto& [content, reason] : cases) {
        // Clears what the case before has written. A null content, unlike an empty one, means that
        // no file is put in its place.
        QFile::remove(folder.filePath(ChartModuleFile));
        if (!content.isNull())
            WriteFileBytes(folder.filePath(ChartModuleFile), content);
        OverrideProgramPath(folder.filePath("Morvek"));
        CTestReport report;
        ASSERT_TRUE(report.Prepare(objects));
        const QString text = PdfPageTexts(report.ToPdf()).front().simplified();
        EXPECT_TRUE(text.startsWith("заголовок Не вдалося побудувати діаграму. Не вдалося завантажити бібліотеку " +
                                    folder.filePath(ChartModuleFile)))
            << text;
        EXPECT_TRUE(text.contains(reason)) << text;
    }

    // Once the module is there, the chart is drawn.
    OverrideProgramPath({});
    // The failures above must not be remembered: loading is tried again, in the same process, and
    // now succeeds.
    CTestReport report;
    ASSERT_TRUE(report.Prepare(objects));
    const QByteArray pdf = report.ToPdf();
    const QString text = PdfPageTexts(pdf).front().simplified();
    EXPECT_TRUE(text.contains("37 – а 40 74 – б") && !text.contains("Не вдалося")) << text;
    const QImage image = PdfPageImage(pdf);
    // One pixel in the colour of the first series is enough, and both loops stop at it.
    bool drawn = false;
    for (int y = 0; y < image.height() && !drawn; ++y)
        for (int x = 0; x < image.width() && !drawn; ++x)
            drawn = (image.pixel(x, y) & 0xFFFFFF) == 0x4472C4;
    EXPECT_TRUE(drawn);
}

TEST(ReportOutput, TextDrawnFromKeptGlyphsIsTheTextShapedAgain)
{
    const TfrxRichObject richText;
    const QString clause = "[Line#]. Виконавець зобов’язаний виконати Роботи якісно й у встановлений строк, а "
                           "Замовник – прийняти й оплатити їх: AVAWAY ﬁ 1 234,56 грн.";
    const QString memo = "<TfrxMemoView Align='baWidth' Height='20' StretchMode='smActualHeight' %1 Text='%2'/>";
    const QString rich = "<TfrxRichView Align='baWidth' Height='20' StretchMode='1' Rtf='{\\rtf1 %1}'/>";
    const QString cases[] = {
        memo.arg("HAlign='haBlock' ParagraphGap='36' Font.Name='Times New Roman' Font.Size='12'", clause),
        // Colours, styles, fonts and sizes; glyphs of another font; marks placed on letters; a tab that hangs. The
        // lines through the text, text from right to left and rich text with a background are shaped again.
        memo.arg("HAlign='haCenter' LineSpacing='1.3' GapY='2.7' Font.Name='DejaVu Serif' Font.Size='9' "
                 "Font.Color='clNavy' Font.Style='fsBold'",
                 clause + " ☃ ⅋ и" + QChar(0x0306) + "!"),
        memo.arg("HAlign='haRight' Font.Name='Liberation Mono' Font.Size='31' Font.Style='fsItalic, fsStrikeOut'",
                 clause),
        memo.arg("AllowHTMLTags='1' ParagraphGap='-20' Font.Name='URW Gothic'",
                 "&lt;b>[Line#].&lt;/b>&#9;" + clause + " &lt;i>курсивом&lt;/i>"),
        memo.arg("Font.Name='DejaVu Sans'", clause + " שָׁלוֹם עולם ١٢٣"),
        rich.arg("\\qj\\fs22 [Line#]. {\\b жирний} {\\super 2} {\\highlight3 тло} {\\cf2 колір} " + clause),
        // Lines without glyphs.
        rich.arg(R"(\fs20 [Line#].\line\line    \line )" + clause),
    };
    // Prepares and exports under the given limit, then puts the former one back. The guard is
    // declared before the report and so runs after the report is gone: both the layout and the
    // drawing happen under the limit.
    const auto pdfKeeping = [&](const QString& object, size_t characters) {
        const size_t before = CTextFlow::SetKeptCharacterLimit(characters);
        const CScopeExit restore([&] { CTextFlow::SetKeptCharacterLimit(before); });
        CTestReport report;
        EXPECT_TRUE(report.Prepare(
            "<TfrxPageFooter Height='20'><TfrxMemoView Align='baWidth' Height='20' Text='[Page#] з [TotalPages#]'/>"
            "</TfrxPageFooter><TfrxMasterData RowCount='40' Height='20' Stretched='1' AllowSplit='1'>" +
                object + "</TfrxMasterData>",
            {}, "PaperWidth='120' PaperHeight='80'"))
            << report.Errors.join('\n');
        return report.ToPdf();
    };

    // None kept, some kept and the rest shaped again, all kept: the same pages to the last place of each glyph, on
    // pages small enough to cut most texts.
    for (const QString& object : cases) {
        const QByteArray plain = pdfKeeping(object, 0);
        const QStringList texts = PdfPageTexts(plain);
        // The comparison means something only if the texts were cut by a page break and all forty
        // rows were printed; the number 40 comes from the last row.
        ASSERT_GE(texts.size(), 2) << object;
        ASSERT_TRUE(texts.join(u' ').contains("40.")) << object;
        // A row has over 130 characters, so forty rows have over 5,000 and a limit of 3000 is used
        // up on the way. The greatest number there is means no limit.
        for (const size_t characters : {size_t(3000), std::numeric_limits<size_t>::max()}) {
            const QByteArray kept = pdfKeeping(object, characters);
            EXPECT_EQ(PdfPageTexts(kept), texts) << object;
            // Equal words could still stand in other places. The unpacked streams hold the drawing
            // commands themselves, so a glyph moved by the smallest step written would make them
            // differ.
            EXPECT_EQ(PdfStreams(kept), PdfStreams(plain)) << object << " " << characters;
        }
    }
}

TEST(ReportOutput, KeepsTheGlyphsThatDrawATextInAFewBytesACharacter)
{
    const QString clause =
        "[Line#]. Виконавець зобов’язаний виконати Роботи якісно й у встановлений строк, забезпечити "
        "збереження отриманих від Замовника документів, а Замовник – прийняти й оплатити їх.";
    const auto heldByPreparing = [&](size_t characters) {
        const size_t before = CTextFlow::SetKeptCharacterLimit(characters);
        const CScopeExit restore([&] { CTextFlow::SetKeptCharacterLimit(before); });
        // The bytes now in use by malloc, by the whole process and not just by the report.
        const size_t held = mallinfo2().uordblks;
        CTestReport report;
        EXPECT_TRUE(report.Prepare("<TfrxMasterData RowCount='300' Height='20' Stretched='1' AllowSplit='1'>"
                                   "<TfrxMemoView Align='baWidth' Height='20' StretchMode='smActualHeight' "
                                   "HAlign='haBlock' Font.Name='Times New Roman' Font.Size='12' Text='" +
                                   clause + "'/></TfrxMasterData>"));
        // Read while the report is still alive, so its layout is counted. Both values are unsigned
        // and become doubles first, as a difference below zero would otherwise wrap round to a
        // huge number.
        return double(mallinfo2().uordblks) - double(held);
    };
    // A first run whose result is dropped: what is loaded once and kept, such as fonts, is
    // allocated here and does not count in the runs compared below.
    heldByPreparing(0);
    // Both runs hold the same report, so what they have in common cancels out and the memory of
    // the kept glyphs remains. Each run restores the limit, so it does not matter which of them
    // goes first.
    const double glyphs = heldByPreparing(std::numeric_limits<size_t>::max()) - heldByPreparing(0);
    // The clause has 175 characters, so 300 rows make 52,500, and the kept glyphs must stay below
    // 525,000 bytes.
    EXPECT_LT(glyphs / (300.0 * clause.size()), 10) << "a layout kept whole takes some 50";
}
