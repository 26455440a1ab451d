#pragma once

#include "imaging/graphic/kuvCustomGraphic.h"
#include "imaging/graphic/kuvResampling.h"

/// Which reduced pages a pyramid gets.
struct CPyramidOptions {
    int FirstPage = 0; ///< the full picture; all other pages are removed
    int Levels = -1;   ///< negative: as long as a level has `MinimumPixels`
    double Scale = 0.5;
    uint32_t MinimumPixels = 0;
    CResampleOptions Resampling = {};
};

/// A graphic with a list of pages, at first empty.
class TkuvMultiImageGraphic : public TkuvCustomGraphic {
public:
    static const TGraphicClass Class;

    TkuvMultiImageGraphic();

    /// Raises for an index outside the list.
    TkuvGraphicPage* GetPages(int index) const override;
    const TkuvGraphicPage* GetActivePageC() const override;
    void ForceAnyPageExist() override;
    int GetPagesCount() const override { return int(FPages.size()); }
    void SetPagesCount(int count) override;
    int GetPageIndex() const override { return FPageIndex; }
    /// An index outside the list leaves no page active.
    void SetPageIndex(int index) override;
    bool GetAutoChooseImage() const override { return FAutoChooseImage; }
    void SetAutoChooseImage(bool value) override { FAutoChooseImage = value; }

    /// The new page takes the parameters, but not the pixels, of page `paramsFrom` if there is one. The first page of a
    /// graphic becomes active.
    virtual void InsertPage(int index, int paramsFrom = -1);
    /// Returns the new page's index.
    virtual int AddPage(int paramsFrom = -1);
    /// In place of the active page the one before it becomes active.
    virtual void RemovePage(int index);
    /// Leaves one page and appends ever smaller copies of it.
    virtual void CreatePyramid(const CPyramidOptions& options);

    void AssignGraphic(TkuvCustomGraphic& graphic) override;

protected:
    void ClearInternal() override;
    /// An empty page, for a format that has a page class of its own.
    virtual std::unique_ptr<TkuvGraphicPage> CreatePage() { return std::make_unique<TkuvGraphicPage>(*this); }

private:
    void InsertPageInternal(int index);
    void AddPyramidLevels(const CPyramidOptions& options);

    std::vector<std::unique_ptr<TkuvGraphicPage>> FPages;
    int FPageIndex = -1;
    bool FAutoChooseImage;
};
