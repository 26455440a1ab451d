/*
 * Keeps an owned list of pages with the index of the active one, and builds pyramids of reduced
 * pages. InsertPage and RemovePage carry out the changes that adding, assigning and resizing the
 * list need, and both finish with UpdateActiveImage. CreatePyramid first cuts the list down to one
 * page; AddPyramidLevels then appends each level, makes it active and fills it from page 0 with
 * ResamplePage.
 */
#include "imaging/graphic/kuvMultiImageGraphic.h"

#include "Common/localization/Localization.h"
#include "imaging/core/kuvErrors.h"
#include "imaging/core/kuvSettings.h"
#include "platform/runtime/Format.h"

#include <cmath>

namespace {

void CheckPageIndex(int index, int end)
{
    if (index < 0 || index >= end)
        throw EkuvInvalidGrOper(Format(Localize("Incorrect image index %d."), index), false);
}

uint32_t RoundUp(uint32_t value, uint32_t step)
{
    return (value + step - 1) / step * step;
}

/// Tiles and strips no larger than the level needs.
TkuvImageInfo DescribeLevel(TkuvImageInfo info, uint32_t width, uint32_t height)
{
    info.Width = width;
    info.Height = height;
    if (info.IsTiled()) {
        // A level narrower than a tile gets a tile cut to the next multiple of 16: with 256-pixel
        // tiles, width 100 gives (100 + 15) / 16 * 16 = 112, while width 300 keeps 256.
        info.StripWidth = width < info.StripWidth ? RoundUp(width, 16) : info.StripWidth;
        info.StripHeight = height < info.StripHeight ? RoundUp(height, 16) : info.StripHeight;
    } else {
        info.StripWidth = width;
        info.StripHeight = std::min(info.StripHeight, RoundUp(height, 4));
    }
    return info;
}

} // namespace

const TGraphicClass TkuvMultiImageGraphic::Class{"TkuvMultiImageGraphic", &TkuvCustomGraphic::Class};

TkuvMultiImageGraphic::TkuvMultiImageGraphic() : FAutoChooseImage(TkuvImageDefaults.AutoChooseImage)
{
    FTransparent = TkuvImageDefaults.Transparent;
}

void TkuvMultiImageGraphic::ClearInternal()
{
    FPageIndex = -1;
    FPages.clear();
}

TkuvGraphicPage* TkuvMultiImageGraphic::GetPages(int index) const
{
    CheckListIndex(index, GetPagesCount());
    return FPages[index].get();
}

const TkuvGraphicPage* TkuvMultiImageGraphic::GetActivePageC() const
{
    return FPageIndex >= 0 && FPageIndex < GetPagesCount() ? FPages[FPageIndex].get() : nullptr;
}

void TkuvMultiImageGraphic::SetPageIndex(int index)
{
    if (index == FPageIndex)
        return;
    // With three pages and page 1 active, index 7 stores -1 and leaves `old` at 1. The new index
    // is in place before either page is adjusted.
    const int old = std::exchange(FPageIndex, index >= 0 && index < GetPagesCount() ? index : -1);
    AutoAdjustImageLocation(old);
    AutoAdjustImageLocation(FPageIndex);
    UpdateActiveImage();
}

void TkuvMultiImageGraphic::ForceAnyPageExist()
{
    if (FPages.empty())
        AddPage();
}

void TkuvMultiImageGraphic::InsertPageInternal(int index)
{
    FPages.insert(FPages.begin() + index, CreatePage());
}

void TkuvMultiImageGraphic::InsertPage(int index, int paramsFrom)
{
    CheckPageIndex(index, GetPagesCount() + 1);
    // Looked up before the insertion, which may shift `paramsFrom` to another page. The pointer
    // stays valid, as the list moves the owning pointers and not the pages themselves.
    TkuvGraphicPage* model = paramsFrom >= 0 && paramsFrom < GetPagesCount() ? GetPages(paramsFrom) : nullptr;
    InsertPageInternal(index);
    TkuvGraphicPage& page = *FPages[index];
    page.AdjustImage();
    if (model)
        page.AssignPageParams(model, false);
    page.GetImage().Modified = true;
    if (FPages.size() == 1)
        SetPageIndex(0);
    UpdateActiveImage();
}

int TkuvMultiImageGraphic::AddPage(int paramsFrom)
{
    const int index = GetPagesCount();
    InsertPage(index, paramsFrom);
    return index;
}

