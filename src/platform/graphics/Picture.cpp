/*
 * Fills a picture from a file or the clipboard, using two tables that lead from an extension or a
 * format number to the graphic class that reads it. Loading finds the class, creates a graphic,
 * lets it read the data and hands it to SetGraphic, which replaces the old one and reports the
 * change. The tables are shared by all pictures.
 */
#include "platform/graphics/Picture.h"

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Clipboard.h"
#include "platform/graphics/Icon.h"
#include "platform/graphics/Metafile.h"
#include "platform/runtime/Paths.h"
#include "platform/runtime/Text.h"

namespace {

/// Newest first.
template <class Key>
using TRegistry = std::vector<std::pair<Key, const TGraphicClass*>>;

TRegistry<QString>& FileFormats()
{
    // Built at the first call, so a registration made during static initialisation finds the table
    // ready.
    static TRegistry<QString> formats = {
        {"bmp", &TBitmap::Class}, {"ico", &TIcon::Class}, {"emf", &TMetafile::Class}, {"wmf", &TMetafile::Class}};
    return formats;
}

TRegistry<uint16_t>& ClipboardFormats()
{
    // The order counts: a clipboard that offers both formats is read as CF_DIB.
    static TRegistry<uint16_t> formats = {{CF_DIB, &TBitmap::Class}, {CF_BITMAP, &TBitmap::Class}};
    return formats;
}

} // namespace

QString NormalizeGraphicExtension(const QString& extension)
{
    const QString plain = Trim(extension).toLower();
    // Drops one dot only: " .BMP " becomes "bmp", but "..bmp" becomes ".bmp".
    return plain.startsWith('.') ? plain.mid(1) : plain;
}

void TPicture::Changed()
{
    if (OnChange)
        OnChange();
}

void TPicture::SetGraphic(std::unique_ptr<TGraphic> graphic)
{
    FGraphic = std::move(graphic);
    // The handler holds a pointer to this picture, so the picture must stay at its address while
    // it owns the graphic.
    if (FGraphic)
        FGraphic->OnChange = [this](TGraphic*) { Changed(); };
    Changed();
}

void TPicture::LoadFromFile(const QString& fileName)
{
    const QString extension = ExtractFileExt(fileName);
    const TGraphicClass* graphicClass = FindFileFormat(extension);
    if (!graphicClass)
        throw EInvalidGraphic(TranslateMessage("Unknown picture file extension (%1)").arg(extension));
    std::unique_ptr<TGraphic> graphic = graphicClass->Create();
    // Reads into a graphic of its own; if this throws, FGraphic has not been touched.
    graphic->LoadFromFile(fileName);
    SetGraphic(std::move(graphic));
}

void TPicture::LoadFromClipboard(const TClipboard& clipboard)
{
    // The table's order decides, not the clipboard's.
    for (const auto& [format, graphicClass] : ClipboardFormats()) {
        if (clipboard.HasFormat(format)) {
            std::unique_ptr<TGraphic> graphic = graphicClass->Create();
            graphic->LoadFromClipboardFormat(clipboard.GetData(format));
            return SetGraphic(std::move(graphic));
        }
    }
    throw EInvalidGraphic(TranslateMessage("Unsupported clipboard format"));
}

void TPicture::RegisterFileFormat(const QString& extension, const TGraphicClass& graphicClass)
{
    // The older entry stays behind the new one, and is found again once the new class is
    // unregistered. Only the address of the class is kept, so the class object must outlive its
    // entry.
    FileFormats().emplace(FileFormats().begin(), NormalizeGraphicExtension(extension), &graphicClass);
}

void TPicture::RegisterClipboardFormat(uint16_t format, const TGraphicClass& graphicClass)
{
    ClipboardFormats().emplace(ClipboardFormats().begin(), format, &graphicClass);
}

void TPicture::UnregisterGraphicClass(const TGraphicClass& graphicClass)
{
    const auto isMeant = [&](const auto& entry) { return entry.second->InheritsFrom(graphicClass); };
    std::erase_if(FileFormats(), isMeant);
    std::erase_if(ClipboardFormats(), isMeant);
}

const TGraphicClass* TPicture::FindFileFormat(const QString& extension)
{
    const QString wanted = NormalizeGraphicExtension(extension);
    for (const auto& [known, graphicClass] : FileFormats())
        if (known == wanted)
            return graphicClass;
    return nullptr;
}
