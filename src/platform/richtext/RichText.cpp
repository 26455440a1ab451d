/*
 * Builds paragraphs run by run and hands out pointers to the paragraphs in a text, so that callers
 * can edit them in place.
 */
#include "platform/richtext/RichText.h"

void CParagraph::Append(const QString& text, const CTextStyle& style)
{
    // A picture's run is never continued: text after it starts a run of its own, even in the same
    // style.
    if (!Runs.empty() && Runs.back().Picture.isNull() && Runs.back().Style == style)
        Runs.back().Text += text;
    else
        Runs.push_back({text, style});
}

QString CParagraph::GetText() const
{
    QString text;
    for (const CTextRun& run : Runs)
        text += run.Text;
    return text;
}

std::vector<CParagraph*> ParagraphsOf(TRichText& text)
{
    // The pointers lead into the text's own vectors, so adding or removing blocks, cells or
    // paragraphs invalidates them.
    std::vector<CParagraph*> paragraphs;
    for (TTextBlock& block : text) {
        if (auto* paragraph = std::get_if<CParagraph>(&block)) {
            paragraphs.push_back(paragraph);
            continue;
        }
        for (CTableCell& cell : std::get<TTableRow>(block))
            for (CParagraph& paragraph : cell.Paragraphs)
                paragraphs.push_back(&paragraph);
    }
    return paragraphs;
}
