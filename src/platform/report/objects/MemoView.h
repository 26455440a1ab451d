#pragma once

#include "platform/report/objects/TextView.h"

enum TfrxHAlign { haLeft, haRight, haCenter, haBlock };

struct TfrxFont {
    QString Name = "Arial";
    double Size = 10;
    TFontStyles Style = {};
    TColor Color = clBlack;
};

/// A text in one font, each line of which is a paragraph.
class TfrxMemoView : public TfrxTextView {
public:
    static const TfrxClass& Class();
    const TfrxClass& GetClass() const override { return Class(); }

    void GetData(TfrxReport& report) override;
    void SetPageNumbers(int page, int total) override;
    TRichText BuildText() const override;

    QString Text;
    TfrxFont Font;
    TfrxHAlign HAlign = haLeft;
    /// The indent of each paragraph's first line, and the space below each paragraph.
    double ParagraphGap = 0, ParagraphSpacing = 0;
    bool AllowHTMLTags = false;
    /// The object becomes as wide as its longest line.
    bool AutoWidth = false;
};
