/*
 * Prepares small report templates, written as XML in the tests, and checks what the engine makes
 * of them: the order of bands, page breaks, stretching, expressions, scripts, repeated passes and
 * error messages. Most tests go through Prepare and then read the text back from the exported PDF,
 * so they judge the finished pages; a few look into the prepared pages for bounds and styles. Long
 * texts are built of numbered words or sentences, so that a lost, doubled or misplaced one shows
 * up when the pages are joined again.
 */
#include "support/forms/Dialogs.h"
#include "support/report/Reports.h"

#include "Common/MemoryDataSet.h"
#include "platform/report/ObjectList.h"
#include "platform/report/objects/MemoView.h"

#include <QRegularExpression>
#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

/// Room for a few lines only.
const QString SmallPaper = "PaperWidth='120' PaperHeight='60'";

// The text and attributes land inside XML as they are, so callers must escape them: a '<' is
// written &lt; and an apostrophe &apos;. All three places are filled in one call, so a percent
// sign in the text does no harm.
QString Band(const QString& kind, const QString& text, const QString& attributes = {})
{
    return QString("<%1 Height='20' %3><TfrxMemoView Align='baWidth' Height='20' Text='%2'/></%1>")
        .arg(kind, text, attributes);
}

/// "ґа1 ґа2 …"
QStringList Words(const QString& stem, int count)
{
    QStringList words;
    for (int number = 1; number <= count; ++number)
        words += stem + QString::number(number);
    return words;
}

// Pages are joined with a blank, so the last word of one never runs into the first of the next.
// Order and duplicates are kept, which lets a comparison with Words() catch words lost, doubled or
// out of place.
QStringList WordsIn(const QStringList& pages, const QString& stem)
{
    return pages.join(' ').split(' ').filter(stem);
}

// Looks on the first page only and takes the first object of that name. The result is measured
// from the corner of the text area, not of the paper; an unknown name gives an empty rectangle.
QRectF BoundsOf(const TfrxReport& report, const QString& name)
{
    for (const CPreparedBand& band : report.PreviewPages.front().Bands)
        for (const auto& view : band.Objects)
            if (view->Name == name)
                return view->GetBounds().translated(-report.PreviewPages.front().TextArea.topLeft());
    return {};
}

} // namespace

TEST(ReportEngine, PrintsTheBandsInTheirOrderOverADatasetWithoutMovingIt)
{
    TMemoryDataSet towns;
    towns.FieldDefs.Add("назва міста", ftWideString, 20);
    towns.Open();
    for (const char* town : {"Київ", "Львів", "Одеса", "Ізмаїл"}) {
        towns.Append();
        towns.GetField(0)->SetAsString(town);
        towns.Post();
    }
    // The cursor is left on the second of four rows, neither first nor last, so that a cursor left
    // where the engine's own loop put it would show at the end.
    towns.SetCurrentRow(1);

    CTestReport report;
    report.DataSets.push_back({"towns", &towns});
    // The bands stand in the template out of their printing order; their kinds decide where they
    // print, and only bands of one kind rely on the order given. The second header belongs to a
    // data band with neither dataset nor row count, so neither of the two appears. The child band
    // follows each row with the length of the town's name.
    ASSERT_TRUE(report.Prepare(
        Band("TfrxReportSummary", "кінець") + Band("TfrxPageFooter", "[Page#]/[TotalPages#]") +
            Band("TfrxHeader", "міста") +
            Band("TfrxMasterData", R"([Line#].[towns."назва міста"])", "DataSetName='towns' Child='Note'") +
            Band("TfrxFooter", "разом [Line#]") + Band("TfrxHeader", "без рядків") + Band("TfrxMasterData", "ніколи") +
            Band("TfrxChild", R"([Length(&lt;towns."назва міста">)])", "Name='Note'") +
            Band("TfrxReportTitle", "початок") + Band("TfrxPageHeader", "верх"),
        {}, SmallPaper))
        << report.Errors.join('\n');

    // The note of the second row, 5, no longer fits on page one and opens page two, so a child
    // band may part from its row. After the last row Line# still holds 4 for the footer.
    EXPECT_THAT(PdfPageTexts(report.ToPdf()),
                ElementsAre("верх початок міста 1.Київ 4 2.Львів 1/3", "верх 5 3.Одеса 5 4.Ізмаїл 6 2/3",
                            "верх разом 4 кінець 3/3"));
    EXPECT_EQ(towns.GetCurrentRow(), 1);
}

