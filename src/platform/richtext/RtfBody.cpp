/*
 * Text and pictures collect in the open paragraph, which on its end moves to the finished blocks
 * or, in a table, to the open cell; cells move on to a row and rows to the blocks. Each step
 * empties what it takes from, so the next paragraph, cell or row starts afresh.
 */
#include "platform/richtext/RtfBody.h"

namespace {

constexpr double DefaultCellWidth = 120, LeastCellWidth = 8;

} // namespace

void CRtfBody::AddPicture(const QImage& picture, QSizeF size, const CTextStyle& style)
{
    FParagraph.Runs.push_back({{}, style, picture, size});
}

void CRtfBody::EndParagraph(const CParagraphFormat& format, const CTextStyle& style, bool inTable)
{
    if (FParagraph.Runs.empty())
        FParagraph.Append({}, style);
    FParagraph.Format = format;
    if (inTable) {
        FCellParagraphs.push_back(std::exchange(FParagraph, {}));
        return;
    }
    // A paragraph outside the table shows that the table is over, so a row still open must go in
    // before it.
    EndRow();
    FBlocks.push_back(std::exchange(FParagraph, {}));
}

void CRtfBody::EndCell()
{
    FRow.push_back({.Width = DefaultCellWidth, .Paragraphs = std::exchange(FCellParagraphs, {})});
}

void CRtfBody::EndRow()
{
    if (!FCellParagraphs.empty())
        EndCell();
    // Definitions outlive the row, so later rows without their own reuse them. Cells beyond the
    // definitions keep the default width.
    for (size_t i = 0; i < std::min(FRow.size(), FDefinitions.size()); ++i)
        FRow[i] = {FDefinitions[i].Width, FDefinitions[i].Borders, FDefinitions[i].Background,
                   std::move(FRow[i].Paragraphs)};
    if (!FRow.empty())
        FBlocks.push_back(std::exchange(FRow, {}));
}

void CRtfBody::StartRowDefinition()
{
    FDefinitions.clear();
    NextCell = {};
    NextCellLeft = 0;
}

void CRtfBody::DefineCell(double right)
{
    // Right sides of 100 and then 250 give widths of 100 and 150.
    NextCell.Width = std::max(right - std::exchange(NextCellLeft, right), LeastCellWidth);
    NextBorder = {};
    FDefinitions.push_back(std::exchange(NextCell, {}));
}

TRichText CRtfBody::Finish(const CParagraphFormat& format)
{
    EndRow();
    if (!FParagraph.Runs.empty())
        EndParagraph(format, {}, false);
    return std::move(FBlocks);
}
