#pragma once

#include "platform/richtext/RichText.h"

/// Gathers runs into paragraphs, cells and rows in the order in which RTF tells of them: a row's cells may be
/// defined before its text or after it.
class CRtfBody {
public:
    void AddText(const QString& text, const CTextStyle& style) { FParagraph.Append(text, style); }
    void AddPicture(const QImage& picture, QSizeF size, const CTextStyle& style);
    void EndParagraph(const CParagraphFormat& format, const CTextStyle& style, bool inTable);
    void EndCell();
    void EndRow();

    void StartRowDefinition();
    /// Takes over `NextCell` for the cell that reaches to `right`.
    void DefineCell(double right);

    /// Whatever is still open is closed.
    TRichText Finish(const CParagraphFormat& format);

    CTableCell NextCell;
    /// The side of `NextCell` whose border is being described.
    Qt::Edges NextBorder;
    double NextCellLeft = 0;

private:
    TRichText FBlocks;
    CParagraph FParagraph;
    std::vector<CParagraph> FCellParagraphs;
    TTableRow FRow, FDefinitions;
};
