/*
 * Measures a text into a flow of lines, then cuts and draws it by offsets within that flow. The
 * pieces of a split object differ in their range, from FTextFrom to FTextTo, and not in their
 * text. GetFlow measures again when the width, the wrapping or the line spacing has changed; a
 * changed text must be reported through TextChanged.
 */
#include "platform/report/objects/TextView.h"

#include "platform/report/text/TextFlow.h"

namespace {

const CEnumType VAlignType{"TfrxVAlign", {"vaTop", "vaBottom", "vaCenter"}};

/// A line may stick out of its object by this much and still be shown.
constexpr double Overhang = 3;

} // namespace

const TfrxClass& TfrxTextView::Class()
{
    static const TfrxClass info{"TfrxTextView",
                                &TfrxView::Class(),
                                {
                                    Published("AllowExpressions", &TfrxTextView::AllowExpressions),
                                    Published("WordWrap", &TfrxTextView::WordWrap),
                                    Published("VAlign", &TfrxTextView::VAlign, &VAlignType),
                                    Published("GapX", &TfrxTextView::GapX),
                                    Published("GapY", &TfrxTextView::GapY),
                                    Published("LineSpacing", &TfrxTextView::LineSpacing),
                                    Published("TextFrom", &TfrxTextView::FTextFrom),
                                    Published("TextTo", &TfrxTextView::FTextTo),
                                }};
    return info;
}

const CTextFlow& TfrxTextView::GetFlow()
{
    const CTextFlow::COptions options{Width - 2 * GapX, WordWrap, LineSpacing};
    if (!FFlow || FFlow->GetOptions() != options) {
        FFlow = std::make_shared<CTextFlow>(BuildText(), options);
        // The filled numbers belong to the lines of the flow just replaced.
        FNumbers.reset();
    }
    return *FFlow;
}

void TfrxTextView::PageNumbersFilled(int page, int total)
{
    // Without a flow there is nothing to do: the next one is built from the text that already
    // holds the numbers.
    if (FFlow)
        FNumbers = FFlow->FillPageNumbers(page, total, FTextFrom, FTextTo);
}

double TfrxTextView::CalcHeight()
{
    // Counts from this piece's start to the end of the flow. A flow of 100, a start of 40 and a
    // GapY of 1 give 62; with nothing left, the gaps do not count either.
    const double rest = GetFlow().GetHeight() - FTextFrom;
    return rest > 0 ? rest + 2 * std::max(GapY, 0.0) : 0;
}

std::unique_ptr<TfrxView> TfrxTextView::SplitOff(double room, bool force)
{
    if (StretchMode == smDontStretch && !force)
        return nullptr;
    const double cut = GetFlow().FindCut(FTextFrom, room - 2 * GapY, force);
    // No cut beyond the start means that no line fits, unless there was nothing left to show.
    if (cut <= FTextFrom && CalcHeight() > 0)
        return nullptr;
    // Set before cloning, so that both pieces start at the top.
    VAlign = vaTop;
    auto head = CloneOf(*this);
    // The head ends where this object goes on: a cut at 60 in a flow of 100 leaves 0 to 60 to the
    // head and 60 to 100 here.
    head->FTextTo = FTextFrom = cut;
    return head;
}

void TfrxTextView::Draw(TCanvas& canvas, double scaleX, double scaleY, double offsetX, double offsetY)
{
    BeginDraw(canvas, scaleX, scaleY, offsetX, offsetY);
    DrawBackground();
    const CTextFlow& flow = GetFlow();
    const double room = Height - 2 * GapY;
    const double to = FTextTo > 0 ? FTextTo : flow.FindCut(FTextFrom, room + Overhang, true);
    // A room of 50 with 30 of text leaves 20: centred text moves down by 10, bottom text by 20.
    // Text that is too tall starts at the top.
    const double spare = std::max(room - (to - FTextFrom), 0.0);
    PaintInUnits([&](QPainter& painter) {
        if (flow.GetWidestLine() > Width)
            painter.setClipRect(QRectF(0, 0, Width, Height + Overhang),
                                painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
        painter.translate(GapX, GapY + (VAlign == vaTop ? 0 : VAlign == vaCenter ? spare / 2 : spare));
        flow.Draw(painter, FTextFrom, to, FNumbers.get());
    });
    DrawFrame();
}
