#include "export/SaveGridToText.h"

#include "Common/text/Codepages.h"
#include "platform/runtime/Encoding.h"

namespace {

bool NeedsQuotes(char byte)
{
    return byte == '"' || byte == ';' || byte == ',' || byte == '\r' || byte == '\n';
}

} // namespace

void TSaveGridToCSV::WriteRow(uint8_t flags)
{
    if (IsHiddenRow(flags))
        return;
    FLine.resize(0);
    if (ShowsRowNumbers() && FieldCount() > 0)
        AppendField(RowNumberText(flags));
    for (int column = 0; column < FieldCount(); ++column)
        AppendField(CaptionOrText(column, flags));
    WriteBytes(FLine.append('\n'));
}

void TSaveGridToCSV::AppendField(const QString& text)
{
    if (!FLine.isEmpty())
        FLine += ';';
    const qsizetype start = FLine.size();
    AppendAnsi(FLine, text);
    const QByteArrayView field = QByteArrayView(FLine).sliced(start);
    if (field.isEmpty() || std::any_of(field.begin(), field.end(), NeedsQuotes)) {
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
    WriteBytes(str_ToCodepage(line, CodePage == 866 ? tcpDos866 : tcpWin1251));
    WriteBytes("\n");
}
