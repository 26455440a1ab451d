/*
 * Builds a Qt text document from rich text, such as that read from RTF. The builder writes through
 * one cursor from the top down: paragraphs become blocks, pictures become resources of the
 * document, and neighbouring rows become tables whose cells are filled through the same paragraph
 * code. A flag tells whether the cursor stands in an empty block that can be used before a new one
 * is inserted. The conversion of character styles also serves the layout of report texts.
 */
#include "platform/richtext/RichDocument.h"

#include "platform/richtext/RtfReader.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

namespace {

QTextBlockFormat ToBlockFormat(const CParagraphFormat& source)
{
    QTextBlockFormat format;
    format.setAlignment(source.Align);
    format.setLeftMargin(source.LeftIndent);
    format.setRightMargin(source.RightIndent);
    // The first line cannot start left of the margin: with a left indent of 10, a first indent of
    // -30 becomes -10.
    format.setTextIndent(std::max(source.FirstIndent, -source.LeftIndent));
    format.setTopMargin(source.SpaceBefore);
    format.setBottomMargin(source.SpaceAfter);
    if (source.FirstIndent < 0)
        format.setTabPositions({QTextOption::Tab(source.LeftIndent, QTextOption::LeftTab)});
    return format;
}

class CDocumentBuilder {
public:
    explicit CDocumentBuilder(QTextDocument& document) : FDocument(document), FCursor(&document) {}

    void Build(const TRichText& text)
    {
        FCursor.beginEditBlock();
        for (auto block = text.begin(); block != text.end();) {
            if (const auto* paragraph = std::get_if<CParagraph>(&*block)) {
                AddParagraph(*paragraph);
                ++block;
                continue;
            }
            const size_t columns = std::get<TTableRow>(*block).size();
            // Rows join one table while they have the same number of cells: rows of 3, 3 and 2
            // cells give two tables. FillCell's indexes rely on this.
            const auto end = std::find_if(block, text.end(), [&](const TTextBlock& next) {
                const auto* row = std::get_if<TTableRow>(&next);
                return !row || row->size() != columns;
            });
            AddTable({block, end});
            block = end;
        }
        FCursor.endEditBlock();
    }

private:
    void AddParagraph(const CParagraph& paragraph)
    {
        // Inserting a block without this check would leave an empty line at the top of the
        // document, in each cell and behind each table.
        if (!std::exchange(FBlockIsUnused, false))
            FCursor.insertBlock();
        FCursor.setBlockFormat(ToBlockFormat(paragraph.Format));
        // Gives an empty paragraph the height of its own font. The paragraph must have at least
        // one run.
        FCursor.setBlockCharFormat(ToCharFormat(paragraph.Runs.front().Style));
        for (const CTextRun& run : paragraph.Runs) {
            if (run.Picture.isNull())
                FCursor.insertText(run.Text, ToCharFormat(run.Style));
            else
                AddPicture(run);
        }
    }

    void AddPicture(const CTextRun& run)
    {
        QTextImageFormat format;
        // The text holds only this name, and the image is found by it in the document's resources.
        // The key belongs to the image's data, so different pictures get different names, and
        // copies of one share a name.
        format.setName(QString("picture:%1").arg(run.Picture.cacheKey()));
        format.setWidth(run.PictureSize.width());
        format.setHeight(run.PictureSize.height());
        FDocument.addResource(QTextDocument::ImageResource, QUrl(format.name()), run.Picture);
        FCursor.insertImage(format);
    }

    void AddTable(std::span<const TTextBlock> rows)
    {
        const TTableRow& first = std::get<TTableRow>(rows.front());
        QList<QTextLength> widths;
        for (const CTableCell& cell : first)
            widths.append(QTextLength(QTextLength::FixedLength, cell.Width));

        QTextTableFormat format;
        format.setColumnWidthConstraints(widths);
        // The first cell of the first row decides the border of the whole table, and the first row
        // alone gives the column widths.
        format.setBorder(first.front().Borders ? 1 : 0);
        format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        format.setBorderCollapse(true);
        format.setCellSpacing(0);
        format.setCellPadding(3);

        QTextTable* table = FCursor.insertTable(int(rows.size()), int(first.size()), format);
        for (int row = 0; row < table->rows(); ++row)
            for (int column = 0; column < table->columns(); ++column)
                FillCell(table->cellAt(row, column), std::get<TTableRow>(rows[row])[column]);
        // The cursor still stands in the last cell. Tables are added only at the end of the
        // document, so its end is the empty block behind this one, where the next paragraph goes.
        FCursor.movePosition(QTextCursor::End);
        FBlockIsUnused = true;
    }

    void FillCell(QTextTableCell target, const CTableCell& cell)
    {
        FCursor = target.firstCursorPosition();
        FBlockIsUnused = true;
        for (const CParagraph& paragraph : cell.Paragraphs)
            AddParagraph(paragraph);
        if (cell.Background != clNone) {
            QTextCharFormat format = target.format();
            // Set on the cell's own format, so the colour fills the whole cell and not only the
            // ground behind its text.
            format.setBackground(ToQColor(cell.Background));
            target.setFormat(format);
        }
    }

    QTextDocument& FDocument;
    QTextCursor FCursor;
    /// A document, a cell and the place behind a table all come with an empty block.
    bool FBlockIsUnused = true;
};

} // namespace

QTextCharFormat ToCharFormat(const CTextStyle& style)
{
    QTextCharFormat format;
    if (!style.FontName.isEmpty())
        format.setFontFamilies({style.FontName});
    format.setFontPointSize(style.Size);
    format.setFontWeight(style.Styles.Contains(fsBold) ? QFont::Bold : QFont::Normal);
    format.setFontItalic(style.Styles.Contains(fsItalic));
    format.setFontUnderline(style.Styles.Contains(fsUnderline) || !style.Link.isEmpty());
    format.setFontStrikeOut(style.Styles.Contains(fsStrikeOut));
    if (style.Elevation != 0)
        format.setVerticalAlignment(style.Elevation > 0 ? QTextCharFormat::AlignSuperScript
                                                        : QTextCharFormat::AlignSubScript);
    if (style.Background != clNone)
        format.setBackground(ToQColor(style.Background));
    // A link is blue and underlined, but a colour of the style's own, set after this, replaces the
    // blue.
    if (!style.Link.isEmpty()) {
        format.setAnchor(true);
        format.setAnchorHref(style.Link);
        format.setForeground(ToQColor(clBlue));
    }
    if (style.Color != clNone)
        format.setForeground(ToQColor(style.Color));
    return format;
}

void LoadRtf(QByteArrayView rtf, QTextDocument& document)
{
    // The builder counts on an empty document, whose single block takes the first paragraph.
    document.clear();
    CDocumentBuilder(document).Build(ParseRtf(rtf));
}
