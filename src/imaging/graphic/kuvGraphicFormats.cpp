/*
 * Keeps a process-wide list that maps file extensions to graphic classes, and recognises a file's
 * kind from its first bytes. Registration goes to both `TPicture` and this list. The searches run
 * through one backward scan, so a newer entry wins over an older one without erasing it. Detection
 * does not consult the list: it returns an extension, which a caller can pass to
 * `kuvCreateGraphicForExt` to get an object.
 */
#include "imaging/graphic/kuvGraphicFormats.h"

#include "imaging/graphic/kuvGraphic.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Icon.h"
#include "platform/graphics/Metafile.h"
#include "platform/graphics/Picture.h"
#include "platform/runtime/Stream.h"

#include <QStringList>
#include <string_view>

namespace {

using namespace std::string_view_literals;

struct CSignature {
    const char* Extension;
    // A view made from a plain literal ends at its first zero byte. The TIFF entries therefore
    // carry the `sv` suffix: without it "MM\0*" would shrink to "MM" and match far too much.
    std::string_view Bytes;
    size_t Offset = 0;
    size_t LeastLength = 0;
};

/// The first that matches decides.
constexpr CSignature Signatures[] = {
    {".bmp", "BM", 0, 14},
    {".jpg", "\xFF\xD8"},
    {".j2k", "\xFF\x4F\xFF\x51"},
    {".jp2", "\r\n\x87\n"},
    {".jp2", "jP  \r\n\x87\n", 4},
    {".gif", "GIF8"},
    {".png", "\x89PNG\r\n\x1A\n"},
    {".cit", "\x08\x09"},
    {".tif", "II*\0"sv},
    {".tif", "II+\0"sv},
    {".tif", "MM\0*"sv},
    {".tif", "MM\0+"sv},
    {".wmf", "\xD7\xCD\xC6\x9A", 0, 22},
    {".emf", " EMF", 40, 48},
};

/// Icons have no signature: only a kind of 0 or 1, and a count of pictures.
bool LooksLikeIcon(std::string_view start)
{
    // The bytes 00 00 01 00 02 00 pass as an icon file with two pictures. The cast matters where
    // `char` is signed: 0xFF would otherwise be -1 and count as a kind below 1.
    return start.size() >= 6 && uint8_t(start[2]) <= 1 && start[3] == 0 && (start[4] != 0 || start[5] != 0);
}

} // namespace

TkuvGraphicFormatsList::TkuvGraphicFormatsList()
{
    Add("wmf", "Metafiles", 0, TMetafile::Class);
    Add("emf", "Enhanced Metafiles", 0, TMetafile::Class);
    Add("ico", "Icons", 0, TIcon::Class);
    Add("bmp", "Bitmaps", 0, TBitmap::Class);
}

void TkuvGraphicFormatsList::Add(const QString& extension, const QString& description, int descriptionId,
                                 const TGraphicClass& graphicClass)
{
    // An extension that normalizes to nothing is dropped silently. The entry holds a pointer to
    // the class object, which must outlive it.
    if (const QString plain = NormalizeGraphicExtension(extension); !plain.isEmpty())
        FFormats.push_back({&graphicClass, plain, description, descriptionId});
}

void TkuvGraphicFormatsList::Remove(const TGraphicClass& graphicClass)
{
    std::erase_if(FFormats,
                  [&](const TGraphicFormat& format) { return format.GraphicClass->InheritsFrom(graphicClass); });
}

const TGraphicClass* TkuvGraphicFormatsList::FindNewest(const std::function<bool(const TGraphicFormat&)>& matches) const
{
    const auto found = std::find_if(FFormats.rbegin(), FFormats.rend(), matches);
    return found != FFormats.rend() ? found->GraphicClass : nullptr;
}

