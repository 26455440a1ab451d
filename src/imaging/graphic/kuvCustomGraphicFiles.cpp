/*
 * Reads and writes the graphic as an image file or stream, and as a block that puts its attributes
 * before the image. Loading parses the pages with ReadInternal, then SetStreamInternal decides for
 * each page whether its data stays in the file, is kept packed in memory or is unpacked. Binding
 * to a file depends on FImageFileName, so that name must be set or cleared before the pages are
 * handled. A block is the total size, the attributes' size, the attributes, the page index and,
 * unless the graphic is bound to a file, the image itself. ReadData also accepts a plain image in
 * place of a block.
 */
#include "imaging/graphic/kuvCustomGraphic.h"

#include "Common/numbers/Int64Routines.h"
#include "imaging/core/NamedFileStream.h"
#include "imaging/core/kuvErrors.h"
#include "imaging/core/kuvSettings.h"
#include "platform/runtime/Encoding.h"
#include "platform/runtime/Paths.h"

#include <QThread>

namespace {

// These values are stored in the block, so changing one makes existing blocks unreadable. The
// writer sets afWideFileName with every name; the reader also takes names without it, as one byte
// per character.
enum TAttributeFlag : int32_t {
    afAutoChooseImage = 1,
    afBindToFile = 2,
    afFileName = 4,
    afGrayColors = 8,
    afPassword = 16,
    afWideFileName = 32,
};

/// The block's size and that of its attributes.
constexpr int BlockHeaderSize = 8;
/// Flags, transparent index, stretch mode and policy.
constexpr int LeastAttributesSize = 13;

template <class T = int32_t>
T ReadValue(TStream& stream)
{
    T value;
    stream.ReadBuffer(&value, sizeof value);
    return value;
}

// The value's type is not deduced from the argument, so a 64-bit size is still written as the four
// bytes that ReadValue expects.
template <class T = int32_t>
void WriteValue(TStream& stream, std::type_identity_t<T> value)
{
    stream.WriteBuffer(&value, sizeof value);
}

int64_t BytesLeft(TStream& stream)
{
    return stream.GetSize() - stream.GetPosition();
}

QString ReadFileName(TStream& stream, int64_t byteCount, bool wide)
{
    QByteArray bytes(byteCount, 0);
    stream.ReadBuffer(bytes.data(), byteCount);
    return wide ? QString(reinterpret_cast<const QChar*>(bytes.constData()), byteCount / 2) : FromAnsi(bytes);
}

/// Another program may hold the place for a moment.
std::unique_ptr<TReplacingFileStream> CreateFilePatiently(const QString& fileName)
{
    // Ten tries with half a second after each can hold the calling thread for about 5 seconds. The
    // last try stands outside the loop, so its exception reaches the caller.
    constexpr int attempts = 10, pauseMs = 500;
    for (int i = 0; i < attempts; ++i) {
        try {
            return std::make_unique<TReplacingFileStream>(fileName);
        } catch (const EFileStreamError&) {
            QThread::msleep(pauseMs);
        }
    }
    return std::make_unique<TReplacingFileStream>(fileName);
}

// A failure to bind is no error here: false makes SetStreamInternal load the page's data into
// memory instead.
bool TryToBind(TkuvGraphicPage& page)
{
    try {
        page.SetImageLocation(tilPackedInFile, false);
        return true;
    } catch (const Exception&) {
        return false;
    }
}

} // namespace

void TkuvCustomGraphic::ReadFrom(TStream& stream, int64_t size)
{
    ReadInternal(stream, size);
    SetStreamInternal(stream, IsBindedToFile(), false);
    UpdateActiveImage();
}

void TkuvCustomGraphic::LoadFromFile(const QString& fileName)
{
    TNamedFileStream file(fileName);
    // Must precede ReadFrom, since SetStreamInternal binds no page while the name is empty.
    FImageFileName = fileName;
    ReadFrom(file, -1);
    Changed();
}

void TkuvCustomGraphic::LoadFromStream(TStream& stream)
{
    FImageFileName.clear();
    // Here the image must start at the stream's beginning; LoadFromStreamEx reads from any
    // position.
    kuvRequire(stream.GetPosition() == 0, "tifeStreamReadMustFromStart");
    LoadFromStreamEx(stream, -1);
}

void TkuvCustomGraphic::LoadFromStreamEx(TStream& stream, int64_t size)
{
    FImageFileName.clear();
    ReadFrom(stream, size);
    Changed();
}