TEST(ReportEngine, LosesAndDoublesNoLineAtPageBreaks)
{
    const TfrxRichObject richText;
    const QStringList left = Words("ґа", 300), right = Words("їж", 170), below = Words("єн", 40);
    const auto memo = [](const QStringList& words, const QString& attributes) {
        return QString("<TfrxMemoView Width='170' Height='10' Text='%1' %2/>").arg(words.join(' '), attributes);
    };
    // The left and right texts differ in font size, so their lines end at different heights and a
    // page break meets them at different places. The third memo starts right under the left one
    // and must be pushed down as that grows.
    const QString columns = memo(left, "StretchMode='smActualHeight' HAlign='haBlock'") +
                            memo(right, "Left='190' StretchMode='smMaxHeight' Font.Size='13' Frame.Typ='15'") +
                            memo(below, "Top='10' StretchMode='smActualHeight'");
    // The same three texts as a table row with a paragraph after it. RTF counts font sizes in half
    // points: 20 is 10 points and 26 is 13, the size of the right memo above.
    const QString table =
        R"(<TfrxRichView Width='370' Height='10' StretchMode='1' Rtf='{\rtf1\trowd\cellx2700\cellx5400)"
        R"(\intbl\fs20 %1\cell\fs26 %2\cell\row\pard %3}'/>)";
    const std::pair<QString, QString> cases[] = {
        {"AllowSplit='1'", columns},
        {"AllowSplit='0'", columns},
        {"AllowSplit='1'", table.arg(left.join(' '), right.join(' '), below.join(' '))},
    };
    for (const auto& [attributes, objects] : cases) {
        CTestReport report;
        ASSERT_TRUE(report.Prepare(Band("TfrxReportTitle", "назва") + Band("TfrxPageFooter", "низ") +
                                       "<TfrxMasterData RowCount='1' Height='20' Stretched='1' " + attributes + ">" +
                                       objects + "</TfrxMasterData>",
                                   {}, SmallPaper));
        const QStringList pages = PdfPageTexts(report.ToPdf());
        EXPECT_EQ(WordsIn(pages, "ґа"), left);
        EXPECT_EQ(WordsIn(pages, "їж"), right);
        EXPECT_EQ(WordsIn(pages, "єн"), below);
        // The digit in the attribute serves as the expected answer: AllowSplit='1' must start
        // under the title on page one, AllowSplit='0' must not. The blank after the word keeps
        // ґа10 from passing for ґа1.
        EXPECT_EQ(pages.front().contains("ґа1 "), attributes.contains('1')) << "an unsplit band starts a new page";
        // The text below may start only after the last word of the text it stands under, even when
        // that ends pages later.
        EXPECT_GT(pages.join(' ').indexOf("єн1 "), pages.join(' ').indexOf("ґа300"));
        for (const QString& page : pages)
            EXPECT_TRUE(page.endsWith(" низ")) << page;
    }
}

