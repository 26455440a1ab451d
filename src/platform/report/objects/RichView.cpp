/*
 * Keeps formatted text parsed from RTF, evaluates the expressions in it and writes it back as RTF.
 * The content may be shared between objects and is never changed in place: each change is made on
 * a copy that then replaces it. GetData must run before SetPageNumbers, as it finds out whether
 * there are numbers to fill.
 */
#include "platform/report/objects/RichView.h"

#include "platform/dataset/Field.h"
#include "platform/report/text/Markup.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"

namespace {

bool FillPageNumbers(TRichText& text, int page, int total)
{
    bool filled = false;
    // The result is gathered without short-circuiting, so a filled run does not keep later ones
    // from being filled.
    for (CParagraph* paragraph : ParagraphsOf(text))
        for (CTextRun& run : paragraph->Runs)
            filled |= ::FillPageNumbers(run.Text, page, total);
    return filled;
}

} // namespace

const TfrxClass& TfrxRichView::Class()
{
    const auto getRtf = [](const TfrxComponent& view) -> Variant {
        CRtfWriter writer;
        writer.Write(*static_cast<const TfrxRichView&>(view).FContent);
        return QString::fromLatin1(writer.Finish());
    };
    const auto setRtf = [](TfrxComponent& view, const Variant& rtf) {
        static_cast<TfrxRichView&>(view).SetContent(ParseRtf(VarToStr(rtf).toUtf8()));
    };
    static const TfrxClass info =
        ClassOf<TfrxRichView>("TfrxRichView", TfrxTextView::Class(), {{"Rtf", CProperty::Text, getRtf, setRtf}});
    return info;
}

void TfrxRichView::SetContent(TRichText content)
{
    FContent = std::make_shared<TRichText>(std::move(content));
    TextChanged();
}

void TfrxRichView::GetData(TfrxReport& report)
{
    if (IsDataField()) {
        SetContent(ParseRtf(GetField(report).GetAsBytes()));
    } else if (AllowExpressions) {
        TRichText content = *FContent;
        for (CParagraph* paragraph : ParagraphsOf(content))
            ExpandExpressions(*paragraph, report);
        // Stores a copy, because the trial fill below spoils the local text; the stored one must
        // keep its placeholders for SetPageNumbers.
        SetContent(content);
        // Asked once here, so that the many pieces of a long text need not each search all of it.
        FHasPageNumbers = FillPageNumbers(content, 0, 0);
    }
    AllowExpressions = false;
}

void TfrxRichView::SetPageNumbers(int page, int total)
{
    // Clearing the flag makes any later call return at once.
    if (!std::exchange(FHasPageNumbers, false))
        return;
    TRichText content = *FContent;
    FillPageNumbers(content, page, total);
    // Not through SetContent, which would drop the flow whose lines are to be kept.
    FContent = std::make_shared<TRichText>(std::move(content));
    PageNumbersFilled(page, total);
}
