#pragma once

#include "imaging/graphic/kuvCustomGraphic.h"

/// A graphic of exactly one page. A format's constructor ends with `ClearInternal()`, which gives the empty page the
/// parameters that the format prefers.
class TkuvSingleImageGraphic : public TkuvCustomGraphic {
public:
    static const TGraphicClass Class;

    TkuvSingleImageGraphic() : FPage(std::make_unique<TkuvGraphicPage>(*this)) {}

    TkuvGraphicPage* GetPages(int index) const override { return index == 0 ? FPage.get() : nullptr; }
    const TkuvGraphicPage* GetActivePageC() const override { return FPage.get(); }
    void ForceAnyPageExist() override {}
    int GetPagesCount() const override { return 1; }
    void SetPagesCount(int count) override;
    int GetPageIndex() const override { return 0; }
    void SetPageIndex(int) override {}
    bool GetAutoChooseImage() const override { return false; }
    void SetAutoChooseImage(bool) override {}

protected:
    void ClearInternal() override { FPage->Clear(); }

private:
    std::unique_ptr<TkuvGraphicPage> FPage;
};
