/*
 * Decides where a page's pixels live (unpacked, tiled, packed in memory or packed in the graphic's
 * file) and moves them there. The pixels sit in a storage held through `FImage`, which several
 * pages may share, so a change first gives the page a storage of its own. `Assign` takes over
 * another page's storage, or converts it when the format alters the parameters, and then
 * `SetImageLocation` does the move. `WriteInternal` saves the strips and fits the move in before
 * or after the writing. Where a step replaces the storage and may then fail, the old pointer is
 * put back.
 */
#include "imaging/graphic/kuvGraphicPage.h"

#include "Common/localization/Localization.h"
#include "imaging/core/kuvErrors.h"
#include "imaging/core/kuvSettings.h"
#include "imaging/graphic/kuvCustomGraphic.h"
#include "imaging/tiles/kuvTiledBitmapCopies.h"
#include "platform/graphics/DeviceContext.h"
#include "platform/runtime/ScopeExit.h"
#include "platform/runtime/Stream.h"

TkuvImageLocation kuvLocationByPolicy(TkuvAllImagesLocation policy, TkuvImageLocation present, bool isCurrent,
                                      bool isBound)
{
    // A bound graphic can read packed pixels back from its file, so they need no room in memory.
    // With `tialCurrOnlyUnpacked`, a page that is not current goes to `tilPackedInFile` when bound
    // and to `tilPackedInMemory` when not.
    const TkuvImageLocation packed = isBound ? tilPackedInFile : tilPackedInMemory;
    switch (policy) {
    case tialAllUnpacked:
        return tilUnpacked;
    case tialUsedUnpacked:
        return isCurrent ? tilUnpacked : present;
    case tialCurrOnlyUnpacked:
        return isCurrent ? tilUnpacked : packed;
    case tialAllPacked:
        return packed;
    default:
        return present;
    }
}

TkuvGraphicPage::TkuvGraphicPage(TkuvCustomGraphic& graphic, TkuvSharedImagePtr image) : FGraphic(graphic)
{
    // Virtual calls do not reach a derived class from a base constructor; the qualified name makes
    // that plain.
    TkuvGraphicPage::AssignImage(std::move(image));
}

void TkuvGraphicPage::AssignImage(TkuvSharedImagePtr image)
{
    // Keeps the rule that `FImage` is not null, on which the other methods rely when they
    // dereference it unchecked.
    FImage = image ? std::move(image) : std::make_shared<TkuvSharedImage>();
}

void TkuvGraphicPage::Unique()
{
    FImage = FImage->GetUnique();
}

void TkuvGraphicPage::UniqueEmpty(bool keepStrips, bool convert, bool keepTiled)
{
    // Refers into the storage that `FImage` still holds. The new one is therefore completed before
    // `FImage` is replaced, and an exception on the way leaves the page as it was.
    const TkuvSharedImage& old = *FImage;
    keepTiled = keepTiled && old.GetTiledBitmap();
    auto image = std::make_shared<TkuvSharedImage>();
    // A page that stays tiled gets empty tiles instead of the blank bitmap.
    image->AssignParams(old, convert && !keepTiled);
    if (keepTiled)
        image->SwitchToTiledBitmap(old.GetTiledBitmap()->GetLayout());
    if (const TkuvMinMaxLevelsInfo& levels = old.PackedData.GetMinMaxLevelsInfo(); !convert && !levels.IsEmpty())
        image->PackedData.SetMinMaxLevelsInfo(levels);
    if (keepStrips)
        image->FileStripsInfo = old.FileStripsInfo;
    FImage = std::move(image);
}

bool TkuvGraphicPage::AssignPageParams(TkuvGraphicPage* page, bool convert)
{
    // Holds the source through the next line, which would otherwise free it if `page` is this
    // page.
    const TkuvSharedImagePtr source = page ? page->FImage : nullptr;
    AssignImage(nullptr);
    if (!source) {
        AdjustImage();
        return false;
    }
    TkuvImageInfo info = source->GetImageInfo();
    const bool adjusted = FGraphic.AdjustImageInfo(info);
    // A format that demands a palette gets the source's own colours when the source has one sample
    // per pixel on screen. Failing that, they are chosen from its bitmap; without a bitmap the
    // palette stays empty.
    TColorTable palette;
    if (info.NeedPalette() && source->GetImageInfo().ScreenSamplesPerPixel == 1)
        palette.assign(source->GetPaletteColors().begin(), source->GetPaletteColors().end());
    else if (info.NeedPalette() && source->GetDib())
        palette = kuvMakeAdaptivePalette(*source->GetDib(), info.CountColors());
    FImage->AssignParams(
        info, {.CreateBitmap = convert, .Palette = palette, .Gray = FGraphic.GetGrayColors(), .Lenient = true});
    return adjusted;
}