void TkuvCustomGraphic::SaveToFile(const QString& name)
{
    if (GetEmpty())
        return;
    // The caller's name may be this graphic's own, which is cleared below.
    const QString fileName = name;
    // Pages whose data still lies in a file are brought into memory first, because that file may
    // be the one about to be replaced.
    for (int i = 0; i < GetPagesCount(); ++i)
        if (TkuvSharedImage& image = GetPages(i)->GetImage(); image.GetImageLocation() == tilPackedInFile)
            image.SwitchToPackedMemory();
    // The name is set again only after the commit. If writing throws, the graphic is left without
    // a name, and its pages no longer depend on the file.
    FImageFileName.clear();

    const bool bindAfter = FBindToFile && !fileName.isEmpty();
    auto draft = CreateFilePatiently(fileName);
    WriteInternal(*draft, bindAfter);
    draft->Commit();
    // Destroys the stream before the file is opened again for binding.
    draft.reset();

    FImageFileName = fileName;
    if (bindAfter) {
        TNamedFileStream file(fileName);
        SetStreamInternal(file, true, true);
    }
    AutoAdjustAllLocations();
    UpdateActiveImage();
}

void TkuvCustomGraphic::SaveToStream(TStream& stream)
{
    if (GetEmpty())
        return;
    FImageFileName.clear();
    WriteInternal(stream, false);
    UpdateActiveImage();
}

// After a load (afterWrite false) each page gets its data here. After a save the call moves pages
// back to the new file, and skips those that have nothing to gain from it.
void TkuvCustomGraphic::SetStreamInternal(TStream& stream, bool bind, bool afterWrite)
{
    const bool bound = bind && !FImageFileName.isEmpty();
    for (int i = 0; i < GetPagesCount(); ++i) {
        TkuvGraphicPage& page = *GetPages(i);
        // A page that the format has not written is not in the file.
        if (afterWrite && page.GetImage().Modified)
            continue;
        // Page 0 is the one that becomes current.
        const TkuvImageLocation present = afterWrite ? page.GetImage().GetImageLocation() : tilPackedInMemory;
        const bool unpacked = kuvLocationByPolicy(FAllImagesLocation, present, i == 0, bound) == tilUnpacked;
        // The pixels are already in memory, so reading and decoding them again would be wasted.
        if (afterWrite && unpacked && page.GetImage().HandleAllocated())
            continue;
        // Binding is tried only for a packed page of a bound graphic. In all other cases, and when
        // binding fails, the data is read from the stream.
        if (!bound || unpacked || !TryToBind(page))
            page.GetImage().LoadDataFromStream(stream, page.GetImage().FileStripsInfo, unpacked);
    }
}

void TkuvCustomGraphic::Clear(const QString& imageFileName)
{
    ClearInternal();
    Password = TkuvImageDefaults.Password;
    FImageFileName = imageFileName;
    FBindToFile = false;
    PageChanged();
}

void TkuvCustomGraphic::NewImage(const QString& imageFileName)
{
    // A file that cannot be deleted throws here, before any page has lost its pixels.
    kuvRequire(!FileExists(imageFileName) || DeleteFile(imageFileName), "Can't delete file");
    for (int i = 0; i < GetPagesCount(); ++i)
        GetPages(i)->UniqueEmpty(false, false, true);
    FImageFileName = imageFileName;
    UpdateActiveImage();
}

// The order of the fields must match ReadAttributes, which finds the optional ones by the flags
// written first.
void TkuvCustomGraphic::WriteAttributes(TStream& stream)
{
    const bool named = !FImageFileName.isEmpty(), colored = FGrayColors.Black != clNone || FGrayColors.White != clNone;
    WriteValue(stream, (GetAutoChooseImage() ? afAutoChooseImage : 0) | (FBindToFile ? afBindToFile : 0) |
                           (named ? afFileName | afWideFileName : 0) | (colored ? afGrayColors : 0) |
                           (Password != 0 ? afPassword : 0));
    if (named) {
        // The length counts UTF-16 units, not bytes: "a.tif" is stored as 5, followed by 10 bytes.
        WriteValue(stream, FImageFileName.size());
        stream.WriteBuffer(FImageFileName.constData(), 2 * FImageFileName.size());
    }
    if (colored)
        WriteValue<CGrayColors>(stream, FGrayColors);
    WriteValue(stream, FTransparentColorIndex);
    WriteValue(stream, StretchMode);
    WriteValue<uint8_t>(stream, FAllImagesLocation);
    if (Password != 0)
        WriteValue(stream, Password);
}

