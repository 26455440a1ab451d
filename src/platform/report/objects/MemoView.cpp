/*
 * Settles a memo's text from a field or from its expressions and hands it to the base class as
 * formatted paragraphs to measure and draw. GetData comes first and leaves the final text except
 * for page numbers, which SetPageNumbers fills in afterwards. A new text must be followed by
 * TextChanged, while page numbers go into the flow already measured.
 */
#include "platform/report/objects/MemoView.h"

#include "platform/dataset/Field.h"
#include "platform/report/text/Markup.h"
#include "platform/report/text/TextFlow.h"

namespace {

const CEnumType HAlignType{"TfrxHAlign", {"haLeft", "haRight", "haCenter", "haBlock"}};
const CEnumType FontStyleType{"TFontStyle", {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"}};

} // namespace

const TfrxClass& TfrxMemoView::Class()
{
    static const TfrxClass info =
        ClassOf<TfrxMemoView>("TfrxMemoView", TfrxTextView::Class(),
                              {
                                  Published("Font.Name", &TfrxMemoView::Font, &TfrxFont::Name),
                                  Published("Font.Size", &TfrxMemoView::Font, &TfrxFont::Size),
                                  Published("Font.Style", &TfrxMemoView::Font, &TfrxFont::Style, &FontStyleType),
                                  AsColor(Published("Font.Color", &TfrxMemoView::Font, &TfrxFont::Color)),
                                  Published("HAlign", &TfrxMemoView::HAlign, &HAlignType),
                                  Published("ParagraphGap", &TfrxMemoView::ParagraphGap),
                                  Published("ParagraphSpacing", &TfrxMemoView::ParagraphSpacing),
                                  Published("AllowHTMLTags", &TfrxMemoView::AllowHTMLTags),
                                  Published("AutoWidth", &TfrxMemoView::AutoWidth),
                                  Published("Text", &TfrxMemoView::Text),
                              });
    return info;
}

void TfrxMemoView::GetData(TfrxReport& report)
{
    // A field's value is taken as it is: brackets in the data are not evaluated.
    if (IsDataField())
        Text = GetField(report).GetAsString();
    else if (AllowExpressions)
        Text = ExpandExpressions(Text, report);
    // Brackets that came out of an expression are not evaluated by a second call.
    AllowExpressions = false;
    TextChanged();

    if (AutoWidth) {
        // Must precede GetFlow, or the lines would be wrapped to the old width. A widest line of
        // 50.3 with a GapX of 2 makes the width 51 + 4 = 55.
        WordWrap = false;
        Width = std::ceil(GetFlow().GetWidestLine()) + 2 * GapX;
    }
}

void TfrxMemoView::SetPageNumbers(int page, int total)
{
    if (FillPageNumbers(Text, page, total))
        PageNumbersFilled(page, total);
}

TRichText TfrxMemoView::BuildText() const
{
    // Indexed by HAlign, so the order must follow TfrxHAlign.
    static constexpr Qt::AlignmentFlag Alignments[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter,
                                                       Qt::AlignJustify};
    // A negative ParagraphGap makes a hanging indent: -10 gives a left indent of 10 and a first
    // indent of -10.
    const CParagraphFormat format{.Align = Alignments[HAlign],
                                  .LeftIndent = std::max(-ParagraphGap, 0.0),
                                  .FirstIndent = ParagraphGap,
                                  .SpaceAfter = ParagraphSpacing};
    return SplitIntoParagraphs(Text, format, {Font.Name, Font.Size, Font.Style, Font.Color}, AllowHTMLTags);
}
