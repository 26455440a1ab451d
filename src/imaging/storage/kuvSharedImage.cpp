/*
 * Keeps a page's pixels in one form at a time, as a bitmap, as tiles or as packed strips, and
 * converts between them. The CopyAs methods build the new form from a source image, which may be
 * this one, without touching the old; SetPixels then drops the old form and installs the new. A
 * conversion that fails therefore leaves the earlier pixels in place. The description lives in
 * PackedData.ImageInfo and stays there when the stream is dropped, so unpacked and tiled pages use
 * it too.
 */
#include "imaging/storage/kuvSharedImage.h"

#include "Common/localization/Localization.h"
#include "imaging/core/NamedFileStream.h"
#include "imaging/core/kuvSettings.h"
#include "imaging/storage/kuvSharedImageLock.h"
#include "imaging/tiles/kuvTiledBitmapCopies.h"

namespace {

void RefuseOverlappingStrips(const TkuvImageInfo& info)
{
    kuvRequire(!(info.Flags & tifOverlappingStrips),
               "Graphic with overlapping strips cannot be stored in packed memory stream");
}

/// Decoding has turned these colour spaces into RGB, and there is no way back.
void DescribeDecodedPixels(TkuvImageInfo& info)
{
    // The encoder is given decoded pixels, so the description must name what they are now, or the
    // new strips would be read back in the wrong colour space.
    if (info.Photometric == tpiCIELab) {
        info.Photometric = tpiRGB;
    } else if (info.Photometric == tpiCMYK && info.Compression == tcJPEG) {
        info.Photometric = tpiYCbCr;
        info.SamplesPerPixel = 3;
    }
}

void Decode(TkuvPackedImageData& packed, CDib& dib)
{
    // Decodes straight into the bitmap with its own row size, so nothing is cleared on the way;
    // the bitmap must be clear when it comes in.
    packed.OperateOnArea(dib.GetBounds(), dpoRead, dib.GetBits(), dib.GetRowSize());
}

} // namespace

TkuvSharedImage::TkuvSharedImage()
{
    PackedData.ImageInfo.SetScreenBPP(1);
}

void TkuvSharedImage::Clear()
{
    // The description and the levels survive; the pixels, the strip table and the bitmap info go.
    FValid = false;
    SetPixels(TBitmapHandle());
    FBitmapInfo.Clear();
}

bool TkuvSharedImage::HasPixels() const
{
    return FDib || FTiledBitmap || (IsPacked() && PackedData.GetStripsInfo().GetCount() > 0);
}

TkuvImageLocation TkuvSharedImage::GetImageLocation() const
{
    // The type of the stream tells a file from memory. An image without any pixels is reported as
    // unpacked.
    if (IsPacked())
        return dynamic_cast<TNamedFileStream*>(PackedData.GetStream()) ? tilPackedInFile : tilPackedInMemory;
    return FTiledBitmap ? tilTiledBitmap : tilUnpacked;
}

void TkuvSharedImage::SetPixels(TBitmapHandle dib)
{
    // The other overloads pass through here, so no form can be replaced while the image is locked.
    kuvRequire(!IsLocked(), "tifeAlreadyDrawed");
    PackedData.DeleteStream();
    FTiledBitmap.reset();
    FDib = std::move(dib);
}

void TkuvSharedImage::SetPixels(std::unique_ptr<TkuvTiledBitmap> tiles)
{
    SetPixels(TBitmapHandle());
    FTiledBitmap = std::move(tiles);
}

void TkuvSharedImage::SetPixels(TkuvPackedImageData packed)
{
    SetPixels(TBitmapHandle());
    // Encoding can change the description, which the strips in the page's file then no longer fit.
    Modified = Modified || packed.ImageInfo != GetImageInfo();
    // Replaces the description too, which is why the comparison above has to be made first.
    PackedData = std::move(packed);
}

TkuvSharedImagePtr TkuvSharedImage::GetUnique()
{
    // An unshared image is returned as it is, so the caller must go on with the result and not
    // with the old pointer.
    if (!IsShared())
        return shared_from_this();
    auto copy = std::make_shared<TkuvSharedImage>();
    copy->DuplicateImage(*this);
    // DuplicateImage marks its target as modified; a copy made only for uniqueness takes over the
    // source's state instead.
    copy->Modified = Modified;
    return copy;
}

void TkuvSharedImage::DuplicateImage(TkuvSharedImage& source)
{
    // Clearing first would destroy the pixels that are to be copied.
    if (&source == this)
        return;
    Clear();
    // Strips never change once they are written, so the copy can read the same stream.
    PackedData = source.PackedData;
    // Must be set before the copies below, which create their bitmaps from it.
    FBitmapInfo = source.FBitmapInfo;
    FileStripsInfo = source.FileStripsInfo;
    if (source.FTiledBitmap)
        FTiledBitmap = CopyAsTiles(source, source.FTiledBitmap->GetLayout(), {});
    else if (source.FDib)
        FDib = CopyAsDib(source);
    FValid = source.FValid;
    Modified = true;
}

