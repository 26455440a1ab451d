/*
 * Saves database grids in six file kinds and reads the files back with outside programs, so that
 * the exporters are judged by what other software finds in them. A test fills the grid from a live
 * server query, runs the export through one helper and compares the reader's lines, in which cells
 * are parted by a bar and line breaks are spelled out, with literal text. The grid, its data
 * source, the query and a temporary folder belong to the fixture, so each test starts with its own
 * database connection and an empty folder. The later tests cover splitting, cancelling, stopping
 * and failing writes.
 */
#include "export/SaveGrid.h"

#include "Common/options/OptionsStores.h"
#include "export/SaveGridToRtf.h"
#include "platform/mysql/DBQuery.h"
#include "platform/runtime/Encoding.h"
#include "platform/runtime/ScopeExit.h"
#include "support/database/TestServer.h"
#include "support/forms/Dialogs.h"
#include "support/grid/TestGrid.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <csignal>
#include <gmock/gmock.h>
#include <sys/resource.h>

using testing::HasSubstr;

namespace {

// The values are handed over as plain kind numbers, and the dialog test also uses one as a filter
// position. Their order must therefore follow the order in which RegisterSaveGridKinds puts the
// kinds in its list, starting from 1.
enum EKind { Excel = 1, Dbase, Csv, Rtf, DosText, WinText };

// Members are destroyed from the last to the first, so the grid lets go before its source, the
// source before the query, and the query before its connection. Keep that order when adding a
// member.
class Export : public testing::Test {
protected:
    Export() { RegisterSaveGridKinds(); }

    /// Shows a query's result, so that the values have the types that the server gives them.
    void Show(const QString& sql)
    {
        Query = std::make_unique<TDBQuery>(*Connection, sql);
        Query->Open();
        Source.SetDataSet(Query.get());
        Grid.SetDataSource(&Source);
    }

    void ShowSample()
    {
        // The first row gathers the characters that the formats treat specially: quotes and a
        // semicolon for CSV, braces and a backslash for RTF, and a line break in the memo. The C++
        // literal is raw, so the server sees the escapes and turns the doubled backslash into one.
        // The second row is null throughout, to show how each format writes an absent value.
        CTestServer::Instance().RunSql(R"(
            create or replace table sample (name varchar(14), day date, at datetime, sum decimal(12,2),
                                            big bigint unsigned, rate double, note text, secret int);
            insert into sample values
                ('Їжак "Є"; {\\}', '2017-03-31', '2017-03-31 14:05:09', -1234.5, 9000000000, -0.25, 'раз\r\nдва', 1),
                (null, null, null, null, null, null, null, null))",
                                       "export");
        Show("select * from sample");
        // Only the first column gets a caption of its own, so the others show their field names.
        // The hidden last column must turn up in none of the files.
        Grid.GetColumn(0)->GetTitle()->SetCaption("Назва");
        Grid.GetColumn(7)->SetVisible(false);
    }

    int Save(EKind kind, const TSaveGridSetupEvent& setup = {})
    {
        return SaveGridToFileByKind(&Grid, Grid.GetColumns(), Path, kind, {}, setup);
    }

    QStringList Read(const char* reader, const QString& path = {}) const
    {
        // The reader's name picks one of the formats that the script understands. Without a path,
        // the file of the last Save is read.
        const QByteArray rows =
            OutputOf("/usr/bin/python3", {SourcePath("tests/export/readers.py"), reader, path.isEmpty() ? Path : path});
        // One final line break is cut off, so that "a\nb\n" gives two items and not three. Empty
        // output still gives a list with one empty string, not an empty list.
        return QString::fromUtf8(rows).chopped(rows.isEmpty() ? 0 : 1).split('\n');
    }

    // Hidden files are listed too, so that a temporary file left behind under a dotted name would
    // also be seen.
    QStringList Files() const { return QDir(Folder.path()).entryList(QDir::Files | QDir::Hidden); }

    static void WriteTitle(TSaveGridBasic* exporter) { exporter->WriteTitleLine("Витяг {1}"); }

    QTemporaryDir Folder;
    // This initializer uses Folder, which must stay declared above it.
    QString Path = Folder.filePath("grid.out");
    std::unique_ptr<TDBConnection> Connection = CTestServer::Instance().CreateDatabase("export");
    std::unique_ptr<TDBQuery> Query;
    TDataSource Source;
    TDBGridExt Grid;
    CDialogs Dialogs;
};

} // namespace

