/*
 * Turns formatted text into RTF by appending sections, paragraphs and table rows to a body in call
 * order. Fonts and colours get their numbers when first used, so the head with their tables is put
 * together at the end and placed before the body. Paragraphs start by resetting all formats, and
 * rows define their cells before giving the text. Two flags carry over between calls: a page break
 * still to be written, and whether the last block was a table row.
 */
#include "platform/richtext/RtfWriter.h"

#include "platform/runtime/Encoding.h"

#include <QBuffer>

namespace {

// Makes lines of 128 hex digits.
constexpr qsizetype PictureBytesInLine = 64;

/// Cyrillic goes as bytes of the code page, which every reader knows; what that lacks goes as Unicode.
QByteArray Escape(const QString& text)
{
    QByteArray escaped;
    for (const QChar character : text) {
        const char16_t code = character.unicode();
        if (code == u'\t')
            escaped += "\\tab ";
        else if (code == QChar::LineSeparator)
            escaped += "\\line ";
        else if (code == u'\\' || code == u'{' || code == u'}')
            escaped.append('\\').append(char(code));
        else if (code < 0x80)
            escaped += code < u' ' ? ' ' : char(code);
        else if (const QByteArray byte = ToAnsi(QStringView(&code, 1)); byte != "?")
            escaped += "\\'" + byte.toHex();
        else
            escaped += "\\u" + QByteArray::number(int16_t(code)) + '?';
    }
    return escaped;
}

// Adds the value if it is new and returns its index. Entries are never moved or removed, so
// numbers already written stay right.
template <class List>
qsizetype NumberIn(List& list, const typename List::value_type& value)
{
    if (!list.contains(value))
        list.append(value);
    return list.indexOf(value);
}

CRtfWriter::CEncodedPicture EncodePng(const QImage& image)
{
    QBuffer buffer;
    image.save(&buffer, "PNG");
    return {"pngblip", buffer.data()};
}

const char* AlignmentWord(Qt::AlignmentFlag align)
{
    // Serves paragraphs and cells alike, since horizontal and vertical flags have different
    // values.
    switch (align) {
    case Qt::AlignRight:
        return "\\qr";
    case Qt::AlignHCenter:
        return "\\qc";
    case Qt::AlignJustify:
        return "\\qj";
    case Qt::AlignTop:
        return "\\clvertalt";
    case Qt::AlignVCenter:
        return "\\clvertalc";
    case Qt::AlignBottom:
        return "\\clvertalb";
    default:
        return "\\ql";
    }
}

} // namespace

void CRtfWriter::WriteWord(const char* word, qsizetype number)
{
    // No delimiter follows the number, so the caller must go on with a backslash, a line break or
    // a space; a digit would extend the number.
    FBody.append('\\').append(word).append(QByteArray::number(number));
}

void CRtfWriter::WriteLength(const char* word, double length)
{
    WriteWord(word, qRound(length * TwipsPerUnit));
}

qsizetype CRtfWriter::ColorNumber(TColor color)
{
    // Number 0 is the automatic colour, which the head writes as an empty first entry.
    return 1 + NumberIn(FColors, ColorToRGB(color));
}

/// A table can end neither a section nor a page: a paragraph must follow it.
void CRtfWriter::CloseTable()
{
    // The paragraph is one point high, to take hardly any room.
    if (std::exchange(FEndsInTable, false))
        FBody += "\\pard\\plain\\fs2\\par\n";
}

void CRtfWriter::StartSection(QSizeF paper, QMarginsF margins)
{
    const struct {
        const char *OfDocument, *OfSection;
        double Length;
    } lengths[] = {{"paperw", "pgwsxn", paper.width()},   {"paperh", "pghsxn", paper.height()},
                   {"margl", "marglsxn", margins.left()}, {"margr", "margrsxn", margins.right()},
                   {"margt", "margtsxn", margins.top()},  {"margb", "margbsxn", margins.bottom()}};
    CloseTable();
    // An empty body means the first section, where the paper size is also set for the document as
    // a whole. Later sections first have to end the one before.
    if (FBody.isEmpty()) {
        for (const auto& length : lengths)
            WriteLength(length.OfDocument, length.Length);
    } else {
        FBody += "\\sect";
    }
    FBody += paper.width() > paper.height() ? "\\sectd\\sbkpage\\lndscpsxn" : "\\sectd\\sbkpage";
    for (const auto& length : lengths)
        WriteLength(length.OfSection, length.Length);
    FBody += '\n';
    // `\sbkpage` already starts a new page; a break still due would add an empty one.
    FPageBreakDue = false;
}

void CRtfWriter::Write(const TRichText& text)
{
    for (const TTextBlock& block : text) {
        const auto* row = std::get_if<TTableRow>(&block);
        // The break is a property of a paragraph, and inside a cell it would land in the table. A
        // paragraph one unit high carries it before the row instead.
        if (row && FPageBreakDue)
            WriteParagraph({.Format = {.LineHeight = 1}, .Runs = {{}}}, false, "\\par\n");
        if (row)
            WriteRow(*row);
        else
            WriteParagraph(std::get<CParagraph>(block), false, "\\par\n");
        FEndsInTable = row != nullptr;
    }
}

