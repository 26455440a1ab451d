/*
 * Writes worksheets as a sequence of binary records, each made of a type, a length and data. The
 * cell writers take their row from FSheetRow, so it advances only after a row's cells are done.
 * When a sheet is full, StartNextFile ends it, keeps it uncommitted in FFullFiles and begins
 * another with the same header and captions. WriteEnd commits them all.
 */
#include "export/SaveGridToExcel.h"

#include "Common/localization/Localization.h"
#include "platform/runtime/BufferedFile.h"
#include "platform/runtime/Encoding.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/Paths.h"

#include <QtEndian>

namespace {

enum ERecord : uint16_t {
    recNumber = 0x03,
    recLabel = 0x04,
    recBof = 0x09,
    recEof = 0x0A,
    recNote = 0x1C,
    recFormat = 0x1E,
    recFormatCount = 0x1F,
    recColWidth = 0x24,
    recFont = 0x31,
    recBackup = 0x40,
    recCodepage = 0x42,
    recPrintSetup = 0x4D,
};

// The upper two bits number the font in the order WriteHeader writes them: 0 plain, 1 bold, 2
// italic, 3 bold italic. The lower six bits hold the number of the format.
constexpr uint8_t BoldFont = 0x40, ItalicFont = 0x80;
constexpr uint8_t IntegerFormat = 1, DateFormat = 12, TimeFormat = 18, DateTimeFormat = 20, FormatCount = 21;
constexpr uint8_t LeftBorder = 0x08, RightBorder = 0x10, TopBorder = 0x20, BottomBorder = 0x40, AllBorders = 0x78;

constexpr int MaxSheetRows = 65534, MaxSheetColumn = 255;
constexpr int MaxShortText = 255, MaxNoteLength = 32767, NoteChunkLength = 1024;
// Stands in a note's row field to mark a continuation. Data rows end at 65533, so none can be
// mistaken for it.
constexpr int NoteContinuationRow = 0xFFFF;
constexpr int FontHeight = 200, PaperA4 = 9, FullScale = 100, PrintResolution = 600;
/// The code page of every text in the file, which readers take from the CODEPAGE record.
constexpr int Windows1251 = 1251;

QByteArray Words(std::initializer_list<int> values)
{
    QByteArray bytes;
    // Low byte first: 1251, which is 0x04E3, becomes E3 04. Higher bits than these sixteen are
    // dropped.
    for (const int value : values)
        bytes.append(char(value)).append(char(value >> 8));
    return bytes;
}

/// Behind its length in one byte.
QByteArray ShortText(const QByteArray& text)
{
    return char(std::min<qsizetype>(text.size(), MaxShortText)) + text.left(MaxShortText);
}

} // namespace

TSaveGridToExc::TSaveGridToExc(const QString& fileName) : TSaveGridBasic(fileName), FBaseFileName(fileName) {}

TSaveGridToExc::~TSaveGridToExc()
{
    FinishQuietly();
}

void TSaveGridToExc::WriteHeader()
{
    WriteRecord(recBof, Words({0x0002, 0x0010}));
    WriteRecord(recCodepage, Words({Windows1251}));
    const TFontStyles plain = TextStyle - fsBold - fsItalic;
    for (const TFontStyles styles : {plain, plain + fsBold, plain + fsItalic, plain + fsBold + fsItalic})
        WriteFont(styles);
    const int orientation = PaperWidth > PaperHeight ? 2 : 1;
    WriteRecord(recPrintSetup, Words({0, orientation, PaperA4, FullScale, PrintResolution, PrintResolution}));
    WriteRecord(recBackup, Words({0}));
    // Cells name the built-in formats by their numbers; these texts only hold the places.
    WriteRecord(recFormatCount, Words({FormatCount}));
    WriteRecord(recFormat, ShortText("General"));
    // General is already the first of the 21 announced formats, so 20 more follow.
    for (char index = 0; index < FormatCount - 1; ++index)
        WriteRecord(recFormat, ShortText(QByteArray("Genera") + index));
}

void TSaveGridToExc::WriteTitle(const QString& text)
{
    const uint8_t font = (TextStyle.Contains(fsBold) ? BoldFont : 0) | (TextStyle.Contains(fsItalic) ? ItalicFont : 0);
    WriteLabel(0, text, {font, 0});
    ++FSheetRow;
}

void TSaveGridToExc::WriteRow(uint8_t flags)
{
    if (FSheetRow >= MaxSheetRows)
        StartNextFile();
    if (flags & sgrHeader)
        WriteCaptionRow();
    else
        WriteDataRow(flags);
}

void TSaveGridToExc::WriteEnd()
{
    // The last sheet is ended first, so a failure there comes before any commit.
    FinishFile();
    for (const auto& file : FFullFiles)
        file->Commit();
    TSaveGridBasic::WriteEnd();
}

void TSaveGridToExc::StartNextFile()
{
    FinishFile();
    // The count is taken before the full file joins the list, so name.xls is continued in
    // name#0.xls.
    const QString name =
        ChangeFileExt(FBaseFileName, '#' + QString::number(FFullFiles.size()) + ExtractFileExt(FBaseFileName));
    // Stream is null until the new file is open. If opening fails, the exception makes Perform end
    // the export, so nothing writes through it.
    FFullFiles.push_back(std::move(Stream));
    try {
        Stream = std::make_unique<CBufferedFile>(name);
    } catch (const EFCreateError&) {
        throw EFCreateError(Localize("Не вдалося створити файл ") + name);
    }
    ExtraFiles += name + '\n';
    // Reset before the captions, whose cells take their row from it. WriteHeader is called
    // directly because EnsureHeader acts only once.
    FSheetRow = 0;
    WriteHeader();
    WriteCaptionRow();
}