TEST_F(Export, CsvIsReadBackAndTheGridStaysOnItsRow)
{
    ShowSample();
    Query->Last();
    // Set only after Last, whose own move would trip it. From here on, any scroll that the export
    // causes on the visible cursor fails the test.
    Query->AfterScroll = [](TDataSet*) { ADD_FAILURE() << "the cursor moved"; };
    EXPECT_EQ(Save(Csv, WriteTitle), SaveGridComplete);
    EXPECT_EQ(Read("csv"),
              QStringList({"|Назва|day|at|sum|big|rate|note",
                           R"(1|Їжак "Є"; {\}|31.03.2017|31.03.2017 14:05:09|-1234,5|9000000000|-0,25|раз<CR><LF>два)",
                           "2|||||||"}));
    // The reader shows an empty cell and a quoted empty one alike, so the raw bytes are checked as
    // well: the null row is its number and seven quoted empty strings, one for each visible
    // column.
    EXPECT_TRUE(ReadFileBytes(Path).endsWith("\n2;\"\";\"\";\"\";\"\";\"\";\"\";\"\"\n"));
    EXPECT_EQ(Query->GetRecNo(), 2);
}

TEST_F(Export, DurationsDoNotBecomeDates)
{
    // A duration may exceed a day or be negative, which no time of day can express. 30:00:00 must
    // not wrap round to 6:00:00, and the last column is there to tell the two apart.
    Show("select time '30:00:00' a, time '-01:30:00' b, time '00:00:00' c, time '06:00:00' d");
    Save(Csv);
    EXPECT_EQ(Read("csv").last(), "1|30:00:00|-1:30:00|0:00:00|6:00:00");
}

TEST_F(Export, TextsShowTheDisplayFormats)
{
    ShowSample();
    // In these formats "nn" stands for minutes, because "mm" is the month. The slash is replaced
    // by the date separator in force, hence 2017.03.31, and -0.25 with one decimal place becomes
    // -0,3, the half going away from zero.
    for (const auto& [name, format] :
         {std::pair("day", "yyyy/mm/dd"), {"at", "hh:nn"}, {"sum", ",0.00"}, {"big", ",0"}, {"rate", "0.0"}})
        Query->FieldByName(name)->SetDisplayFormat(format);
    // Thousands are set apart by a no-break space, written here as "_".
    const auto withGroups = [](QString text) { return text.replace(u'_', QChar::Nbsp); };
    Save(Csv);
    EXPECT_EQ(
        Read("csv"),
        QStringList({"|Назва|day|at|sum|big|rate|note",
                     withGroups(R"(1|Їжак "Є"; {\}|2017.03.31|14:05|-1_234,50|9_000_000_000|-0,3|раз<CR><LF>два)"),
                     "2|||||||"}));
    Save(WinText);
    // No title is written here, so item 0 holds the captions and item 1 the first row.
    const QString row = Read("cp1251").value(1);
    EXPECT_TRUE(row.contains(withGroups("2017.03.31  14:05       -1_234,50 9_000_000_000 -0,3"))) << row.toStdString();
}

TEST_F(Export, TextIsPaddedInBothCodePages)
{
    Show("select cast('Їжак' as char(6)) as name, date '2017-03-31' as day, 1.5e0 as rate");
    // Both kinds must decode to the same lines, each through its own code page; only the bytes
    // differ. The empty last item comes from the line break that ends the file.
    for (const auto& [kind, codePage] : {std::pair(DosText, "cp866"), {WinText, "cp1251"}}) {
        Save(kind, WriteTitle);
        EXPECT_EQ(Read(codePage), QStringList({"Витяг {1}", "       name    day         rate           ",
                                               " 1     Їжак    31.03.2017  1,5            ", ""}));
    }
    // Cells wider than their columns push the rest on; a memo keeps its line break.
    ShowSample();
    for (const auto& [kind, codePage] : {std::pair(DosText, "cp866"), {WinText, "cp1251"}}) {
        Save(kind, WriteTitle);
        // The memo holds CR and LF. The lines are split at the LF, so the CR stays visible at the
        // end of one item and the rest of the memo becomes the next. The null row is padded with
        // blanks to its full width.
        EXPECT_EQ(
            Read(codePage),
            QStringList(
                {"Витяг {1}", "       Назва           day         at          sum  big  rate            note ",
                 R"( 1     Їжак "Є"; {\}   31.03.2017  31.03.2017 14:05:09 -1234,5 9000000000 -0,25           раз<CR>)",
                 "два", " 2" + QString(76, u' '), ""}));
    }
}