// The `onlyKuv` test is part of the match, not a check on the result. A `TkuvGraphic` descendant
// is thus still found when a newer class of another family hides it for the same extension.
const TGraphicClass* TkuvGraphicFormatsList::FindExt(const QString& extension, bool onlyKuv) const
{
    return FindNewest([onlyKuv, wanted = NormalizeGraphicExtension(extension)](const TGraphicFormat& format) {
        return format.Extension == wanted && (!onlyKuv || format.GraphicClass->InheritsFrom(TkuvGraphic::Class));
    });
}

const TGraphicClass* TkuvGraphicFormatsList::FindClassName(const QString& className) const
{
    return FindNewest([&](const TGraphicFormat& format) { return className == format.GraphicClass->Name; });
}

// Asks for this very class, not a descendant, and says yes even when a later registration hides it
// in `FindExt`.
bool TkuvGraphicFormatsList::IsRegisteredForExt(const TGraphicClass& graphicClass, const QString& extension) const
{
    return FindNewest([&, wanted = NormalizeGraphicExtension(extension)](const TGraphicFormat& format) {
        return format.GraphicClass == &graphicClass && format.Extension == wanted;
    });
}

QString TkuvGraphicFormatsList::GetFilterString(const TGraphicClass& graphicClass) const
{
    QStringList masks;
    // Prepending turns the order of registration round: the four starting entries come out as
    // "*.bmp;*.ico;*.emf;*.wmf" for a class they all descend from.
    for (const TGraphicFormat& format : FFormats)
        if (format.GraphicClass->InheritsFrom(graphicClass))
            masks.prepend("*." + format.Extension);
    return masks.join(';');
}

TkuvGraphicFormatsList& kuvGetGraphicFormatsList()
{
    // Built at the first call, so static initialisers elsewhere can register formats whatever
    // their order.
    static TkuvGraphicFormatsList list;
    return list;
}

const TGraphicClass* kuvFindGraphicClassForExt(const QString& extension, bool onlyKuv)
{
    return kuvGetGraphicFormatsList().FindExt(extension, onlyKuv);
}

std::unique_ptr<TGraphic> kuvCreateGraphicForExt(const QString& extension, bool onlyKuv)
{
    const TGraphicClass* found = kuvFindGraphicClassForExt(extension, onlyKuv);
    if (!found || !found->Create)
        return nullptr;
    // A class found by its extension is still refused unless it is one of these three exactly or
    // descends from `TkuvGraphic`.
    const bool builtIn = found == &TBitmap::Class || found == &TIcon::Class || found == &TMetafile::Class;
    return builtIn || found->InheritsFrom(TkuvGraphic::Class) ? found->Create() : nullptr;
}

QString kuvGetGraphicFilter(const TGraphicClass& graphicClass)
{
    return kuvGetGraphicFormatsList().GetFilterString(graphicClass);
}

void kuvRegisterFileFormat(const QString& extension, const QString& description, uint16_t clipboardFormat,
                           const TGraphicClass& graphicClass)
{
    TPicture::RegisterFileFormat(extension, graphicClass);
    kuvGetGraphicFormatsList().Add(extension, description, 0, graphicClass);
    if (clipboardFormat != 0)
        TPicture::RegisterClipboardFormat(clipboardFormat, graphicClass);
}

void kuvUnregisterFileFormat(const TGraphicClass& graphicClass)
{
    TPicture::UnregisterGraphicClass(graphicClass);
    kuvGetGraphicFormatsList().Remove(graphicClass);
}

QString kuvDetectGraphicFileExt(TStream& stream)
{
    char bytes[48];
    const int64_t count = stream.Read(bytes, sizeof bytes);
    // Goes back by what was really read, which may be less than 48 bytes near the end of the
    // stream.
    stream.Seek(-count, soCurrent);
    const std::string_view start(bytes, count);
    for (const auto& [extension, signature, offset, leastLength] : Signatures)
        if (start.size() >= std::max(offset, leastLength) && start.substr(offset).starts_with(signature))
            return extension;
    return LooksLikeIcon(start) ? ".ico" : "";
}
