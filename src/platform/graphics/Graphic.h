#pragma once

#include "platform/graphics/Dib.h"
#include "platform/runtime/Exception.h"

#include <functional>

class TCanvas;
class TGraphic;
class TStream;
struct CClipboardData;

DECLARE_EXCEPTION(EInvalidGraphic, Exception);
DECLARE_EXCEPTION(EInvalidGraphicOperation, Exception);

enum TPixelFormat { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom };

/// `pfCustom` for anything but a bitmap depth.
TPixelFormat PixelFormatOfBitCount(int bitCount);
/// 0 for the formats that are no bitmap depth.
int PixelFormatToBitsPerPixel(TPixelFormat format);

enum TProgressStage { psStarting, psRunning, psEnding };
using TProgressEvent = std::function<void(TGraphic* sender, TProgressStage stage, int percentDone, bool redrawNow,
                                          const TRect& rect, const QString& message)>;

/// A class of graphics as a value, for the registries. Each class has one, its static member `Class`:
/// `const TGraphicClass TIcon::Class{"TIcon", &TGraphic::Class, CreateGraphic<TIcon>};`
struct TGraphicClass {
    const char* Name;
    const TGraphicClass* Parent;
    std::unique_ptr<TGraphic> (*Create)() = nullptr; ///< null for an abstract class

    /// True for the class itself too.
    bool InheritsFrom(const TGraphicClass& ancestor) const;
};

template <class Graphic>
std::unique_ptr<TGraphic> CreateGraphic()
{
    return std::make_unique<Graphic>();
}

/// A picture of any kind.
class TGraphic {
public:
    static const TGraphicClass Class;

    TGraphic() = default;
    TGraphic(const TGraphic&) = delete;
    TGraphic& operator=(const TGraphic&) = delete;
    virtual ~TGraphic() = default;

    virtual const TGraphicClass& ClassType() const = 0;

    /// Takes another graphic's picture; null empties this one. By default the source is asked to give it.
    virtual void Assign(TGraphic* source);
    /// By default raises `EConvertError`.
    virtual void AssignTo(TGraphic& dest);
    virtual void Draw(TCanvas& canvas, const TRect& rect) = 0;

    virtual bool GetEmpty() const = 0;
    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
    /// By default raise `EInvalidGraphicOperation`.
    virtual void SetWidth(int width);
    virtual void SetHeight(int height);
    virtual TPaletteHandle GetPalette() { return nullptr; }
    virtual void SetPalette(TPaletteHandle) {}

    bool GetTransparent() const { return FTransparent; }
    void SetTransparent(bool transparent);

    virtual void LoadFromFile(const QString& fileName);
    /// A failure leaves an existing file as it was.
    virtual void SaveToFile(const QString& fileName);
    virtual void LoadFromStream(TStream& stream) = 0;
    virtual void SaveToStream(TStream& stream) = 0;
    /// The form in which a graphic is kept inside other data; by default that of its files.
    virtual void ReadData(TStream& stream) { LoadFromStream(stream); }
    virtual void WriteData(TStream& stream) { SaveToStream(stream); }

    /// By default through a bitmap.
    virtual void LoadFromClipboardFormat(const CClipboardData& data);
    virtual CClipboardData SaveToClipboardFormat();

    /// Sets `Modified` and fires `OnChange`.
    void Changed();
    /// Fires `OnProgress`.
    void Progress(TProgressStage stage, int percentDone, const QString& message);

    bool Modified = false;
    bool PaletteModified = false;
    std::function<void(TGraphic* sender)> OnChange;
    TProgressEvent OnProgress;

protected:
    bool FTransparent = false;
};