// Both readers take the code page of the texts from the file itself.
TEST_F(Export, ExcelKeepsNumbersAndDatesTypedAndCyrillicReadable)
{
    ShowSample();
    Save(Excel, WriteTitle);
    // Dates are stored as day numbers with the time as a fraction: 2017-03-31 is 42825, and
    // 14:05:09 is 50709 of 86400 seconds, or 0.58691. The CR LF of the memo arrives as a single
    // LF.
    EXPECT_EQ(
        Read("sheet"),
        QStringList({"Витяг {1}|||||||", "|Назва|day|at|sum|big|rate|note",
                     R"(1.0|Їжак "Є"; {\}|42825.0|42825.58691|-1234.5|9000000000.0|-0.25|раз<LF>два)", "2.0|||||||"}));
    // A second, independent reader must agree; it prints whole numbers without ".0" and more
    // digits of the fraction.
    EXPECT_EQ(
        Read("calc"),
        QStringList({"Витяг {1}|||||||", "|Назва|day|at|sum|big|rate|note",
                     R"(1|Їжак "Є"; {\}|42825|42825.5869097222|-1234.5|9000000000|-0.25|раз<LF>два)", "2|||||||"}));
}

TEST_F(Export, ExcelMarksFormatsAndBordersAndPutsLongTextsIntoNotes)
{
    Show("select date '2017-03-31' d, timestamp '2017-03-31 12:00:00' m, time '06:00:00' t, 5 n, repeat('я', 1300) s");
    Query->FieldByName("n")->SetDisplayFormat("0.0");
    // Assigning the set replaces all the table options, so these two are the only ones in force
    // during the save.
    const auto hideAll = [](TSaveGridBasic* exporter) {
        exporter->TableOptions = {sgoHideCaptions, sgoHideRowNumbers};
    };
    EXPECT_EQ(Save(Excel, hideAll), SaveGridTextCut);
    // A cell holds 255 characters, so the other 1045 of the 1300 go into a note. That is written
    // in pieces of 1024 and 21, the second marked by row 65535 as a continuation. The number with
    // a display format is stored as the text "5,0", while the dates stay numbers.
    EXPECT_EQ(Read("records"),
              QStringList({"codepage|1251", "1|0|0c58|42825.0", "1|1|1450|42825.5", "1|2|1250|0.25", "1|3|0050|5,0",
                           "1|4|0050|" + QString(255, u'я'), "note|1|4|1045|1024", "note|65535|4|21|21", "end"}));
}

TEST_F(Export, ExcelGoesOnInASecondFile)
{
    Show("select seq from seq_1_to_70000");
    // The folder's name has a dot and the file's has none, so code that looked for an extension in
    // the whole path would put the "#0" in the wrong place.
    ASSERT_TRUE(QDir(Folder.path()).mkdir("v1.2"));
    Path = Folder.filePath("v1.2/grid");
    Dialogs.ExpectMessage("в один файл.\nДодатково було створено наступні файли:\n" + Path + "#0");
    Save(Excel, WriteTitle);

    int expected = 1;
    // Rows count from 0. The first file has the title in row 0, captions in row 1 and 65532
    // records in rows 2 to 65533. The second repeats the captions in row 0 but not the title, so
    // its 70000 - 65532 = 4468 records end in row 4468.
    for (const auto& [path, lastRow] : {std::pair(Path, 65533), {Path + "#0", 4468}}) {
        QStringList records = Read("records", path);
        EXPECT_EQ(records.first(), "codepage|1251");
        // Takes the end mark off the list, so that the last item is then the last cell.
        EXPECT_EQ(records.takeLast(), "end");
        EXPECT_TRUE(records.last().startsWith(QString("%1|").arg(lastRow))) << records.last();
        const qsizetype caption = records.indexOf(QRegularExpression(R"([01]\|1\|4078\|seq)"));
        ASSERT_GE(caption, 0);
        // Each grid row yields two cells, the row number and seq, and both must equal the running
        // count. The count is not reset between the files, so row numbers have to continue in the
        // second one.
        for (qsizetype cell = caption + 1; cell < records.size(); cell += 2, ++expected) {
            ASSERT_EQ(records[cell].section('|', 3).toDouble(), expected);
            ASSERT_EQ(records[cell + 1].section('|', 3).toDouble(), expected);
        }
    }
    EXPECT_EQ(expected, 70001);
}

