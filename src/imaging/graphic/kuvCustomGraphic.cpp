/*
 * Manages the state that the file formats share: the active page, where its pixels are held, and
 * the canvas that draws into it. Pages come from virtual methods, so the code asks for the active
 * one afresh instead of keeping a pointer. Writers go through OwnUnpackedImage, which refuses
 * packed or tiled pixels, gives the page its own storage and repoints the canvas. Whatever may
 * replace a page's bitmap has to be followed by UpdateActiveImage, or the canvas would keep
 * drawing on the old one.
 */
#include "imaging/graphic/kuvCustomGraphic.h"

#include "imaging/core/kuvErrors.h"
#include "imaging/core/kuvSettings.h"
#include "platform/graphics/Canvas.h"

const TGraphicClass TkuvCustomGraphic::Class{"TkuvCustomGraphic", &TkuvGraphic::Class};

TkuvCustomGraphic::TkuvCustomGraphic()
    : PagefileDirectory(TkuvImageDefaults.PagefileDirectory), FGrayColors{TkuvImageDefaults.GrayscaleOverrideBlack,
                                                                          TkuvImageDefaults.GrayscaleOverrideWhite},
      FTransparentColorIndex(TkuvImageDefaults.TransparentColorIndex), FBindToFile(TkuvImageDefaults.BindToFile),
      FAllImagesLocation(TkuvImageDefaults.AllImagesLocation)
{
}

TkuvCustomGraphic::~TkuvCustomGraphic() = default;

TkuvSharedImage* TkuvCustomGraphic::GetActiveImage() const
{
    const TkuvGraphicPage* page = GetActivePageC();
    return page ? &page->GetImage() : nullptr;
}

TkuvGraphicPage& TkuvCustomGraphic::RequireActivePage()
{
    TkuvGraphicPage* page = GetActivePage();
    kuvRequire(page != nullptr, "tifeNoImageSelected");
    return *page;
}

TkuvGraphicPage& TkuvCustomGraphic::ForceActivePage()
{
    ForceAnyPageExist();
    return RequireActivePage();
}

bool TkuvCustomGraphic::GetEmpty() const
{
    const TkuvSharedImage* image = GetActiveImage();
    // No page, an invalid image and an image without pixels all count as empty.
    return !image || !image->IsValid() || image->IsEmpty();
}

bool TkuvCustomGraphic::IsAllValid() const
{
    // A graphic without pages passes as valid, since no page fails the test.
    for (int i = 0; i < GetPagesCount(); ++i)
        if (!GetPages(i)->GetImage().IsValid())
            return false;
    return true;
}

int64_t TkuvCustomGraphic::GetAllocatedMemorySize() const
{
    int64_t size = 0;
    for (int i = 0; i < GetPagesCount(); ++i)
        size += GetPages(i)->GetAllocatedMemorySize();
    return size;
}

TkuvImageLocation TkuvCustomGraphic::GetImageLocation() const
{
    return GetActiveImage() ? GetActiveImage()->GetImageLocation() : tilUnpacked;
}

void TkuvCustomGraphic::SetImageLocation(TkuvImageLocation location)
{
    ForceActivePage().SetImageLocation(location, false);
    UpdateActiveImage();
}

void TkuvCustomGraphic::SetAllImagesLocation(TkuvAllImagesLocation policy)
{
    // The exchange stores the new policy before the pages are adjusted, because the adjustment
    // reads the field. Setting the present value again moves nothing.
    if (std::exchange(FAllImagesLocation, policy) != policy)
        AutoAdjustAllLocations();
}

void TkuvCustomGraphic::SetBindToFile(bool value)
{
    if (std::exchange(FBindToFile, value) != value)
        AutoAdjustAllLocations();
}

void TkuvCustomGraphic::AutoAdjustAllLocations()
{
    for (int i = 0; i < GetPagesCount(); ++i)
        AutoAdjustImageLocation(i);
}