void TkuvMultiImageGraphic::RemovePage(int index)
{
    CheckPageIndex(index, GetPagesCount());
    FPages.erase(FPages.begin() + index);
    // Removing page 1 while page 2 is active gives 1, still the same page. Removing page 0 while
    // it is active gives -1, so no page is active even if others remain.
    if (FPageIndex >= index)
        --FPageIndex;
    UpdateActiveImage();
}

void TkuvMultiImageGraphic::SetPagesCount(int count)
{
    CheckPageIndex(count, INT32_MAX);
    while (GetPagesCount() > count)
        RemovePage(GetPagesCount() - 1);
    while (GetPagesCount() < count)
        AddPage();
}

void TkuvMultiImageGraphic::AssignGraphic(TkuvCustomGraphic& graphic)
{
    if (&graphic == this || !dynamic_cast<TkuvMultiImageGraphic*>(&graphic))
        return TkuvCustomGraphic::AssignGraphic(graphic);
    ClearInternal();
    PaletteModified = false;
    for (int i = 0; i < graphic.GetPagesCount(); ++i) {
        TkuvGraphicPage& page = *GetPages(AddPage());
        page.Assign(graphic.GetPages(i), TkuvGraphicPage::laaAsSource);
        PaletteModified = PaletteModified || page.GetImage().CountPaletteColors() > 0;
    }
    CopyAttributesFrom(graphic);
    // Comes last, because an index is accepted only once its page exists. It also undoes the
    // activation of page 0 by the first AddPage if the source has no active page.
    SetPageIndex(graphic.GetPageIndex());
}

void TkuvMultiImageGraphic::CreatePyramid(const CPyramidOptions& options)
{
    const double alpha_coef = options.Resampling.AlphaCoef;
    kuvRequire(alpha_coef >= 0 && alpha_coef <= 1, "CreatePyramid: alpha_coef must be between 0 and 1");
    CheckPageIndex(options.FirstPage, GetPagesCount());

    SetPageIndex(-1);
    Progress(psStarting, 0, Localize("BuildPyramid"));
    SetPagesCount(options.FirstPage + 1);
    // With FirstPage 2 of five pages, the list is cut to three and then loses two from the front,
    // which leaves the full picture at index 0.
    while (GetPagesCount() > 1)
        RemovePage(0);
    SetPageIndex(0);
    if (options.Scale > 0 && options.Scale < 1 &&
        (options.Levels > 0 || (options.Levels < 0 && options.MinimumPixels > 0))) {
        AddPyramidLevels(options);
        SetPageIndex(0);
    }
    Progress(psEnding, 100, Localize("BuildPyramid"));
}

/// Every level is resampled from the full picture, so that errors do not add up.
void TkuvMultiImageGraphic::AddPyramidLevels(const CPyramidOptions& options)
{
    if (GetActiveImage()->IsPacked())
        GetActivePage()->SetImageLocation(tilUnpacked, true);
    const int quality = GetCompressionQuality(), fullWidth = GetWidth(), fullHeight = GetHeight();
    const bool endless = options.Levels < 0;
    // Without a known number of levels, each takes half of what remains: 0, 0.5, 0.75. Four fixed
    // levels take a quarter each.
    const auto progressAt = [&](int level) {
        return endless ? 1 - std::ldexp(1.0, -level) : double(level) / options.Levels;
    };

    double factor = 1;
    for (int level = 0; endless || level < options.Levels; ++level) {
        factor *= options.Scale;
        // Rounded from the full size, not from the previous level: at scale 0.5 a width of 1001
        // gives 501 and then 250, where halving 501 would give 251.
        const uint32_t width = fullWidth * factor + 0.5, height = fullHeight * factor + 0.5;
        // A fixed number of levels also ends early once a side rounds to 0: a height of 1 stays 1
        // at factor 0.5 but becomes 0 at 0.25.
        if (width == 0 || height == 0 || (endless && uint64_t(width) * height < options.MinimumPixels))
            break;
        SetPageIndex(AddPage());
        SetCompressionQuality(quality);
        const TkuvGraphicProgress progress(*this, progressAt(level), progressAt(level + 1));
        progress.Progress(0, Localize("BuildPyramid"));
        ResamplePage(*this, 0, *GetActiveImage(), DescribeLevel(GetPages(0)->GetImage().GetImageInfo(), width, height),
                     options.Resampling, progress);
    }
}