TEST_F(Export, RtfIsReadBack)
{
    ShowSample();
    // The footer is a global setting, put back when the test ends. Its brace must be escaped in
    // the file, or it would close an RTF group too early.
    const CScopedValue footer(g_GridExportFooter, "1 }");
    Save(Rtf, WriteTitle);
    // unrtf drops plain bytes above 127, so it gets them in their other spelling.
    QByteArray escaped;
    // For example, the single byte AF becomes the four characters \'af, which mean the same to an
    // RTF reader.
    for (const char byte : ReadFileBytes(Path))
        escaped += uchar(byte) > 127 ? "\\'" + QByteArray(1, byte).toHex() : QByteArray(1, byte);
    const QString html = QString::fromUtf8(OutputOf("unrtf", {"--html"}, escaped));
    // White space is collapsed, so table cells and the line break inside the memo all come out as
    // single spaces.
    const QString text = QTextDocumentFragment::fromHtml(html).toPlainText().simplified();
    EXPECT_THAT(text.toStdString(), HasSubstr(R"(Витяг {1} Назва day at sum big rate note 1 Їжак "Є"; {\} 31.03.2017 )"
                                              "31.03.2017 14:05:09 -1234,5 9000000000 -0,25 раз два 2"));
    const std::string bytes = ReadFileBytes(Path).toStdString();
    EXPECT_THAT(bytes, HasSubstr(R"({\f80\lang1049 1 \}\par}})"));
    EXPECT_THAT(bytes, HasSubstr("\\lndscpsxn"));
    EXPECT_THAT(bytes, testing::EndsWith("\\b0\\row\n\\pard\\par }"));
}

TEST_F(Export, RtfRulesOffGroupsAndSharesThePageWidth)
{
    // The quotient is 0 for seq 1 and 2 and 1 for seq 3 and 4, which makes two groups of two rows.
    Show("select seq div 3 as part, seq from seq_1_to_4");
    // Widths of 1 to 3 share the page in that ratio: from the left edge at -68 to 14569 there are
    // 14637 units, and a quarter of them ends at 3591.
    Grid.GetColumn(0)->SetWidth(100);
    Grid.GetColumn(1)->SetWidth(300);
    {
        TSaveGridToRtf exporter(Path);
        exporter.TableOptions = {sgoHideCaptions, sgoHideRowNumbers};
        exporter.SaveDBGrid(&Grid, Grid.GetColumns(), "part");
    }
    QStringList rows;
    // Keeps what lies between the row's left edge and its text and reduces it to numbers. Width 30
    // marks the outer sides and the end of a group: below row 2, above row 3 and below row 4; the
    // other lines have 10.
    for (QString row : FromAnsi(ReadFileBytes(Path)).split('\n').filter("\\trowd"))
        rows += row.section("\\trleft-68", 1).section("\\pard", 0, 0).replace(QRegularExpression("\\D+"), " ");
    // For each cell: the borders at its bottom, top, right and left, then its right edge.
    EXPECT_EQ(rows, QStringList({" 10 10 10 30 3591 10 10 30 10 14569", " 30 10 10 30 3591 30 10 30 10 14569",
                                 " 10 30 10 30 3591 10 30 30 10 14569", " 30 10 10 30 3591 30 10 30 10 14569"}));
}

TEST_F(Export, DbaseHoldsTheFieldsOwnValues)
{
    ShowSample();
    // Unlike the text formats, this one must ignore the display format: the sum stays -1234.50 and
    // does not become a rounded text. The title is dropped too, without making the result less
    // than complete.
    Query->FieldByName("sum")->SetDisplayFormat(",0");
    EXPECT_EQ(Save(Dbase, WriteTitle), SaveGridComplete);
    EXPECT_EQ(Read("dbase"),
              QStringList({"Column0:+|name:C|day:D|at:@|sum:N|big:N|rate:O|note:M",
                           R"(1|Їжак "Є"; {\}|20170331|2017-03-31 14:05:09|-1234.50|9000000000|-0.25|раз<CR><LF>два)",
                           "2|None|None|None|None|None|None|None"}));
}

TEST_F(Export, DbaseNamesEveryColumnAndCutsOnlyShortStrings)
{
    // Both long names share their first 40 letters, so they are equal once cut to 31. The second
    // then gives up two more letters for "_1" to stay unique within the same length.
    const QString longName(40, u'я');
    CTestGrid table({{"a", ftWideString, 3}, {longName + "1", ftWideString, 300}, {longName + "2", ftBoolean}},
                    {{"abcd", QString(600, u'ї'), true}});
    // "A" finds the same field as "a", and "missing" finds none. Each still gets a column, named
    // by its position, and the one without a field stays empty.
    for (const QString& field : QStringList{"a", "A", "missing", longName + "1", longName + "2"})
        table.Grid->AddColumn(field, "title");
    const auto noNumbers = [](TSaveGridBasic* exporter) { exporter->TableOptions = {sgoHideRowNumbers}; };
    // The result reports a cut because of "abcd" in a field of size 3. The 600 letters are kept
    // whole, since a string field of size 300 is written as a memo.
    EXPECT_EQ(SaveGridToFileByKind(table.Grid, table.Grid->GetColumns(), Path, Dbase, {}, noNumbers), SaveGridTextCut);
    EXPECT_EQ(Read("dbase"),
              QStringList({"a:C|Column2:C|Column3:C|" + longName.left(31) + ":M|" + longName.left(29) + "_1:L",
                           "abc|abc|None|" + QString(600, u'ї') + "|T"}));
}

