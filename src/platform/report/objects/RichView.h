#pragma once

#include "platform/report/objects/TextView.h"

/// Formatted text, given as RTF in the attribute `Rtf` or by a field.
class TfrxRichView : public TfrxTextView {
public:
    static const TfrxClass& Class();
    const TfrxClass& GetClass() const override { return Class(); }

    void GetData(TfrxReport& report) override;
    void SetPageNumbers(int page, int total) override;
    TRichText BuildText() const override { return *FContent; }

private:
    void SetContent(TRichText content);

    std::shared_ptr<const TRichText> FContent = std::make_shared<TRichText>();
    bool FHasPageNumbers = false;
};