TEST(ReportEngine, FillsPageNumbersIntoTextThatFlowsOverPagesLosingAndRepeatingNoLine)
{
    const TfrxRichObject richText;
    // Lines of every length, so that some wrap once the numbers are filled in and some no longer do.
    const QStringList words = {"і", "воно", "довге", "настільки,", "що", "переноситься"};
    // Takes words in turn from the list, starting at a place that depends on the number. Number 4
    // with count 4 gives words 4, 5, 0 and 1: " що переноситься і воно". A count of 0 gives an
    // empty text.
    const auto filler = [&](int number, int count) {
        QString text;
        for (int word = 0; word < count; ++word)
            text += ' ' + words[(number + word) % words.size()];
        return text;
    };
    QStringList sentences, lines;
    for (int number = 1; number <= 700; ++number)
        sentences += QString("Речення %1 стоїть на аркуші [Page#] з [TotalPages#]%2.")
                         .arg(number)
                         .arg(filler(number, number % 17));
    // Here the page numbers come last, after 0 to 28 filler words, while in the sentences above
    // they stand before the filler. So they fall at many places of a line.
    for (int number = 1; number <= 600; ++number)
        lines += QString("Рядок %1%2: аркуш [Page#] з [TotalPages#]").arg(number).arg(filler(number, number % 29));
    const QString memo = "<TfrxMemoView Align='baWidth' Height='20' StretchMode='smActualHeight' %1 Text='%2'/>";
    const QString rich = R"(<TfrxRichView Align='baWidth' Height='20' StretchMode='1' Rtf='{\rtf1\qj %1}'/>)";
    const std::pair<QString, QStringList> cases[] = {
        {memo.arg("HAlign='haBlock' ParagraphGap='36' Font.Name='Times New Roman' Font.Size='12'",
                  sentences.join("&#10;")),
         sentences},
        {memo.arg("Font.Size='14'", lines.join("&#10;")), lines},
        {rich.arg(sentences.join("\\par ")), sentences},
    };
    // The optional letter lets one pattern find the phrase in both the sentences and the lines.
    const QRegularExpression filled("(аркуші?) (\\d+) з (\\d+)");
    for (const auto& [object, paragraphs] : cases) {
        CTestReport report;
        ASSERT_TRUE(report.Prepare("<TfrxMasterData RowCount='1' Height='20' Stretched='1' AllowSplit='1'>" + object +
                                   "</TfrxMasterData>"))
            << report.Errors.join('\n');
        const QStringList pages = PdfPageTexts(report.ToPdf());
        // With 15 pages or more, both the page number and the total reach two digits, so the
        // numbers filled in differ in width from page to page.
        ASSERT_GE(pages.size(), 15);
        // Each number is its page's, and with the numbers taken out, the text is the whole text once.
        for (qsizetype page = 0; page < pages.size(); ++page)
            for (const QRegularExpressionMatch& match : filled.globalMatch(pages[page]))
                ASSERT_EQ(match.captured(2) + " з " + match.captured(3),
                          QString("%1 з %2").arg(page + 1).arg(pages.size()));
        QString shown = pages.join(' ');
        // A phrase cut by a page break matches on no single page, but once the pages are joined
        // with a blank it is found and put back here.
        shown.replace(filled, "\\1 [Page#] з [TotalPages#]");
        const QString text = paragraphs.join(' ');
        // Finds the first place where the two texts part, so that a failure shows 80 characters
        // from there instead of the whole text. When they are equal, both pieces compared below
        // are empty.
        qsizetype same = 0;
        while (same < std::min(shown.size(), text.size()) && shown[same] == text[same])
            ++same;
        EXPECT_EQ(shown.size(), text.size());
        EXPECT_EQ(shown.mid(same, 80), text.mid(same, 80)) << "after " << text.mid(same - 80, 80);
    }
}