TEST_F(Export, SettingsProgressAndEmptyResultsDecideWhichRowsAreWritten)
{
    Show("select seq, repeat('a\n', 200) as note from seq_1_to_5");
    // With WriteOriginalMemoData off, the export must take this text instead of the memo's 400
    // characters.
    Query->FieldByName("note")->OnGetText = [](TField*, QString& text, bool) { text = "коротко"; };
    TOptionsMemory options;
    options.LoadFromText("[GridRtfSettings\\Table]\nShowCaptions=false\nShowRowNumbers=0\nWriteOriginalMemoData=no");
    // Declared after the options it points to, so the global pointer is restored before they are
    // destroyed.
    const CScopedValue<TCustomOptions*> operatorOptions(g_MemOptions, &options);
    // Returning true stops the export before that row is written, so rows 1 and 2 remain. Captions
    // and row numbers are missing because of the settings above.
    SaveGridToFileByKind(&Grid, Grid.GetColumns(), Path, Csv, [](int row, bool) { return row == 3; });
    EXPECT_EQ(Read("csv"), QStringList({"1|коротко", "2|коротко"}));

    // Clearing the options brings the defaults back, as the numbering column in the dBASE file
    // below shows. A query without rows gives an empty CSV file with no captions, but a dBASE file
    // with its field list.
    options.Clear();
    Show("select 1 as one from dual where false");
    Save(Csv);
    EXPECT_EQ(ReadFileBytes(Path), "");
    Save(Dbase);
    EXPECT_EQ(Read("dbase"), QStringList{"Column0:+|one:N"});
}

TEST_F(Export, TheDialogsFilterChoosesTheKindAndTheExtension)
{
    Show("select 'Я' as a");
    // An empty file name stands for a cancelled dialog, after which nothing may have been created.
    Dialogs.ExpectFile({});
    EXPECT_EQ(SaveGridToFileByKind(&Grid, Grid.GetColumns()), SaveGridCancelled);
    EXPECT_EQ(Files(), QStringList());
    // The name has no extension, so the chosen filter has to supply both the kind and the ".txt".
    Dialogs.ExpectFile(Folder.filePath("dos"), DosText);
    EXPECT_EQ(SaveGridToFileByKind(&Grid, Grid.GetColumns()), SaveGridComplete);
    EXPECT_TRUE(Read("cp866", Folder.filePath("dos.txt")).value(1).contains("Я"));
}

TEST_F(Export, AFailedWriteIsReportedAndLeavesTheOldFile)
{
    WriteFileBytes(Path, "old");
    // The few rows fail only when the file is finished, the many while they are written.
    for (const int rows : {200, 40000}) {
        Show(QString("select seq, 'рядок' as name from seq_1_to_%1").arg(rows));
        rlimit former{};
        getrlimit(RLIMIT_FSIZE, &former);
        // Only the soft limit is lowered to 1000 bytes. The hard one is kept, because an ordinary
        // process could not raise it again.
        const rlimit small{1000, former.rlim_max};
        // By default this signal ends the process when a file grows past the limit. Ignored, it
        // lets the write fail with an error that the exporter can report.
        std::signal(SIGXFSZ, SIG_IGN);
        for (const EKind kind : {Excel, Dbase, Csv, Rtf, DosText, WinText}) {
            setrlimit(RLIMIT_FSIZE, &small);
            const QString message = MessageRaisedBy([&] { Save(kind); });
            // The limit holds for the whole process, so it is lifted before anything else is
            // written.
            setrlimit(RLIMIT_FSIZE, &former);
            EXPECT_TRUE(message.startsWith("Cannot write file")) << kind << message;
        }
    }
    // An exception from the setup callback must pass through unchanged and, like the failed
    // writes, leave neither a changed file nor a temporary one.
    EXPECT_THROW(Save(Csv, [](TSaveGridBasic*) { throw EAbort(); }), EAbort);
    EXPECT_EQ(Files(), QStringList{"grid.out"});
    EXPECT_EQ(ReadFileBytes(Path), "old");
}
