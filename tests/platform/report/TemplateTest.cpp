/*
 * Loads report templates through a test report object and checks what comes out the other end: the
 * properties that differ from the defaults, the error text, or the rendered PDF. The last test
 * goes full circle, preparing pages, writing them out, loading them into a second report and
 * comparing both PDFs by text and by pixels.
 */
#include "support/report/Reports.h"

#include "platform/report/ObjectList.h"
#include "platform/report/TemplateXml.h"
#include "platform/report/model/Bands.h"
#include "platform/report/objects/MemoView.h"

#include <QBuffer>

TEST(ReportTemplate, ReadsPlainOrPackedAndWritesBackWhatDiffersFromTheDefaults)
{
    // The attributes mix spellings on purpose: a comma or a point as decimal separator, an enum by
    // name in another case or by number, a colour by name or in hex, and a set in brackets. Names
    // the reader does not know must not stop the load.
    const QByteArray xml = R"(<TfrxReport Unknown="1"><TfrxReportPage Name="Sheet" PaperSize="11" Orientation="1">
        <TfrxMemoView Name="Note" Left="1,5" Top="2.25" HAlign="HABLOCK" VAlign="2" Color="clRed" WordWrap="False"
                      Font.Style="[fsBold, fsUnderline]" Frame.Typ="10" Font.Color="$0000FF00" Tag="x">
          <Text>
            «"а"» &amp; б
              в
          </Text>
        </TfrxMemoView></TfrxReportPage></TfrxReport>)";
    for (const QByteArray& stored : {xml, OutputOf("gzip", {}, xml)}) {
        CTestReport report;
        report.Load(stored);
        // Enums and sets come back as numbers: fsBold and fsUnderline give 1 + 4 = 5. The text
        // loses its surrounding line breaks and the indentation its lines share, so only the two
        // extra spaces before the last letter stay.
        EXPECT_EQ(report.FindObject("note")->Diff(TfrxMemoView()),
                  R"( Name="Note" Left="1.5" Top="2.25" Color="255" Frame.Typ="10" WordWrap="0" VAlign="2")"
                  R"( Font.Style="5" Font.Color="65280" HAlign="3" Text="«&quot;а&quot;» &amp; б&#10;  в")");
        EXPECT_EQ(static_cast<TfrxReportPage*>(report.FindObject("Sheet"))->GetSheetSize(),
                  QSizeF(210, 148) * UnitsPerMillimetre);
    }
}

TEST(ReportTemplate, RefusesWhatItCannotReadSayingWhereAndKeepsNoFragment)
{
    const auto inPage = [](const QByteArray& element) {
        return "<TfrxReport>\n<TfrxReportPage Name='a'>\n" + element + "\n</TfrxReportPage></TfrxReport>";
    };
    const std::pair<QByteArray, const char*> cases[] = {
        {inPage("<TfrxClock/>"), "Unknown class \"TfrxClock\" (line 3"},
        {inPage("<TfrxMemoView HAlign='haMiddle'/>"), "HAlign: \"haMiddle\" is none of: haLeft"},
        {inPage("<TfrxMemoView HAlign='4'/>"), "HAlign: \"4\""},
        {inPage("<TfrxMemoView Left='wide'/>"), "Left: "},
        {inPage("<TfrxReportPage/>"), "TfrxReportPage cannot be put into TfrxReportPage (line 3"},
        {inPage("<TfrxChild Name='A'/>"), "Two objects are named \"A\" (line 3"},
        {inPage("<TfrxChild>"), "(line 4"},
        {inPage("").chopped(5), "(line 4"},
        {"<html/>", "must be TfrxReport"},
        {"", "cannot be read"},
        {OutputOf("gzip", {}, inPage("")).chopped(9), "damaged"},
    };
    for (const auto& [xml, expected] : cases) {
        CTestReport report;
        const QString message = MessageRaisedBy([&, &stored = xml] { report.Load(stored); });
        EXPECT_TRUE(message.contains(expected)) << message;
        EXPECT_TRUE(report.GetObjects().empty());
    }
}

TEST(ReportTemplate, SavedPagesComeBackLookingTheSame)
{
    const TfrxRichObject richText;
    QImage red(4, 2, QImage::Format_RGB32);
    red.fill(Qt::red);
    QBuffer bitmap;
    red.save(&bitmap, "BMP");
    CTestReport report;
    // The expression in the rich text is split by a formatting group, and the memo's script
    // returns 15 lines, so it must stretch well beyond its height of 20.
    ASSERT_TRUE(report.Prepare(R"(
        <TfrxMasterData RowCount='2' Height='140' Stretched='1' AllowSplit='1'>
          <TfrxPictureView Name='Logo' Width='40' Height='40' Picture=')" +
                                   bitmap.data().toBase64() + R"('/>
          <TfrxChartView Left='50' Width='300' Height='100'><TfrxSeriesItem Kind='csPie' Points='1 a&#10;2 b'/></TfrxChartView>
          <TfrxRichView Top='100' Width='200' Height='20' Rtf='{\rtf1 {\b [1 +} 2] стор. [Page#]}'/>
          <TfrxMemoView Top='120' Align='baWidth' Height='20' StretchMode='1' Text='[RepeatLines]'/>
        </TfrxMasterData>)",
                               "function RepeatLines: String; var i: Integer;"
                               "begin for i := 1 to 15 do Result := Result + '[рядок ' + IntToStr(i) + ']'#10 end;",
                               "PaperWidth='120' PaperHeight='100'"))
        << report.Errors.join('\n');
    const QByteArray pdf = report.ToPdf();
    // 1 + 2 was evaluated across the bold boundary, while the brackets that the script returned
    // stay plain text and are not evaluated again.
    EXPECT_TRUE(PdfPageTexts(pdf).front().contains("3 стор. 1 [рядок 1]"));
    EXPECT_EQ(PdfPageImage(pdf).pixelColor(58, 48), Qt::red);
    EXPECT_EQ(PdfPageImage(pdf).pixelColor(58, 68), Qt::white) << "the picture keeps its proportions";

    CTestReport reopened;
    reopened.Load(WritePreparedPages(report.PreviewPages));
    ASSERT_TRUE(reopened.PrepareReport());
    EXPECT_EQ(PdfPageTexts(reopened.ToPdf()), PdfPageTexts(pdf));
    EXPECT_TRUE(PdfPageImage(reopened.ToPdf()) == PdfPageImage(pdf));
}
