/*
 * Gives graphics their shared behaviour: class tests along parent links, assignment, files, the
 * clipboard and change events. Assignment has two halves: a target that cannot take the source
 * itself asks the source to write into it, and the default for that refuses. Files go through the
 * class's own stream methods, the clipboard through a temporary bitmap.
 */
#include "platform/graphics/Graphic.h"

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Clipboard.h"
#include "platform/runtime/FileStream.h"

namespace {

// Both lookups below read this table. Depths 15 and 16 are absent, so they give pfCustom one way
// and 0 the other.
constexpr std::pair<TPixelFormat, int> Depths[] = {{pf1bit, 1}, {pf4bit, 4}, {pf8bit, 8}, {pf24bit, 24}, {pf32bit, 32}};

[[noreturn]] void RefuseAssignment(const char* source, const char* dest)
{
    throw EConvertError(TranslateMessage("Cannot assign a %1 to a %2").arg(source, dest));
}

[[noreturn]] void RefuseResizing()
{
    throw EInvalidGraphicOperation(TranslateMessage("Cannot change the size of this picture"));
}

} // namespace

TPixelFormat PixelFormatOfBitCount(int bitCount)
{
    for (const auto& [format, bits] : Depths)
        if (bits == bitCount)
            return format;
    return pfCustom;
}

int PixelFormatToBitsPerPixel(TPixelFormat wanted)
{
    for (const auto& [format, bits] : Depths)
        if (format == wanted)
            return bits;
    return 0;
}

bool TGraphicClass::InheritsFrom(const TGraphicClass& ancestor) const
{
    // Compares addresses, so a class must have a single descriptor object.
    return this == &ancestor || (Parent && Parent->InheritsFrom(ancestor));
}

const TGraphicClass TGraphic::Class{"TGraphic", nullptr};

void TGraphic::Assign(TGraphic* source)
{
    if (!source)
        RefuseAssignment("nil", ClassType().Name);
    // An AssignTo must not hand the work back to this method, or the two would call each other
    // without end.
    source->AssignTo(*this);
}

void TGraphic::AssignTo(TGraphic& dest)
{
    RefuseAssignment(ClassType().Name, dest.ClassType().Name);
}

void TGraphic::SetWidth(int)
{
    RefuseResizing();
}

void TGraphic::SetHeight(int)
{
    RefuseResizing();
}

void TGraphic::SetTransparent(bool transparent)
{
    // Setting the value it already has fires no event.
    if (std::exchange(FTransparent, transparent) != transparent)
        Changed();
}

void TGraphic::LoadFromFile(const QString& fileName)
{
    TFileStream file(fileName, fmOpenRead, fmShareDenyWrite);
    LoadFromStream(file);
}

void TGraphic::SaveToFile(const QString& fileName)
{
    TReplacingFileStream file(fileName);
    SaveToStream(file);
    // Reached only when saving did not raise; the existing file is replaced no earlier.
    file.Commit();
}

void TGraphic::LoadFromClipboardFormat(const CClipboardData& data)
{
    TBitmap bitmap;
    bitmap.LoadFromClipboardFormat(data);
    Assign(&bitmap);
}

CClipboardData TGraphic::SaveToClipboardFormat()
{
    TBitmap bitmap;
    bitmap.SetSize(GetWidth(), GetHeight());
    bitmap.GetCanvas().Draw(0, 0, *this);
    return bitmap.SaveToClipboardFormat();
}

void TGraphic::Changed()
{
    // Set before the event, so that a handler already sees it.
    Modified = true;
    if (OnChange)
        OnChange(this);
}

void TGraphic::Progress(TProgressStage stage, int percentDone, const QString& message)
{
    if (OnProgress)
        OnProgress(this, stage, percentDone, false, {}, message);
}