void CRtfWriter::WriteRow(const TTableRow& row)
{
    static constexpr std::pair<Qt::Edge, const char*> Sides[] = {{Qt::TopEdge, "\\clbrdrt"},
                                                                 {Qt::LeftEdge, "\\clbrdrl"},
                                                                 {Qt::BottomEdge, "\\clbrdrb"},
                                                                 {Qt::RightEdge, "\\clbrdrr"}};
    FBody += "\\trowd\\trgaph0\\trleft0";
    // The row must have at least one cell, since the largest element is dereferenced.
    WriteLength("trrh", std::ranges::max_element(row, {}, &CTableCell::MinHeight)->MinHeight);
    double right = 0;
    for (const CTableCell& cell : row) {
        FBody += AlignmentWord(cell.VAlign);
        for (const auto& [side, word] : Sides)
            if (cell.Borders.testFlag(side))
                FBody.append(word).append("\\brdrs\\brdrw10");
        if (cell.Background != clNone)
            WriteWord("clcbpat", ColorNumber(cell.Background));
        // RTF wants right sides, not widths: cells of 100 and 150 units give 1500 and 3750 twips.
        // Adding before rounding keeps rounding errors from piling up.
        WriteLength("cellx", right += cell.Width);
    }
    FBody += '\n';
    for (const CTableCell& cell : row) {
        // A cell needs its `\cell` even without text, or the following cells would move one place
        // to the left.
        if (cell.Paragraphs.empty())
            FBody += "\\pard\\plain\\intbl\\fs2\\cell\n";
        // The last paragraph ends with `\cell` in place of `\par`; both would leave an empty
        // paragraph at the bottom.
        for (const CParagraph& paragraph : cell.Paragraphs)
            WriteParagraph(paragraph, true, &paragraph == &cell.Paragraphs.back() ? "\\cell\n" : "\\par\n");
    }
    FBody += "\\row\n";
}

void CRtfWriter::WriteParagraph(const CParagraph& paragraph, bool inTable, const char* end)
{
    const CParagraphFormat& format = paragraph.Format;
    FBody += inTable ? "\\pard\\plain\\intbl" : "\\pard\\plain\\widctlpar";
    // The exchange gives the break to one paragraph and not to those after it.
    if (std::exchange(FPageBreakDue, false))
        FBody += "\\pagebb";
    FBody += AlignmentWord(format.Align);
    // `\sl` is negated because RTF takes a negative line height as exact and a positive one as a
    // minimum. Zero lengths are omitted, as `\pard` has already reset them.
    const std::pair<const char*, double> lengths[] = {{"li", format.LeftIndent},  {"ri", format.RightIndent},
                                                      {"fi", format.FirstIndent}, {"sb", format.SpaceBefore},
                                                      {"sa", format.SpaceAfter},  {"sl", -format.LineHeight}};
    for (const auto& [word, length] : lengths)
        if (length != 0)
            WriteLength(word, length);
    if (format.RuleBelow)
        FBody += "\\brdrb\\brdrs\\brdrw10";

    for (const CTextRun& run : paragraph.Runs) {
        WriteStyle(run.Style);
        if (run.Picture.isNull())
            FBody += Escape(run.Text);
        else
            WritePicture(run);
    }
    FBody += end;
}

/// Not in a group, so that the paragraph's mark, and what is typed before it, have the last run's style.
void CRtfWriter::WriteStyle(const CTextStyle& style)
{
    static constexpr std::pair<TFontStyle, const char*> Switches[] = {
        {fsBold, "\\b"}, {fsItalic, "\\i"}, {fsUnderline, "\\ul"}, {fsStrikeOut, "\\strike"}};
    // Since runs are not grouped, this reset keeps the styles of the previous run from leaking
    // into the next.
    FBody += "\\plain";
    WriteWord("f", NumberIn(FFonts, style.FontName.isEmpty() ? "Arial" : style.FontName));
    // Half-points: 10.5 points become `\fs21`.
    WriteWord("fs", qRound(style.Size * 2));
    for (const auto& [fontStyle, word] : Switches)
        if (style.Styles.Contains(fontStyle))
            FBody += word;
    if (style.Elevation != 0)
        FBody += style.Elevation > 0 ? "\\super" : "\\sub";
    if (style.Color != clNone)
        WriteWord("cf", ColorNumber(style.Color));
    if (style.Background != clNone)
        WriteWord("chcbpat", ColorNumber(style.Background));
    // Ends the last word, so that text starting with a letter or digit is not read as part of it.
    FBody += ' ';
}

void CRtfWriter::WritePicture(const CTextRun& run)
{
    // A handler, if set, chooses the format, and its kind must be a picture word without the
    // backslash.
    const CEncodedPicture picture = OnEncodePicture ? OnEncodePicture(run.Picture) : EncodePng(run.Picture);
    FBody.append("{\\pict\\").append(picture.Kind);
    // These two are in pixels, while the goal sizes below are twips and decide how large the
    // picture appears.
    WriteWord("picw", run.Picture.width());
    WriteWord("pich", run.Picture.height());
    WriteLength("picwgoal", run.PictureSize.width());
    WriteLength("pichgoal", run.PictureSize.height());
    for (qsizetype at = 0; at < picture.Bytes.size(); at += PictureBytesInLine)
        FBody.append('\n').append(picture.Bytes.mid(at, PictureBytesInLine).toHex());
    FBody += '}';
}

QByteArray CRtfWriter::Finish() const
{
    QByteArray head = "{\\rtf1\\ansi\\ansicpg1251\\uc1\\deff0\\deflang1058\n{\\fonttbl";
    for (qsizetype number = 0; number < FFonts.size(); ++number)
        head += "{\\f" + QByteArray::number(number) + "\\fnil\\fcharset204 " + Escape(FFonts[number]) + ";}";
    // The semicolon right after the word is colour 0, so the listed colours count from 1.
    head += "}\n{\\colortbl;";
    for (const TColor color : FColors)
        head += QString::asprintf("\\red%d\\green%d\\blue%d;", GetRValue(color), GetGValue(color), GetBValue(color))
                    .toLatin1();
    return head + "}\n" + FBody + "}\n";
}