void TkuvGraphicPage::AdjustImage()
{
    TkuvImageInfo info = FImage->GetImageInfo();
    // A page that already suits the format returns here and goes on sharing its storage.
    if (!FGraphic.AdjustImageInfo(info))
        return;
    MakeEditable();
    FImage->AssignParams(info, {.Gray = FGraphic.GetGrayColors(), .Lenient = true});
}

void TkuvGraphicPage::Assign(TkuvGraphicPage* page, TImageLocationAfterAssign locationAfter)
{
    if (page == this)
        return;
    // Read now because `AssignPageParams` replaces the storage, while `laaKeepOwn` needs to know
    // where the pixels were before.
    const TkuvImageLocation own = FImage->GetImageLocation();
    CScopeExit undo([this, before = FImage] { FImage = before; });
    // The result decides the rest: false means that the format takes the source's parameters
    // unchanged, so its storage can simply be shared. For a null page the emptied storage is the
    // final state.
    const bool adjusted = AssignPageParams(page, false);
    if (page) {
        if (!adjusted)
            AssignImage(page->FImage);
        const TkuvImageLocation target =
            adjusted ? LocationForConverted(locationAfter, own, *page->FImage) : LocationForShared(locationAfter, own);
        // Produces a bitmap or tiles and nothing else. A target of `tilPackedInMemory` is reached
        // afterwards by the move below.
        if (adjusted)
            DrawConverted(*page, target == tilTiledBitmap);
        // One packed form is as good as the other unless the caller named one. With `laaKeepOwn`,
        // a page that was packed in memory leaves a source packed in its file where it is, which
        // saves loading it.
        const bool packedAnyway = FImage->IsPacked() && IsPackedLocation(target) &&
                                  locationAfter != laaPackedInMemory && locationAfter != laaPackedInFile;
        if (FImage->GetImageLocation() != target && !packedAnyway)
            SetImageLocation(target, false);
    }
    undo.Dismiss();
}

TkuvImageLocation TkuvGraphicPage::LocationForConverted(TImageLocationAfterAssign after, TkuvImageLocation own,
                                                        const TkuvSharedImage& source) const
{
    // Converted pixels exist in no file yet, so they cannot be left there.
    kuvRequire(after != laaPackedInFile, "tifeCantSwitchToFileChanged");
    if (after == laaPackedInMemory || after == laaUnpacked)
        return after == laaUnpacked ? tilUnpacked : tilPackedInMemory;
    const bool likeSource = after == laaAsSource || after == laaAsSourceToo;
    // With `laaKeepOwn`, just a tiled page keeps its kind of place. One that was packed ends
    // unpacked, or tiled when memory is short.
    const bool tiled =
        after == laaTiled || (after == laaKeepOwn && own == tilTiledBitmap) || (likeSource && source.GetTiledBitmap());
    return tiled ? tilTiledBitmap : UnpackedIfPossible(source);
}

TkuvImageLocation TkuvGraphicPage::LocationForShared(TImageLocationAfterAssign after, TkuvImageLocation own) const
{
    switch (after) {
    case laaPackedInMemory:
        return tilPackedInMemory;
    case laaPackedInFile:
        return tilPackedInFile;
    case laaUnpacked:
        return tilUnpacked;
    case laaTiled:
        return tilTiledBitmap;
    case laaKeepOwn:
        // Staying in the file needs a bound graphic and an unmodified storage; otherwise the page
        // is packed in memory. A page that was unpacked falls through, because the new image may
        // be too large for a bitmap.
        if (own != tilUnpacked)
            return own == tilPackedInFile && !IsIntactInFile(*FImage) ? tilPackedInMemory : own;
        [[fallthrough]];
    case laaUnpackedChecked:
        return FImage->GetImageLocation() == tilUnpacked ? tilUnpacked : UnpackedIfPossible(*FImage);
    default:
        return FImage->GetImageLocation();
    }
}

TkuvImageLocation TkuvGraphicPage::UnpackedIfPossible(const TkuvSharedImage& source) const
{
    // Measures `FImage`, not `source`: after a conversion it already has the new size and pixel
    // format, which may need more memory than the old. Tiles are the way out when the test fails,
    // but they need a directory for their page file.
    if (source.IsEmpty() ||
        kuvTestGraphicMemoryAllocation(FImage->GetWidth(), FImage->GetHeight(), FImage->GetPixelFormat()))
        return tilUnpacked;
    kuvRequire(!TileLayoutFor(source).PagefileDirectory.isEmpty(), "tifeCantCreateDIBNoPagefileDir");
    return tilTiledBitmap;
}