bool TkuvCustomGraphic::ReadAttributes(TStream& stream, int size)
{
    // The least size of 13 is 4 bytes each for flags, transparent index and stretch mode, and 1
    // for the policy.
    if (size < LeastAttributesSize || size > BytesLeft(stream))
        return false;
    const int32_t flags = ReadValue(stream);
    // Widened to 64 bits before doubling, so a huge stored length cannot overflow; a negative one
    // is refused below.
    const int64_t nameBytes = flags & afFileName ? int64_t(ReadValue(stream)) * (flags & afWideFileName ? 2 : 1) : 0;
    // With the wide name "a.tif" and neither colours nor password this gives 13 + 4 + 10 = 27. No
    // member has been changed up to this check, so false leaves the attributes alone.
    const int64_t expected = LeastAttributesSize + (flags & afGrayColors ? 8 : 0) + (flags & afPassword ? 4 : 0) +
                             (flags & afFileName ? 4 + nameBytes : 0);
    if (nameBytes < 0 || size != expected)
        return false;

    FImageFileName = ReadFileName(stream, nameBytes, flags & afWideFileName);
    SetAutoChooseImage(flags & afAutoChooseImage);
    FBindToFile = flags & afBindToFile;
    if (flags & afGrayColors)
        FGrayColors = ReadValue<CGrayColors>(stream);
    FTransparentColorIndex = ReadValue(stream);
    StretchMode = ReadValue(stream);
    // A stored policy beyond tialCustom is read as tialCustom.
    FAllImagesLocation = std::min(ReadValue<TkuvAllImagesLocation>(stream), tialCustom);
    if (flags & afPassword)
        Password = ReadValue(stream);
    return true;
}

void TkuvCustomGraphic::WriteData(TStream& stream)
{
    const int64_t start = stream.GetPosition();
    // Both sizes are provisional. If the graphic has no valid pages they stay as 8 and 0, which is
    // a complete block for an empty graphic.
    WriteValue(stream, BlockHeaderSize);
    WriteValue(stream, 0);
    if (GetPagesCount() == 0 || !IsAllValid())
        return;

    WriteAttributes(stream);
    const int64_t attributesSize = stream.GetPosition() - start - BlockHeaderSize;
    const int pageIndex = GetPageIndex();
    WriteValue(stream, pageIndex);
    // A bound graphic stores no image, as the reader will open the named file. Otherwise the image
    // follows, and the page index is put back whether or not writing succeeds.
    if (!IsBindedToFile()) {
        try {
            SetPageIndex(-1);
            FImageFileName.clear();
            WriteInternal(stream, false);
        } catch (...) {
            SetPageIndex(pageIndex);
            throw;
        }
        SetPageIndex(pageIndex);
    }
    // Goes back to fill in the sizes, then returns to the end so that later writes do not land
    // inside the block. With 27 bytes of attributes and n of image the total is 8 + 27 + 4 + n.
    const int64_t end = stream.GetPosition();
    stream.SetPosition(start);
    WriteValue(stream, CheckedInt64ToInt32(end - start));
    WriteValue(stream, attributesSize);
    stream.SetPosition(end);
}

void TkuvCustomGraphic::ReadData(TStream& stream)
{
    const int64_t start = stream.GetPosition();
    const int32_t total = ReadValue(stream);
    FImageFileName.clear();
    ClearInternal();
    Password = 0;
    // Totals from 0 to 8 mean an empty graphic, larger ones are tried as a block, and a negative
    // one is none. A little-endian TIFF starts with bytes that read as 2771273; if its directory
    // offset is 8, that is taken as the attributes' size, falls short of 13 and is refused.
    if (total >= 0 && (total <= BlockHeaderSize || ReadDataBlock(stream, start, total))) {
        // Lands on the block's end however much of it was read, but never before the end of the
        // total itself: a total of 0 gives start + 4.
        stream.SetPosition(std::max(start + total, start + int64_t(sizeof total)));
        return PageChanged();
    }
    // The bytes tried as a header belong to the image, so it is read again from the start.
    stream.SetPosition(start);
    LoadFromStreamEx(stream, -1);
}

/// From the attributes' size on; false when the bytes are no such block.
bool TkuvCustomGraphic::ReadDataBlock(TStream& stream, int64_t start, int32_t total)
{
    const int32_t attributesSize = ReadValue(stream);
    // The position is compared as well, so attributes that did not fill exactly their stated size
    // are refused.
    if (!ReadAttributes(stream, attributesSize) || stream.GetPosition() != start + BlockHeaderSize + attributesSize)
        return false;
    const int pageIndex = ReadValue(stream);
    if (IsBindedToFile()) {
        TNamedFileStream file(FImageFileName);
        ReadFrom(file, -1);
    } else if (const int64_t size = start + total - stream.GetPosition(); size > 0) {
        ReadFrom(stream, size);
    }
    // An index outside the pages that were read, -1 included, becomes 0.
    SetPageIndex(pageIndex >= 0 && pageIndex < GetPagesCount() ? pageIndex : 0);
    return true;
}