void TkuvSharedImage::RequireBitmapInfo()
{
    // Info that is already there is kept, and so is the palette when new info is made.
    if (FBitmapInfo.IsEmpty())
        FBitmapInfo.Assign(GetImageInfo(), CPaletteArgument::Keep(), {}, false);
}

/// Null for a page without area.
TBitmapHandle TkuvSharedImage::CreateEmptyDib()
{
    kuvRequire(!IsLocked(), "Cannot create bitmap: image is locked");
    kuvRequire(!FBitmapInfo.IsEmpty(), "Cannot create bitmap: BitmapInfo is empty");
    return GetImageInfo().GetBounds().IsEmpty() ? nullptr : kuvCreateDib(FBitmapInfo, GetWidth(), GetHeight());
}

void TkuvSharedImage::DIBitmapPrepareEmpty()
{
    SetPixels(CreateEmptyDib());
}

TBitmapHandle TkuvSharedImage::CopyAsDib(TkuvSharedImage& source)
{
    // Asked before the bitmap is allocated, so that a tiny stream cannot claim a huge one.
    if (source.IsPacked())
        source.PackedData.CheckPlausibleSize();
    TBitmapHandle dib = CreateEmptyDib();
    if (!dib)
        return dib;
    // The pixels are copied without conversion, so size and depth have to agree.
    kuvRequire(source.GetImageInfo().GetBounds() == dib->GetBounds() &&
               source.GetImageInfo().GetScreenBPP() == dib->GetBitCount());
    if (source.FDib) {
        dib->CopySamples({}, *source.FDib, dib->GetBounds());
    } else if (source.FTiledBitmap) {
        DrawTiledBitmapOnBitmap(dib, 0, 0, *source.FTiledBitmap);
    } else if (source.IsPacked()) {
        // While the source is locked, SetPixels refuses to take away the stream that the codec is
        // reading.
        const CLock lock(source);
        Decode(source.PackedData, *dib);
    }
    return dib;
}

std::unique_ptr<TkuvTiledBitmap> TkuvSharedImage::CopyAsTiles(TkuvSharedImage& source, const CTileLayout& layout,
                                                              const TkuvGraphicProgress& progress)
{
    if (source.IsPacked())
        source.PackedData.CheckPlausibleSize();
    auto tiles = std::make_unique<TkuvTiledBitmap>(layout, FBitmapInfo, GetWidth(), GetHeight());
    if (source.FTiledBitmap) {
        DrawTiledBitmapOnTiledBitmap(*tiles, 0, 0, *source.FTiledBitmap, progress);
    } else if (source.FDib) {
        DrawBitmapOnTiledBitmap(*tiles, 0, 0, *source.FDib, progress);
    } else {
        // Packed pixels arrive in blocks, each drawn at its own origin, so this method needs no
        // bitmap of the whole page.
        source.ForEachBlock(tiles->GetBounds(), [&](const CPixelBlock& block) {
            progress.Progress(block.Index, 0, block.Count, Localize("Unpacking image data to tiled bitmap"));
            DrawBitmapOnTiledBitmap(*tiles, block.Origin.X, block.Origin.Y, *block.Pixels);
        });
    }
    return tiles;
}

TkuvPackedImageData TkuvSharedImage::CopyAsStrips(TkuvSharedImage& source, const TkuvGraphicProgress& progress)
{
    kuvRequire(!source.IsEmpty(), "Can't switch to packed stream: image is empty");
    RefuseOverlappingStrips(source.GetImageInfo());
    // Starts from this image's description and levels. Replacing the copy's stream leaves
    // PackedData with its own.
    TkuvPackedImageData packed = PackedData;
    if (source.IsPacked()) {
        // Packed strips are copied as they are, without decoding; the other forms go through the
        // codec.
        packed.CreateMemoryStream(*source.PackedData.GetStream(), source.PackedData.GetStripsInfo());
        packed.HasOwnEncoding = source.PackedData.HasOwnEncoding;
    } else {
        packed.CreateMemoryStream();
        source.Encode(packed, progress);
    }
    return packed;
}