CTileLayout TkuvGraphicPage::TileLayoutFor(const TkuvSharedImage& source) const
{
    return source.GetTiledBitmap() ? source.GetTiledBitmap()->GetLayout()
                                   : CTileLayout::Default(FGraphic.PagefileDirectory);
}

void TkuvGraphicPage::DrawConverted(TkuvGraphicPage& page, bool tiled)
{
    TkuvSharedImage& source = *page.FImage;
    // Checked before a bitmap or tiles are made for the claimed size.
    if (source.IsPacked())
        source.PackedData.CheckPlausibleSize();
    const TRect bounds = source.GetImageInfo().GetBounds();
    // A palette's alpha comes along with the palette; leaving its transparent entry out would lose those pixels.
    const bool withAlpha = FImage->GetImageInfo().HasAlpha && FImage->GetPixelFormat() == pf32bit;
    // Turns off the source graphic's transparency while it is drawn, so that its transparent
    // pixels are copied too. The old value returns at the end of the scope.
    const CScopedValue opaque(page.FGraphic.FTransparent, false);
    if (!tiled) {
        FImage->PrepareEmptyBitmapHandle();
        CDibContext context(FImage->GetDib());
        return page.FGraphic.DrawImageEx(context, &source, bounds, edoTopDown, 1, withAlpha);
    }
    FImage->SwitchToTiledBitmap(TileLayoutFor(source));
    TkuvTiledBitmap& tiles = *FImage->GetTiledBitmap();
    // Tiles are copied directly unless the target wants alpha that the source does not have; then
    // the drawing routine has to supply it.
    if (source.GetTiledBitmap() && (!withAlpha || source.GetImageInfo().HasAlpha))
        CopyTiledBitmapToTiledBitmap(tiles, *source.GetTiledBitmap(), kuvTIFFMapToPaletteWithDithering);
    else
        page.FGraphic.DrawImageOnTiledBitmapEx(tiles, source, bounds, 1, withAlpha);
}

bool TkuvGraphicPage::IsIntactInFile(const TkuvSharedImage& image) const
{
    return FGraphic.IsBindedToFile() && !image.Modified;
}

void TkuvGraphicPage::SetImageLocation(TkuvImageLocation location, bool forceUnique)
{
    // Fails before anything is touched. A changed or unbound page has no valid copy in the file to
    // fall back on.
    kuvRequire(location != tilPackedInFile || IsIntactInFile(*FImage), "tifeCantSwitchToFileNotBinded");
    const TkuvGraphicProgress progress(FGraphic);
    const QString message = Localize("Changing image location");
    progress.Progress(0, message);
    if (FImage->GetImageLocation() == location) {
        if (forceUnique)
            Unique();
    } else if (FImage->IsShared()) {
        MoveSharedStorage(location, progress);
    } else {
        MoveOwnStorage(location, progress);
    }
    progress.Progress(1, message);
    // Tested after the move, since it looks at whether the storage still has a bitmap.
    if (BreaksPolicy(location))
        FGraphic.SetAllImagesLocation(tialCustom);
}

void TkuvGraphicPage::MoveOwnStorage(TkuvImageLocation location, const TkuvGraphicProgress& progress)
{
    // The storage must belong to this page alone, because it is changed in place. An unmodified
    // page going to packed memory takes its strips from the file as they are, which spares packing
    // the pixels again.
    if (location == tilUnpacked)
        FImage->SwitchToUnpacked();
    else if (location == tilTiledBitmap)
        FImage->SwitchToTiledBitmap(CTileLayout::Default(FGraphic.PagefileDirectory), progress);
    else if (location == tilPackedInFile)
        FImage->SwitchToFile(FGraphic.GetImageFileName());
    else if (IsIntactInFile(*FImage) && !FImage->IsPacked())
        FImage->SwitchToPackedMemoryFromFile(FGraphic.GetImageFileName());
    else
        FImage->SwitchToPackedMemory();
}

