/*
 * Carries pictures between the graphic and other holders: graphics of its own kind, platform
 * bitmaps, icons, metafiles, packed DIBs and the clipboard. A foreign picture is taken in three
 * steps: ResetForForeignPicture leaves one empty page, the page is filled, and ForeignPictureTaken
 * records whether it has a palette and updates the active image. The two Assign overloads pick the
 * route and call PageChanged at the end; the helpers leave that call to whoever uses them. In the
 * other direction the active image is drawn into a new bitmap.
 */
#include "imaging/graphic/kuvCustomGraphic.h"

#include "imaging/core/kuvErrors.h"
#include "imaging/core/kuvSettings.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Clipboard.h"
#include "platform/graphics/DibFormat.h"
#include "platform/graphics/Icon.h"
#include "platform/graphics/Metafile.h"
#include "platform/runtime/ScopeExit.h"

void TkuvCustomGraphic::Assign(TGraphic* source)
{
    if (source == this)
        return;
    if (!source)
        ClearInternal();
    else if (auto* graphic = dynamic_cast<TkuvCustomGraphic*>(source))
        AssignGraphic(*graphic);
    else if (auto* bitmap = dynamic_cast<TBitmap*>(source))
        AssignBitmap(*bitmap);
    else if (auto* icon = dynamic_cast<TIcon*>(source))
        AssignIcon(*icon);
    else if (auto* metafile = dynamic_cast<TMetafile*>(source))
        AssignMetafile(*metafile);
    else
        return TkuvGraphic::Assign(source);
    // The fallback to the base class and the self-assignment return earlier, so neither gets here.
    PageChanged();
}

void TkuvCustomGraphic::Assign(const TClipboard& clipboard)
{
    AssignClipboard(clipboard);
    PageChanged();
}

void TkuvCustomGraphic::AssignGraphic(TkuvCustomGraphic& graphic)
{
    // Clearing first would destroy the very page that is to be copied.
    if (&graphic == this)
        return;
    ClearInternal();
    // One page comes across, the source's active one. The attributes follow after it because
    // CopyAttributesFrom inspects the pages that this graphic holds by then.
    ForceActivePage().Assign(graphic.GetActivePage(), TkuvGraphicPage::laaAsSource);
    CopyAttributesFrom(graphic);
}

void TkuvCustomGraphic::CopyAttributesFrom(const TkuvCustomGraphic& source)
{
    // The source's file name is taken over only if each page here has file strips recorded. One
    // page without them is enough to leave the name empty.
    bool allInFile = true;
    for (int i = 0; i < GetPagesCount(); ++i)
        allInFile = allInFile && GetPages(i)->GetImage().FileStripsInfo.GetCount() > 0;
    FImageFileName = allInFile ? source.FImageFileName : QString();
    FAllImagesLocation = source.FAllImagesLocation;
    FBindToFile = source.FBindToFile;
    FTransparent = source.FTransparent;
    FTransparentColorIndex = source.FTransparentColorIndex;
    FGrayColors = source.FGrayColors;
    StretchMode = source.StretchMode;
    DrawWithAlphaTransparency = source.DrawWithAlphaTransparency;
    Password = source.Password;
    SetAutoChooseImage(source.GetAutoChooseImage());
    UpdateActiveImage();
}

/// Leaves one empty page, and nothing of the file or of the colours that the last picture was shown in.
TkuvGraphicPage& TkuvCustomGraphic::ResetForForeignPicture()
{
    ClearInternal();
    Password = TkuvImageDefaults.Password;
    FGrayColors = {TkuvImageDefaults.GrayscaleOverrideBlack, TkuvImageDefaults.GrayscaleOverrideWhite};
    FTransparentColorIndex = -1;
    FImageFileName.clear();
    FBindToFile = false;
    TkuvGraphicPage& page = ForceActivePage();
    UpdateActiveImage();
    return page;
}

void TkuvCustomGraphic::ForeignPictureTaken()
{
    // Read from the page's image, so the pixels and palette must be in place before this call.
    PaletteModified = GetActiveImage()->CountPaletteColors() > 0;
    UpdateActiveImage();
}

void TkuvCustomGraphic::AssignOpaquePixels(const CDib& pixels)
{
    ResetForForeignPicture().AssignPixels(pixels, false);
    // Bare pixels bring no transparency setting along, so one left from the previous picture must
    // not apply to them.
    FTransparent = false;
    ForeignPictureTaken();
}

void TkuvCustomGraphic::AssignBitmap(TBitmap& bitmap)
{
    // The reset precedes the test for emptiness, so an empty bitmap replaces the old picture with
    // an empty page.
    TkuvGraphicPage& page = ResetForForeignPicture();
    if (bitmap.GetEmpty())
        return;
    page.AssignBitmap(bitmap);
    // The index is looked up in the palette that the page has just received, hence after
    // page.AssignBitmap.
    FTransparentColorIndex = page.GetImage().GetPalIndexByColor(bitmap.GetTransparentColor());
    FTransparent = bitmap.GetTransparent();
    ForeignPictureTaken();
}

