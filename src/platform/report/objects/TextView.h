#pragma once

#include "platform/report/model/View.h"
#include "platform/report/text/TextFlow.h"
#include "platform/richtext/RichText.h"

enum TfrxVAlign { vaTop, vaBottom, vaCenter };

/// What the memo and the rich text share: lines that are measured, cut between pages and drawn.
class TfrxTextView : public TfrxView {
public:
    static const TfrxClass& Class();

    /// The whole text, whatever part of it the object shows.
    virtual TRichText BuildText() const = 0;

    double CalcHeight() override;
    std::unique_ptr<TfrxView> SplitOff(double room, bool force) override;
    void Draw(TCanvas& canvas, double scaleX, double scaleY, double offsetX, double offsetY) override;

    /// Whether `[...]` is evaluated; otherwise the text is shown literally.
    bool AllowExpressions = true;
    bool WordWrap = true;
    TfrxVAlign VAlign = vaTop;
    double GapX = 2, GapY = 1;
    /// Added to the font's own.
    double LineSpacing = 0;

protected:
    const CTextFlow& GetFlow();
    void TextChanged()
    {
        FFlow.reset();
        FNumbers.reset();
    }
    /// After the page numbers have been filled into the text: a text already measured keeps its lines as they were
    /// measured and cut between pages.
    void PageNumbersFilled(int page, int total);

private:
    std::shared_ptr<const CTextFlow> FFlow;
    /// The page numbers in the part of the flow that this object shows.
    std::shared_ptr<const CTextFlow::CFilledPassages> FNumbers;
    /// The part of the flow that this piece of a split object shows; an end of 0 is the flow's.
    double FTextFrom = 0, FTextTo = 0;
};