void TSaveGridToExc::FinishFile()
{
    WriteRecord(recEof, {});
    Stream->Flush();
}

void TSaveGridToExc::WriteCaptionRow()
{
    int sheetColumn = 0;
    const auto writeCaption = [&](const QString& caption, int width) {
        if (!IsHiddenRow(sgrHeader))
            WriteLabel(sheetColumn, caption, {BoldFont, AllBorders});
        // Widths are set even when the captions are hidden, as they are written nowhere else.
        WriteColWidth(sheetColumn++, width);
    };
    if (ShowsRowNumbers())
        writeCaption(RowNumCaption, RowNumWidth * 3);
    // The usable page width is shared out in proportion to the grid's: with 9000 available and 500
    // pixels in total, a column of 100 pixels gets 100 * 18 * 2 = 3600.
    const double available = PaperWidth - LeftMargin - RightMargin;
    for (const SFieldOpt& column : FieldOpts)
        writeCaption(ColumnCaption(column.ColIndex), int(column.PixelWidth * (available / TotalWidth) * 2));
    ++FSheetRow;
}

void TSaveGridToExc::WriteDataRow(uint8_t flags)
{
    // Each cell draws its right side, which also serves as the left side of its neighbour.
    const uint8_t borders = RightBorder | (flags & (sgrFirst | sgrGroupStart) ? TopBorder : 0) |
                            (flags & (sgrLast | sgrGroupEnd) ? BottomBorder : 0);
    int sheetColumn = 0;
    if (ShowsRowNumbers())
        WriteNumber(sheetColumn++, RowIndex, {IntegerFormat, uint8_t(borders | LeftBorder)});
    for (int column = 0; column < FieldCount(); ++column)
        WriteValue(sheetColumn++, CellValue(column), borders | (column == 0 ? LeftBorder : 0));
    ++FSheetRow;
}

void TSaveGridToExc::WriteValue(int sheetColumn, const Variant& value, uint8_t borders)
{
    if (value.IsNumber() || value.Type() == varBoolean) {
        WriteNumber(sheetColumn, value.ToDouble(), {0, borders});
    } else if (value.Type() == varDate) {
        const double moment = value.ToDateTime();
        // A moment of 0.5 has no day and is written as a time, while 2.5 gets the combined format.
        // Durations from time fields arrive as texts instead.
        if (IsWholeDay(moment))
            WriteNumber(sheetColumn, std::trunc(moment), {DateFormat, borders});
        else
            WriteNumber(sheetColumn, moment, {std::trunc(moment) != 0 ? DateTimeFormat : TimeFormat, borders});
    } else if (value.IsEmpty() || value.IsArray()) {
        WriteLabel(sheetColumn, "[]", {0, borders});
    } else {
        WriteLabel(sheetColumn, value.IsString() ? value.Text() : QString(), {0, borders});
    }
}

QByteArray TSaveGridToExc::CellHeader(int column, CCellStyle style) const
{
    return Words({FSheetRow, column}).append('\0').append(char(style.FontAndFormat)).append(char(style.Borders));
}

void TSaveGridToExc::WriteLabel(int column, QString text, CCellStyle style)
{
    // Without carriage returns a line break takes one byte of the limit, not two.
    const QByteArray bytes = ToAnsi(text.remove('\r'));
    WriteRecord(recLabel, CellHeader(column, style) + ShortText(bytes));
    // A text of 300 bytes puts 255 in the cell and 45 in a note. It still counts as cut.
    if (bytes.size() > MaxShortText) {
        TextCut = true;
        WriteNote(column, bytes.mid(MaxShortText, MaxNoteLength));
    }
}

void TSaveGridToExc::WriteNumber(int column, double value, CCellStyle style)
{
    char bytes[sizeof value];
    qToLittleEndian(value, bytes);
    WriteRecord(recNumber, CellHeader(column, style).append(bytes, sizeof bytes));
}

void TSaveGridToExc::WriteNote(int column, const QByteArray& text)
{
    // The first record states the length of the whole note, the others just their own: 2500 bytes
    // go out as 1024, 1024 and 452.
    WriteRecord(recNote, Words({FSheetRow, column, int(text.size())}) + text.left(NoteChunkLength));
    for (qsizetype start = NoteChunkLength; start < text.size(); start += NoteChunkLength) {
        const QByteArray chunk = text.mid(start, NoteChunkLength);
        WriteRecord(recNote, Words({NoteContinuationRow, column, int(chunk.size())}) + chunk);
    }
}

void TSaveGridToExc::WriteColWidth(int column, int width)
{
    // The record names its first and last column, here the same, in one byte each.
    if (column <= MaxSheetColumn)
        WriteRecord(recColWidth, QByteArray(2, char(column)) + Words({std::clamp(width, 0, 0xFFFF)}));
}

void TSaveGridToExc::WriteFont(TFontStyles styles)
{
    const int attributes = styles.Contains(fsBold) | styles.Contains(fsItalic) << 1 | styles.Contains(fsUnderline) << 2;
    WriteRecord(recFont, Words({FontHeight, attributes}) + ShortText(ToAnsi(FontName)));
}

void TSaveGridToExc::WriteRecord(uint16_t type, const QByteArray& data)
{
    // The length has two bytes, so data must stay below 65536 bytes, which the note chunks
    // respect.
    WriteBytes(Words({type, int(data.size())}));
    WriteBytes(data);
}