TEST(ReportEngine, StretchesShiftsAndAlignsObjects)
{
    CTestReport report;
    ASSERT_TRUE(report.Prepare(R"(
        <TfrxReportTitle Height='50' Stretched='1'>
          <TfrxMemoView Name='Long' Width='100' Height='20' StretchMode='smActualHeight' Text='1&#10;2&#10;3&#10;4'/>
          <TfrxMemoView Name='Beside' Left='100' Width='50' Height='20'/>
          <TfrxMemoView Name='Below' Top='25' Width='100' Height='20'/>
          <TfrxLineView Name='Side' Left='300' Height='50' StretchMode='smMaxHeight'/>
        </TfrxReportTitle>
        <TfrxReportSummary Height='20'>
          <TfrxMemoView Name='Middle' Height='20' Align='baWidth'/>
          <TfrxMemoView Name='First' Left='9' Width='500' Height='20' Align='baLeft' AutoWidth='1' Text='ab'/>
          <TfrxMemoView Name='Last' Width='40' Height='20' Align='baRight'/>
        </TfrxReportSummary>)"));
    // The four lines give about 63.3, so the memo grows by some 43.3 over its 20. The checks below
    // follow from that: what stands beside it stays, what stands under it keeps its gap of 5, and
    // the band of 50 becomes 93.3, which is grown + 30. The line stretched to the band and the top
    // of the next band must both agree with it.
    const double grown = BoundsOf(report, "Long").height();
    EXPECT_NEAR(grown, 4 * 15.33 + 2, 0.5) << "four lines of 10 points, whatever the screen";
    EXPECT_NEAR(BoundsOf(report, "Beside").bottom(), 20, 1e-6);
    EXPECT_NEAR(BoundsOf(report, "Below").top(), grown + 5, 1e-6);
    EXPECT_NEAR(BoundsOf(report, "Side").height(), grown + 30, 1e-6);
    EXPECT_NEAR(BoundsOf(report, "First").top(), grown + 30, 1e-6);
    // The left memo shrinks from 500 to the width of its two letters and moves from 9 to the edge.
    // The middle one fills what is left between its neighbours, though it is declared before them.
    EXPECT_NEAR(BoundsOf(report, "Middle").left(), 19, 1);
    EXPECT_NEAR(BoundsOf(report, "Middle").right(), 190 * UnitsPerMillimetre - 40, 1e-6);
}

TEST(ReportEngine, ComesToAnEndWithWhatNoPageCanHold)
{
    // Each case names the pages expected. An object taller than a page that cannot be split takes
    // one page and is not tried again on the next; three lines of 300 points take a page each; a
    // height of 1e30 must not be walked page by page.
    const std::pair<const char*, size_t> cases[] = {
        {"<TfrxPictureView Width='50' Height='5000'/>", 1},
        {"<TfrxPictureView Top='30' Width='50' Height='5000'/><TfrxMemoView Top='5030' Height='20' Text='x'/>", 2},
        {"<TfrxMemoView Width='370' Height='9' Font.Size='300' StretchMode='1' Text='a&#10;b&#10;c'/>", 3},
        {"<TfrxMemoView Width='50' Height='1e30' Frame.Typ='15' Text='x'/>", 1},
        {"<TfrxMemoView Top='1e30' Width='50' Height='20' Text='x'/>", 1},
        {"", 1},
    };
    for (const auto& [objects, pages] : cases) {
        CTestReport report;
        // Turns an endless preparation into a failure: after 100 progress calls it throws. The
        // count lives in the closure, so it starts anew with each case.
        report.OnProgress = [steps = 0]() mutable {
            if (++steps > 100)
                throw EAbort();
        };
        ASSERT_TRUE(report.Prepare(
            QString("<TfrxReportTitle Height='6000' Stretched='1'>%1</TfrxReportTitle>").arg(objects), {}, SmallPaper));
        EXPECT_EQ(report.PreviewPages.size(), pages) << objects;
    }
}

TEST(ReportEngine, ExpandsExpressionsOnceAndAsksTheProgramForNames)
{
    // The first case asks for one name in each of its forms, and 'unknown' gives an empty text. A
    // bracket inside a quoted string closes nothing, and list items count from 0, so [7, 8][1] is
    // 8. The value "[1/0]" is printed as it stands: a result is not expanded a second time.
    const std::pair<const char*, const char*> cases[] = {
        {"Text='[mode] [&lt;mode>] [Get(&apos;mode&apos;)] [UpperCase(mode)]'", "друк друк друк ДРУК"},
        {"Text='[два слова] [&lt;unknown>].'", "1,5 ."},
        {"Text='[[7, 8][1]] [&apos;]&apos;] [brackets]'", "8 ] [1/0]"},
        {"Text='[1/0] &lt;b>' AllowExpressions='0'", "[1/0] <b>"},
        {"Text='&lt;b>a&lt;/b>&lt;I>b&lt;/i> &lt;x> 1 &lt; 2' AllowHTMLTags='1'", "ab <x> 1 < 2"},
    };
    for (const auto& [attributes, expected] : cases) {
        CTestReport report;
        report.OnGetValue = [](const QString& name, Variant& value) {
            value = QHash<QString, Variant>{{"mode", "друк"}, {"два слова", 1.5}, {"brackets", "[1/0]"}}.value(name);
        };
        ASSERT_TRUE(report.Prepare(QString("<TfrxMemoView Width='500' Height='20' %1/>").arg(attributes)))
            << report.Errors.join('\n');
        EXPECT_THAT(PdfPageTexts(report.ToPdf()), ElementsAre(expected));
    }
}

TEST(ReportEngine, LetsTheScriptChangeObjectsBreakPagesAndRepeatTheTemplate)
{
    CTestReport report;
    // The template gives no row count; the script's main block sets it, so that block has to run
    // before the bands are printed.
    ASSERT_TRUE(report.Prepare(Band("TfrxPageFooter", "[Page#]/[TotalPages#]") + R"(
        <TfrxMasterData Name='Rows' Height='20' OnBeforePrint='RowPrint'>
          <TfrxMemoView Name='Cell' Width='200' Height='20' OnBeforePrint='CellPrint'/>
        </TfrxMasterData>)",
                               R"(
        procedure RowPrint;
        begin
          Rows.Visible := <Line#> <> 2;
          if (<Copy#> = 1) and (<Line#> = 3) then Engine.NewPage
        end;
        procedure CellPrint(Sender: TfrxComponent);
        begin
          TfrxMemoView(Sender).Text := '[Copy#]-[Line#]';
          Cell.Font.Style := [fsBold, fsItalic];
          Cell.Frame.Color := clRed;
          Cell.HAlign := haRight
        end;
        begin Rows.RowCount := 3; Report.Copies := 2 end.)"))
        << report.Errors.join('\n');

    // Row 2 is hidden yet still counted, so the next one is 3. Only copy 1 breaks the page before
    // row 3; copy 2 fits both rows on one page, and its numbering starts again at 1/1.
    EXPECT_THAT(PdfPageTexts(report.ToPdf()), ElementsAre("1-1 1/2", "1-3 2/2", "2-1 2-3 1/1"));
    const auto& cell = dynamic_cast<TfrxMemoView&>(*report.PreviewPages[0].Bands[0].Objects[0]);
    EXPECT_EQ(cell.Font.Style, (TFontStyles{fsBold, fsItalic}));
    EXPECT_EQ(cell.Frame.Color, clRed);
    EXPECT_EQ(cell.HAlign, haRight);
}

TEST(ReportEngine, AppendsPassesThatCountTheirOwnPagesAndSurviveAFailedOne)
{
    CTestReport report;
    ASSERT_TRUE(report.Prepare(Band("TfrxMasterData", "а [Page#]/[TotalPages#]", "RowCount='2' StartNewPage='1'")));
    // Loading replaces the template but leaves the pages prepared so far. The double pass makes
    // the total known while an expression is still being worked out, which [TotalPages - <Page#>]
    // needs.
    const auto append = [&](const QString& text, bool clear) {
        report.Load("<TfrxReport EngineOptions.DoublePass='1'><TfrxReportPage>" +
                    Band("TfrxMasterData", text, "RowCount='2' StartNewPage='1'").toUtf8() +
                    "</TfrxReportPage></TfrxReport>");
        return report.PrepareReport(clear);
    };
    // Row 1 gives 1 / 1 and succeeds, row 2 divides by zero, so the pass fails after it has begun.
    // Neither failure may cost the two earlier pages, not even the one asked to clear them.
    EXPECT_FALSE(append("[1 / (2 - &lt;Line#>)]", false));
    EXPECT_FALSE(append("[1 / (2 - &lt;Line#>)]", true));
    EXPECT_TRUE(append("ще [TotalPages - &lt;Page#>]", false));
    // The prepared pages must outlive this call, as the PDF is made from them afterwards.
    report.Clear();
    const QStringList pages = PdfPageTexts(report.ToPdf());
    // Two pages of the first pass and two of the last. The third reads "ще 1" because it is page 1
    // of its own pass of 2, not page 3 of 4.
    ASSERT_EQ(pages.size(), 4);
    EXPECT_THAT(pages.first(3), ElementsAre("а 1/2", "а 2/2", "ще 1"));
}

TEST(ReportEngine, SaysWhereAPreparationFailed)
{
    const struct {
        QString Bands, Script, Expected;
    } cases[] = {
        {"", "begin\n  x := ;\nend.", "line 2"},
        {Band("TfrxReportTitle", "", "Name='Top' OnBeforePrint='Fail'"),
         "procedure Fail;\nbegin\n  RaiseException('стоп')\nend;", "Sheet › Top\nстоп.*line 3"},
        {Band("TfrxReportTitle", "", "OnBeforePrint='Absent'"), "", "TfrxReportTitle\n.*Absent"},
        {Band("TfrxReportTitle", "a [mispelt] b", "Name='Top'"), "", "Top › TfrxMemoView\n\\[mispelt\\]"},
        {Band("TfrxReportTitle", "a [1 + 2"), "", "not closed: \\[1"},
        {Band("TfrxMasterData", "", "DataSetName='absent'"), "", "no dataset \"absent\""},
        {Band("TfrxReportTitle", "", "Child='Loop'") + Band("TfrxChild", "", "Name='Loop' Child='Loop'"), "",
         "own child"},
        {"<TfrxPageHeader Height='5000'/>", "", "no room"},
        {"<TfrxPictureView Name='Logo' Picture='AAAA'/>", "", "Logo\n.*format"},
    };
    for (const auto& [bands, script, expected] : cases) {
        CDialogs dialogs;
        dialogs.ExpectMessage("cannot be prepared");
        CTestReport report;
        report.EngineOptions.SilentMode = simMessageBoxes;
        EXPECT_FALSE(report.Prepare(bands, script));
        // With no message shown, value(0) is an empty text and the check fails instead of reading
        // past the end of the list.
        EXPECT_TRUE(dialogs.Messages.value(0).contains(QRegularExpression(expected))) << dialogs.Messages.value(0);
    }
}

TEST(ReportEngine, AnEndlessScriptShowsProgressAndCanBeCancelled)
{
    CDialogs dialogs;
    // The answer must be set up before the preparation starts, since the script's loop never ends
    // by itself. Closing the progress dialog is what stops it, and the caller gets EAbort.
    dialogs.Expect("ReportProgress", [](QDialog& progress) { progress.close(); });
    CTestReport report;
    report.ShowProgress = true;
    EXPECT_THROW(report.Prepare("", "var i: Integer; begin while True do i := 1 end."), EAbort);
}