/// The pixels go straight to their new place, without a copy in the old one.
void TkuvGraphicPage::MoveSharedStorage(TkuvImageLocation location, const TkuvGraphicProgress& progress)
{
    const TkuvSharedImagePtr old = FImage;
    CScopeExit undo([&] { FImage = old; });
    // The strips' places are kept because a read from the file needs them.
    UniqueEmpty(true, false, false);
    // Has to precede `MoveOwnStorage`, which checks this flag to decide whether the file still
    // holds the pixels.
    FImage->Modified = old->Modified;
    // A file that is open is read through that stream: its name may belong to a newer file by now.
    const bool fromFile =
        location == tilPackedInFile || (location == tilPackedInMemory && IsIntactInFile(*old) && !old->IsPacked());
    // Tiles have to exist before `LoadDataFromImage` can fill them. A move from the file is
    // finished by this call and loads nothing from `old`.
    if (fromFile || location == tilTiledBitmap)
        MoveOwnStorage(location, progress);
    if (!fromFile)
        FImage->LoadDataFromImage(*old, location);
    undo.Dismiss();
}

bool TkuvGraphicPage::BreaksPolicy(TkuvImageLocation location) const
{
    const bool unpacked = location == tilUnpacked;
    // A tiled page under `tialAllUnpacked` breaks the policy, as does a leftover bitmap under
    // `tialAllPacked`. The policies that fall to the default leave pages where they are put.
    switch (FGraphic.GetAllImagesLocation()) {
    case tialAllUnpacked:
        return !unpacked;
    case tialAllPacked:
        return location == tilTiledBitmap || FImage->HandleAllocated();
    case tialCurrOnlyUnpacked:
        return FGraphic.GetActivePageC() == this ? !unpacked : FImage->HandleAllocated();
    default:
        return false;
    }
}

void TkuvGraphicPage::MakeEditable()
{
    // Forcing uniqueness matters when the page is already in the right place but still shares its
    // storage.
    SetImageLocation(FImage->GetTiledBitmap() ? tilTiledBitmap : tilUnpacked, true);
}

void TkuvGraphicPage::PrepareNew(TkuvImageInfo& info, TColorSpan palette, const TkuvImageStripsInfo& strips)
{
    // Kept for comparison: the file's strips are laid out for these samples, so a format that
    // changes them could not read the strips correctly.
    const TkuvImageInfo given = info;
    FGraphic.AdjustImageInfo(info);
    kuvRequire(info.Photometric == given.Photometric && info.SamplesPerPixel == given.SamplesPerPixel &&
                   info.BitsPerSample == given.BitsPerSample,
               "tifeBadBitSize");
    Unique();
    FImage->FileStripsInfo = strips;
    FImage->AssignParams(info, {.Palette = palette, .Gray = FGraphic.GetGrayColors()});
    // Comes after the parameters, so that a page just described from its file counts as intact
    // there.
    FImage->Modified = false;
}

void TkuvGraphicPage::WriteInternal(TStream& stream, bool bindAfter, const TkuvGraphicProgress& progress)
{
    // The first page stands in for the current one. `bindAfter` tells whether the file can serve
    // as the packed place once it is written.
    const TkuvImageLocation target = kuvLocationByPolicy(FGraphic.GetAllImagesLocation(), FImage->GetImageLocation(),
                                                         FGraphic.GetPages(0) == this, bindAfter);
    // Strips that are there already are written before they are unpacked. A page that is to live in the file keeps its
    // pixels until the file is complete.
    const bool movesLast = target == tilPackedInFile || (FImage->IsPacked() && target != tilPackedInMemory);
    // A packed page under `tialAllUnpacked` moves last, so its strips are written first and then
    // unpacked. An unpacked page bound for packed memory moves first, and the strips packed by
    // that move are the ones written.
    if (movesLast)
        Unique();
    else
        SetImageLocation(target, true);
    TkuvImageStripsInfo strips = FImage->SaveDataToStream(stream, false, progress);
    if (movesLast && target != tilPackedInFile)
        SetImageLocation(target, true);
    strips.Compact();
    // Set on the storage with which the page ends up. Together with the cleared flag this makes
    // the page intact in the new file if the graphic gets bound to it.
    FImage->FileStripsInfo = strips;
    FImage->Modified = false;
}

int64_t TkuvGraphicPage::GetAllocatedMemorySize() const
{
    // The cast comes first so that large sizes are multiplied in 64 bits. A bitmap of 100 x 50 at
    // 8 bits with 256 colours gives 5000 + 1024 + 40 = 6064 bytes. A page packed in its file
    // counts as 0.
    if (const TBitmapHandle& dib = FImage->GetDib())
        return int64_t(dib->GetWidth()) * dib->GetHeight() * dib->GetBitCount() / 8 + 4 * FImage->CountPaletteColors() +
               40;
    if (FImage->GetImageLocation() == tilPackedInMemory)
        return FImage->PackedData.GetStream()->GetSize();
    return FImage->GetTiledBitmap() ? FImage->GetTiledBitmap()->GetAllocatedMemorySize() : 0;
}
