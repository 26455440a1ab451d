/*
 * Writes grid rows as text lines, either separated by ";" or padded with blanks into columns. For
 * the separated form, BeginTable sets up one writer per column, TakeCell tries to turn a cell's
 * stored text into bytes, and WriteRow joins these bytes with the display text of the remaining
 * cells. Both row writers leave out hidden rows and get captions and display texts from
 * CaptionOrText.
 */
#include "export/SaveGridToText.h"

#include "Common/text/Codepages.h"
#include "platform/dataset/Field.h"
#include "platform/runtime/Encoding.h"

namespace {

// A comma asks for quotes too, although fields are parted by ";".
bool NeedsQuotes(char byte)
{
    return byte == '"' || byte == ';' || byte == ',' || byte == '\r' || byte == '\n';
}

} // namespace

void TSaveGridToCSV::BeginTable()
{
    FCells.clear();
    for (const SFieldOpt& column : FieldOpts)
        FCells.push_back({CStoredCellWriter(column.Field, !TableOptions.Contains(sgoHideOriginalMemoData))});
}

bool TSaveGridToCSV::TakeCell(int column)
{
    CTakenCell& cell = FCells[column];
    cell.Taken = false;
    if (!cell.Writer.IsUsable())
        return false;
    const std::optional<std::string_view> stored = FieldOpts[column].Field->GetStoredText();
    cell.Bytes.resize(0);
    // An absent stored text or a refused conversion leaves Taken false, and WriteRow then uses the
    // display text.
    cell.Taken = stored && cell.Writer.Append(cell.Bytes, *stored);
    return cell.Taken;
}

void TSaveGridToCSV::WriteRow(uint8_t flags)
{
    if (IsHiddenRow(flags))
        return;
    FLine.resize(0);
    if (ShowsRowNumbers() && FieldCount() > 0)
        AppendField(RowNumberText(flags));
    for (int column = 0; column < FieldCount(); ++column) {
        // A header row shows captions, so bytes taken for a data row must not appear in it.
        if (!(flags & sgrHeader) && FCells[column].Taken)
            AppendBytesField(FCells[column].Bytes);
        else
            AppendField(CaptionOrText(column, flags));
    }
    WriteBytes(FLine.append('\n'));
}

qsizetype TSaveGridToCSV::StartField()
{
    // An empty line means that no field came before. This holds because QuoteFieldFrom writes even
    // an empty first field as two quotes.
    if (!FLine.isEmpty())
        FLine += ';';
    return FLine.size();
}

void TSaveGridToCSV::AppendField(const QString& text)
{
    const qsizetype start = StartField();
    AppendAnsi(FLine, text);
    QuoteFieldFrom(start);
}

void TSaveGridToCSV::AppendBytesField(QByteArrayView bytes)
{
    const qsizetype start = StartField();
    FLine.append(bytes);
    QuoteFieldFrom(start);
}

void TSaveGridToCSV::QuoteFieldFrom(qsizetype start)
{
    const QByteArrayView field = QByteArrayView(FLine).sliced(start);
    if (field.isEmpty() || std::any_of(field.begin(), field.end(), NeedsQuotes)) {
        // The field is a view into FLine, so it is copied before FLine is cut. The text a"b ends
        // up as "a""b".
        QByteArray quoted = field.toByteArray().replace('"', "\"\"");
        FLine.truncate(start);
        FLine.append('"').append(quoted).append('"');
    }
}

void TSaveGridToTxt::WriteRow(uint8_t flags)
{
    if (IsHiddenRow(flags))
        return;
    QString line;
    if (ShowsRowNumbers() && FieldCount() > 0)
        line += u' ' + RowNumberText(flags).leftJustified(RowNumWidth);
    for (int column = 0; column < FieldCount(); ++column)
        line += u' ' + CaptionOrText(column, flags).leftJustified(FieldOpts[column].TextWidth + 1);
    WriteLine(line);
}

void TSaveGridToTxt::WriteLine(const QString& line)
{
    // Any code page other than 866 gives Windows-1251.
    WriteBytes(str_ToCodepage(line, CodePage == 866 ? tcpDos866 : tcpWin1251));
    WriteBytes("\n");
}
