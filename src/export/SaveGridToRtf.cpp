/*
 * Builds an RTF document as text: a header that opens the document group, title paragraphs, a
 * table row for each WriteRow, and an end that closes the group. A row's definition comes before
 * its cells, and both must cover the same columns in the same order, row number first. Captions,
 * cells and titles pass through RtfEscape, so their characters cannot act as control words or
 * braces.
 */
#include "export/SaveGridToRtf.h"

#include "platform/runtime/Encoding.h"
#include "platform/runtime/Format.h"

#include <QGuiApplication>

namespace {

// In twips, so 1.5 and 0.5 points.
constexpr int ThickBorder = 30, ThinBorder = 10;

// The placeholders are filled by position, so their order must match the arguments in WriteHeader.
// The outermost group stays open until WriteEnd.
constexpr auto HeaderTemplate = R"({\rtf1\ansi \deff80
{\fonttbl{\f80\fnil\fcharset204\fprq2 %s;}{\f81\fnil\fcharset2\fprq2 Symbol;}}
{\colortbl;\red0\green0\blue0;\red0\green0\blue255;\red0\green255\blue255;\red0\green255\blue0;)"
                                R"(\red255\green0\blue255;\red255\green0\blue0;\red255\green255\blue0;)"
                                R"(\red255\green255\blue255;\red0\green0\blue128;\red0\green128\blue128;)"
                                R"(\red0\green128\blue0;\red128\green0\blue128;\red128\green0\blue0;)"
                                R"(\red128\green128\blue0;\red128\green128\blue128;\red192\green192\blue192;}
{\stylesheet{\f80\fs%d\lang1049 \snext0 Normal;}}
{
\info{\author %s}{\operator %s}{\doccomm }
{\creatim%s}
{\version%d}
{\edmins0}{\nofpages0}{\nofwords0}{\nofchars0}{\vern1103}}
\paperw%d\paperh%d\margl%d\margr%d\margt%d\margb%d
\deftab708\widowctrl\ftnbj\aenddoc\hyphhotz425\formshade \fet0\sectd%s \linex0\headery709\footery709\colsx709\endnhere
\plain \f80\fs16\lang1049
)";

constexpr auto FooterTemplate =
    R"({\footer \pard\plain \s40\sb60\sa240\keep\widctlpar\brdrt\brdrs\brdrw15\brsp60)"
    R"(\tqr\tx7938\adjustright \fs20\expnd-1\expndtw-5\lang1049\cgrid{\f80\lang1049%s\par}})";

QString RtfEscape(QString text)
{
    // The backslash comes first, or those added for the braces would be doubled.
    text.replace('\\', "\\\\").replace('{', "\\{").replace('}', "\\}");
    // CR LF is reduced first so that it yields one \line, not two. The space behind \line ends the
    // control word and is not printed.
    return text.replace("\r\n", "\n").replace('\r', '\n').replace('\n', "\\line ");
}

/// For a text that follows a control word directly: a leading digit or Latin letter would become part of that word.
QString Delimited(const QString& text)
{
    // The text must not be empty, which WriteHeader ensures. Without the space, a footer beginning
    // with 7 would turn \lang1049 into \lang10497; the space itself is not shown.
    return uchar(ToAnsi(text.first(1)).front()) < 0x80 ? ' ' + text : text;
}

// The edge is the position of the cell's right side, not its width, so it grows from cell to cell.
QByteArray CellDefinition(int bottom, int top, int right, int left, int edge)
{
    char text[160];
    std::snprintf(
        text, sizeof text,
        R"(\clbrdrb\brdrs\brdrw%2d\clbrdrt\brdrs\brdrw%2d\clbrdrr\brdrs\brdrw%d\clbrdrl\brdrs\brdrw%d\cellx%d)", bottom,
        top, right, left, edge);
    return text;
}

int Border(bool thick)
{
    return thick ? ThickBorder : ThinBorder;
}

} // namespace