void TkuvCustomGraphic::AutoAdjustImageLocation(int index)
{
    // The custom policy leaves each page where the caller put it.
    if (index < 0 || index >= GetPagesCount() || FAllImagesLocation == tialCustom)
        return;
    TkuvGraphicPage& page = *GetPages(index);
    const TkuvSharedImage& image = page.GetImage();
    if (!image.IsValid())
        return;
    // Modified pixels exist only in the unpacked form, so the policy is not consulted for them.
    // Otherwise it also weighs whether this page is the active one and whether the graphic is
    // bound to a named file.
    const TkuvImageLocation target = image.Modified || image.IsEmpty()
                                         ? tilUnpacked
                                         : kuvLocationByPolicy(FAllImagesLocation, image.GetImageLocation(),
                                                               index == GetPageIndex(), IsBindedToFile());
    // Unpacking a tiled image needs one bitmap for the whole area. If the trial allocation for it
    // fails, the page stays tiled.
    const bool needsItsTiles =
        target == tilUnpacked && image.GetTiledBitmap() &&
        !kuvTestGraphicMemoryAllocation(image.GetWidth(), image.GetHeight(), image.GetPixelFormat());
    if (!needsItsTiles)
        page.SetImageLocation(target, false);
    if (index == GetPageIndex())
        UpdateActiveImage();
}

bool TkuvCustomGraphic::GetImageModified() const
{
    return GetActiveImage() && GetActiveImage()->Modified;
}

void TkuvCustomGraphic::SetCompression(TkuvTIFFCompression compression)
{
    // Setting the present value passes, so copying settings between graphics of equal compression
    // does not raise.
    kuvRequire(compression == GetCompression(), "tifeCantChangeCompression");
}

void TkuvCustomGraphic::SetCompressionQuality(int quality)
{
    kuvRequire(quality == GetCompressionQuality(), "tifeCantChangeCompressionQuality");
}

TCanvas& TkuvCustomGraphic::GetCanvas()
{
    if (!FCanvas) {
        FCanvas = std::make_unique<TCanvas>();
        // The handlers capture this object's address, so they rely on the graphic staying in place
        // while the canvas lives.
        FCanvas->OnChanging = [this] { CanvChanging(); };
        FCanvas->OnChange = [this] { CanvChanged(); };
    }
    // Done on each call, as the active page or its bitmap may have changed since the last one.
    UpdateActiveImage();
    return *FCanvas;
}

void TkuvCustomGraphic::UpdateActiveImage()
{
    if (FCanvas)
        FCanvas->SelectBitmap(GetActiveImage() ? GetActiveImage()->GetDib() : nullptr);
}

void TkuvCustomGraphic::CanvChanging()
{
    // Raises when there is no page; the next step would otherwise dereference null.
    RequireActivePage();
    // Already now, because a drawing through the canvas's handle never reports its end.
    OwnUnpackedImage()->Modified = true;
}

void TkuvCustomGraphic::CanvChanged()
{
    if (TkuvSharedImage* image = GetActiveImage())
        image->Modified = true;
    Changed();
}

/// The active image, for a caller who may write into its bitmap; null without one.
TkuvSharedImage* TkuvCustomGraphic::OwnUnpackedImage()
{
    TkuvGraphicPage* page = GetActivePage();
    if (!page)
        return nullptr;
    kuvRequire(GetImageLocation() == tilUnpacked, "tifeCantChangePacked");
    // Unique may give the page another storage, so the canvas is repointed after it and the image
    // is fetched last.
    page->Unique();
    UpdateActiveImage();
    return &page->GetImage();
}

TBitmapHandle TkuvCustomGraphic::GetHandle()
{
    // With automatic choice a later drawing may activate another page, and the handle would then
    // belong to the wrong one.
    kuvRequire(!GetAutoChooseImage(), "tifeCantGetScanLineWhenAutoChs");
    const TkuvSharedImage* image = OwnUnpackedImage();
    return image ? image->GetHandle() : nullptr;
}

uint8_t* TkuvCustomGraphic::GetScanLine(int row)
{
    // GetHandle comes first for its effects: it checks the location and separates shared storage.
    // The row is then taken from the page's own bitmap, so writing to it leaves other holders of
    // the former storage alone.
    return GetHandle() ? GetActiveImage()->GetScanLine(row) : nullptr;
}