// The bitmap is cloned only when a palette comes with it, as SetPalette would otherwise act on the
// caller's object. Without a palette the handle is passed on as it is, null included.
void TkuvCustomGraphic::AssignBitmapHandle(const TBitmapHandle& dib, const TPaletteHandle& palette)
{
    TBitmap bitmap;
    // The palette must not end up in the caller's bitmap.
    bitmap.SetHandle(dib && palette ? dib->Clone() : dib);
    if (palette)
        bitmap.SetPalette(palette);
    AssignBitmap(bitmap);
}

void TkuvCustomGraphic::AssignIcon(TIcon& icon)
{
    TkuvGraphicPage& page = ResetForForeignPicture();
    if (icon.GetEmpty())
        return;
    page.AssignIcon(icon);
    // This can switch transparency on but not off: a value that is already true stays, and a
    // palette image or an alpha channel makes it true.
    FTransparent = FTransparent || page.GetImage().GetImageInfo().NeedPalette() || GetHasAlphaChannel();
    ForeignPictureTaken();
}

void TkuvCustomGraphic::AssignMetafile(TMetafile& metafile)
{
    TBitmap bitmap;
    // The metafile is drawn once at its own size; from then on the graphic holds pixels and no
    // drawing records.
    bitmap.SetSize(metafile.GetWidth(), metafile.GetHeight());
    bitmap.GetCanvas().Draw(0, 0, metafile);
    if (bitmap.GetEmpty()) {
        ResetForForeignPicture();
        FTransparent = false;
    } else {
        AssignOpaquePixels(*bitmap.GetHandle());
    }
}

void TkuvCustomGraphic::AssignDIB(QByteArrayView packedDib)
{
    // Decoding is complete before AssignOpaquePixels resets the graphic, so an exception from the
    // decoder leaves the old picture in place. The decoded object is a temporary that lives until
    // the call returns.
    AssignOpaquePixels(*DecodePackedDib(packedDib).Dib);
}

void TkuvCustomGraphic::AssignClipboard(const TClipboard& clipboard)
{
    // The order is a preference: with both formats present the DIB is taken and the bitmap is not
    // looked at.
    for (const uint16_t format : {CF_DIB, CF_BITMAP})
        if (clipboard.HasFormat(format))
            return LoadFromClipboardFormat(clipboard.GetData(format));
    // With neither format on the clipboard the graphic is cleared, as for a null source.
    Assign(nullptr);
}

void TkuvCustomGraphic::LoadFromClipboardFormat(const CClipboardData& data)
{
    // The checks in this method come before anything is changed, so refused data leaves the
    // graphic as it was.
    kuvRequire(data.HasData(), "tifeClipDataMissing");
    if (data.Format == CF_DIB) {
        kuvRequire(!data.PackedDib.isEmpty(), "tifeClipDIBMissing");
        return AssignDIB(data.PackedDib);
    }
    kuvRequire(data.Format == CF_BITMAP, "tifeClipUnsupported");
    kuvRequire(data.Bitmap != nullptr, "tifeClipDataMissing");
    AssignBitmapHandle(data.Bitmap, data.Palette);
}

CClipboardData TkuvCustomGraphic::SaveToClipboardFormat()
{
    TkuvSharedImage* image = GetActiveImage();
    // Without a picture the caller gets a default CClipboardData and nothing is drawn.
    if (!image || image->IsEmpty())
        return {};
    TBitmap bitmap;
    bitmap.SetSize(GetWidth(), GetHeight());
    DrawImageEx(bitmap.GetCanvas().GetHandle(), image, image->GetImageInfo().GetBounds(), edoUnknown, 1, false);
    return {.Format = CF_BITMAP, .Bitmap = bitmap.GetHandle(), .Palette = image->GetPaletteHndl()};
}

// Serves TBitmap alone; a destination of another class is left untouched without an error.
void TkuvCustomGraphic::AssignTo(TGraphic& dest)
{
    auto* bitmap = dynamic_cast<TBitmap*>(&dest);
    if (!bitmap)
        return;
    if (GetEmpty())
        return bitmap->Assign(nullptr);

    const TRect bounds{0, 0, GetWidth(), GetHeight()};
    // This may change which image is active, so the image is fetched only afterwards.
    DoAutoChooseImage(bounds, CDibContext());
    TkuvSharedImage& image = *GetActiveImage();
    // Runs before a DIB is created with the dimensions that the packed data claims.
    if (image.IsPacked())
        image.PackedData.CheckPlausibleSize();
    const TBitmapHandle dib = kuvCreateDib(image.GetBitmapInfo(), bounds.Right, bounds.Bottom);
    // Alpha is kept only where the new DIB has 32 bits per pixel; otherwise it is drawn without
    // and marked afIgnored.
    const bool withAlpha = GetHasAlphaChannel() && dib->GetBitCount() == 32;
    {
        // With transparency off, pixels of the transparent colour are drawn too, and the bitmap
        // can leave them out itself. The scope's end restores the flag, which the lines below read
        // again.
        const CScopedValue opaque(FTransparent, false);
        CDibContext context(dib);
        DrawImageEx(context, &image, bounds, edoUnknown, 1, withAlpha);
    }

    bitmap->AlphaFormat = withAlpha ? afDefined : afIgnored;
    bitmap->SetHandle(dib);
    // The colour is passed on for DIBs of at most 8 bits; deeper ones get just the transparent
    // flag.
    if (FTransparent && dib->GetBitCount() <= 8)
        bitmap->SetTransparentColor(GetTransparentColor());
    bitmap->SetTransparent(FTransparent);
}