void TSaveGridToRtf::WriteHeader()
{
    const QString created = FormatDateTime(R"('\yr'yyyy'\mo'mm'\dy'dd'\hr'hh'\min'nn'\sec'ss)", Now());
    // RTF gives font sizes in half points, so 12 is written as 24.
    WriteBytes(ToAnsi(Format(HeaderTemplate, RtfEscape(FontName), FontSize * 2,
                             RtfEscape(QGuiApplication::applicationDisplayName()), RtfEscape(DocOperator), created,
                             DocVersion, PaperWidth, PaperHeight, LeftMargin, RightMargin, TopMargin, BottomMargin,
                             PaperWidth > PaperHeight ? "\\lndscpsxn" : "")));
    if (!FooterText.isEmpty())
        WriteBytes(ToAnsi(Format(FooterTemplate, Delimited(RtfEscape(FooterText)))));
}

void TSaveGridToRtf::WriteTitle(const QString& text)
{
    const auto switchOf = [this](TFontStyle style) { return TextStyle.Contains(style) ? "" : "0"; };
    WriteBytes(ToAnsi(Format("\\qc{\\b%s\\i%s\\f80\\fs%d %s}{\\par }\n", switchOf(fsBold), switchOf(fsItalic),
                             FontSize * 2, RtfEscape(text))));
}

void TSaveGridToRtf::WriteRow(uint8_t flags)
{
    // Leaving out the caption row cannot lose the table's end, as it does not carry sgrLast.
    if (IsHiddenRow(flags))
        return;
    const bool header = flags & sgrHeader;
    QString cells = "\\pard\\intbl\\fs" + QString::number(FontSize * 2);
    if (header || TextStyle.Contains(fsBold))
        cells += "\\b";
    if (!header && TextStyle.Contains(fsItalic))
        cells += "\\i";
    // The line feed ends the last control word, so a cell that begins with a digit does not run
    // into \fs24.
    cells += '\n';
    if (ShowsRowNumbers())
        cells += RtfEscape(RowNumberText(flags)) + "\\cell ";
    for (int column = 0; column < FieldCount(); ++column)
        cells += RtfEscape(header ? CaptionOrText(column, flags) : DataCellText(column)) + "\\cell ";

    WriteBytes(RowDefinition(flags) + ToAnsi(cells) + "\\b0\\row\n");
    // Ends the table's paragraph settings, so that what follows stands outside it.
    if (flags & sgrLast)
        WriteBytes("\\pard");
}

void TSaveGridToRtf::WriteEnd()
{
    WriteBytes("\\par }");
    TSaveGridBasic::WriteEnd();
}

QByteArray TSaveGridToRtf::RowDefinition(uint8_t flags) const
{
    const int bottom = Border(flags & (sgrHeader | sgrLast | sgrGroupEnd));
    const int top = Border(flags & (sgrHeader | sgrFirst | sgrGroupStart));
    int edge = LeftShift;
    int available = PaperWidth - LeftMargin - RightMargin - LeftShift - RightShift;
    QByteArray definition = "\\trowd\\trgaph50\\trleft" + QByteArray::number(LeftShift);
    if (ShowsRowNumbers()) {
        available -= RowNumWidth;
        edge += RowNumWidth;
        definition += CellDefinition(bottom, top, ThinBorder, ThickBorder, edge);
    }
    for (int column = 0; column < FieldCount(); ++column) {
        // Each share is added to the previous edge. With 8567 in all, 567 of it for row numbers
        // and no shifts, columns of 100 and 300 pixels end at 0.25 * 8000 + 567 = 2567 and 0.75 *
        // 8000 + 2567 = 8567.
        edge = int(double(FieldOpts[column].PixelWidth) / TotalWidth * available + edge);
        // Thick lines mark the outer sides; when row numbers are shown, the left one belongs to
        // their cell.
        definition += CellDefinition(bottom, top, Border(column == FieldCount() - 1),
                                     Border(column == 0 && !ShowsRowNumbers()), edge);
    }
    return definition;
}

QString TSaveGridToRtf::DataCellText(int column) const
{
    const Variant& value = CellValue(column);
    if (value.Type() == varDate) {
        const TDateTime moment = value.ToDateTime();
        // The value decides the form: 2.0 gives a date, 2.5 a date with time, 0.5 a time alone.
        if (IsWholeDay(moment))
            return DateToStr(moment);
        return std::floor(moment) != 0 ? DateTimeToStr(moment) : TimeToStr(moment);
    }
    if (value.IsEmpty() || value.IsArray())
        return "[]";
    return value.Type() == varUnknown ? QString() : CellText(column);
}