/// Writes the unpacked or tiled pixels through the target's codec into its stream.
void TkuvSharedImage::Encode(TkuvPackedImageData& target, const TkuvGraphicProgress& progress)
{
    const QString message = "TkuvSharedImage::SaveDataToStream";
    const CLock lock(*this);
    DescribeDecodedPixels(target.ImageInfo);
    // With the table empty, the first OperateOnArea call creates a new one, and later calls fill
    // in the rest of it.
    target.SetStripsInfo({});
    target.HasOwnEncoding = true;
    if (FDib)
        return target.OperateOnArea(FDib->GetBounds(), dpoWrite, FDib->GetBits(), FDib->GetRowSize(), progress);

    const TkuvImageInfo& info = target.ImageInfo;
    // OperateOnArea covers all planes of an area in one call, so only the portions of one plane
    // are counted: 12 strips in 3 planes take 4 rounds.
    const int count = info.CalcStripsCount() / (info.IsPlanar() ? info.SamplesPerPixel : 1);
    for (int portion = 0; portion < count; ++portion) {
        progress.Progress(portion, 0, count, message);
        const TRect area = info.GetStripRect(portion);
        const TBitmapHandle pixels = UnpackArea(area);
        target.OperateOnArea(area, dpoWrite, pixels->GetBits(), pixels->GetRowSize());
    }
    progress.Progress(1, message);
}

void TkuvSharedImage::SwitchToUnpacked()
{
    if (GetImageLocation() == tilUnpacked)
        return;
    RequireBitmapInfo();
    // The copy is complete before SetPixels starts, since arguments are evaluated first.
    SetPixels(CopyAsDib(*this));
}

void TkuvSharedImage::SwitchToTiledBitmap(const CTileLayout& layout, const TkuvGraphicProgress& progress)
{
    if (FTiledBitmap && FTiledBitmap->GetLayout() == layout)
        return;
    kuvRequire(!layout.PagefileDirectory.isEmpty(), "tifeNoPagefileDirectory");
    RequireBitmapInfo();
    SetPixels(CopyAsTiles(*this, layout, progress));
}

void TkuvSharedImage::SwitchToPackedMemory(const TkuvGraphicProgress& progress)
{
    if (GetImageLocation() != tilPackedInMemory)
        SetPixels(CopyAsStrips(*this, progress));
}

void TkuvSharedImage::SwitchToPackedMemoryFromFile(const QString& fileName)
{
    // Refuses before the file is opened.
    RefuseOverlappingStrips(GetImageInfo());
    TNamedFileStream file(fileName);
    // The strips are copied into memory, so the file can be closed on return.
    LoadDataFromStream(file, FileStripsInfo, false);
}

void TkuvSharedImage::SwitchToFile(const QString& fileName)
{
    TkuvPackedImageData packed = PackedData;
    packed.AttachStream(std::make_unique<TNamedFileStream>(fileName));
    // The strips in memory had offsets of their own; the table for the file has to come back with
    // the file.
    packed.SetStripsInfo(FileStripsInfo);
    SetPixels(std::move(packed));
}

void TkuvSharedImage::LoadDataFromStream(TStream& stream, const TkuvImageStripsInfo& strips, bool unpack)
{
    TkuvPackedImageData packed = PackedData.BoundTo(stream);
    if (!unpack) {
        RefuseOverlappingStrips(GetImageInfo());
        // Puts a memory stream in place of the caller's, so the result can be kept after the
        // caller's stream is gone.
        packed.CreateMemoryStream(stream, strips);
        return SetPixels(std::move(packed));
    }
    // Here the packed form is just a means of decoding. It is dropped on return, and the caller's
    // stream with it.
    packed.SetStripsInfo(strips);
    packed.CheckPlausibleSize();
    TBitmapHandle dib = CreateEmptyDib();
    if (dib)
        Decode(packed, *dib);
    SetPixels(std::move(dib));
}

void TkuvSharedImage::LoadDataFromImage(TkuvSharedImage& source, TkuvImageLocation location)
{
    kuvRequire(location != tilPackedInFile);
    if (location == tilUnpacked)
        SetPixels(CopyAsDib(source));
    else if (location == tilPackedInMemory)
        SetPixels(CopyAsStrips(source, {}));
    else
        SetPixels(CopyAsTiles(
            source,
            FTiledBitmap ? FTiledBitmap->GetLayout() : CTileLayout::Default(TkuvImageDefaults.PagefileDirectory), {}));
}

TkuvImageStripsInfo TkuvSharedImage::SaveDataToStream(TStream& stream, bool reEncode,
                                                      const TkuvGraphicProgress& progress)
{
    // This changes the image itself: it stays unpacked after the save.
    if (reEncode)
        SwitchToUnpacked();
    if (IsPacked())
        return PackedData.SaveDataToStream(stream);
    if (IsEmpty())
        return {};
    // Encodes straight into the caller's stream, with no packed copy in memory.
    TkuvPackedImageData target = PackedData.BoundTo(stream);
    Encode(target, progress);
    // Encoding can change the colour space, as from CIELab to RGB, and the description has to
    // match the strips that are returned.
    PackedData.ImageInfo = target.ImageInfo;
    return target.GetStripsInfo();
}
