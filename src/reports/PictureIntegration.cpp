/*
 * Connects the report engine's picture handling to the imaging library. `RegisterReportPictures`
 * installs three hooks, for drawing, loading and saving, and the engine's pictures then pass
 * through them. Each hook tells library graphics from other ones by a dynamic cast and leaves the
 * others to the engine's plain drawing or their own reader. Registration has to come first,
 * because formats are looked up in the library's registry.
 */
#include "reports/PictureIntegration.h"

#include "imaging/Registration.h"
#include "imaging/graphic/kuvGraphic.h"
#include "imaging/graphic/kuvGraphicFormats.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Picture.h"
#include "platform/report/ObjectList.h"
#include "platform/runtime/Stream.h"
#include "platform/script/Module.h"
#include "reports/frxPictRnd.h"
#include "reports/frxPictRndRTTI.h"
#include "reports/frxQRCode.h"
#include "reports/frxQRCodeRTTI.h"

namespace {

constexpr int HalftoneStretch = 4;
/// The background of a picture that goes to BMP, which is also its transparent colour.
constexpr TColor BmpGround = 0x123456;

/// A picture from a database field may begin with a header of 16-bit 1, 16-bit 256 and the length of what follows.
void SkipFieldHeader(TStream& stream, int64_t start)
{
    const int64_t size = stream.GetSize() - start;
    // Too short for a header; nothing has been read, so the stream still stands at the start.
    if (size < 8)
        return;
    uint16_t kind = 0, version = 0;
    uint32_t length = 0;
    stream.ReadBuffer(&kind, 2);
    stream.ReadBuffer(&version, 2);
    stream.ReadBuffer(&length, 4);
    // The length must match exactly: of 108 bytes, a header that says 100 is skipped and the
    // stream stays at byte 8. Anything else is taken for picture data and the stream goes back.
    if (kind != 1 || version != 0x0100 || length != size - 8)
        stream.SetPosition(start);
}

/// Over an opaque ground of the destination's size in the device's pixels, so that print stays sharp.
void DrawWithAlpha(TCanvas& canvas, const TRect& dest, TkuvGraphic& graphic, const CPictureDrawing& drawing)
{
    graphic.DrawWithAlphaTransparency = true;
    graphic.SetTransparent(true);
    graphic.StretchMode = HalftoneStretch;
    // A mirrored destination has negative sides, but a bitmap needs positive ones, and at least
    // one pixel. The original `dest` still goes to the final drawing.
    const TRect area = dest.Normalized();
    TBitmap ground;
    ground.SetPixelFormat(pf24bit);
    ground.SetSize(std::max(area.Width(), 1), std::max(area.Height(), 1));
    ground.GetCanvas().Brush.Color = drawing.Transparent ? drawing.TransparentColor : clWhite;
    ground.GetCanvas().FillRect({0, 0, ground.GetWidth(), ground.GetHeight()});
    // The alpha is blended here against the ground, so what reaches the canvas is an opaque
    // bitmap.
    ground.GetCanvas().StretchDraw({0, 0, ground.GetWidth(), ground.GetHeight()}, graphic);
    DrawPlainGraphic(canvas, dest, ground, drawing);
}

std::unique_ptr<TGraphic> CreateLibraryGraphic(const QString& extension)
{
    auto graphic = kuvCreateGraphicForExt(extension, true);
    if (!graphic)
        RefuseGraphicExtension(extension);
    return graphic;
}

} // namespace

[[noreturn]] void RefuseGraphicExtension(const QString& extension)
{
    throw Exception("Не вдалося створити графічний об'єкт. Не зареєстровано графічний клас, породжений від "
                    "TkuvGraphic, для розширення \"" +
                    extension + '"');
}

void DrawReportGraphic(TCanvas& canvas, const TRect& dest, TGraphic& graphic, const CPictureDrawing& drawing)
{
    canvas.Brush.Color = clWhite;
    auto* own = dynamic_cast<TkuvGraphic*>(&graphic);
    if (!own)
        return DrawPlainGraphic(canvas, dest, graphic, drawing);
    own->SetTransparent(drawing.Transparent);
    // Alpha is tested before the transparent colour, so such a picture is blended even when
    // `Transparent` is off.
    if (own->GetHasAlphaChannel())
        return DrawWithAlpha(canvas, dest, *own, drawing);
    // The library leaves out a transparent palette entry by itself; a transparent colour is the engine's business.
    if (!drawing.Transparent || own->GetTransparentColorIndex() >= 0)
        return canvas.StretchDraw(dest, *own);
    DrawPlainGraphic(canvas, dest, graphic, drawing);
}

bool LoadReportPicture(TPicture& picture, TStream& stream, bool resetStreamPos, int64_t endStreamPos)
{
    // Either the whole stream or what follows the current position is the picture; the header test
    // and the way back both count from here.
    const int64_t start = resetStreamPos ? 0 : stream.GetPosition();
    stream.SetPosition(start);
    std::unique_ptr<TGraphic> graphic;
    // An empty rest leaves `graphic` null, which ends in the same way as an unknown format.
    if (stream.GetSize() > start) {
        SkipFieldHeader(stream, start);
        graphic = kuvCreateGraphicForExt(kuvDetectGraphicFileExt(stream), false);
    }
    if (!graphic) {
        picture.SetGraphic(nullptr);
        return false;
    }
    // The pointer is given away on the next line, so the reading below goes through this
    // reference.
    TGraphic& loading = *graphic;
    picture.SetGraphic(std::move(graphic));
    // The library reads from where the stream stands, and no further than the picture's end.
    if (auto* own = dynamic_cast<TkuvGraphic*>(&loading)) {
        // With the end at 500 and the stream at 108 the limit is 392 bytes. An end already passed
        // gives 0, and a negative end means no limit, passed on as -1.
        own->LoadFromStreamEx(stream,
                              endStreamPos >= 0 ? std::max<int64_t>(endStreamPos - stream.GetPosition(), 0) : -1);
        // Every drawing would otherwise decode the shown page's strips anew; a damaged strip shows here, once.
        if (!own->GetEmpty())
            own->SetAllImagesLocation(tialCurrOnlyUnpacked);
    } else
        loading.LoadFromStream(stream);
    return true;
}

void SaveReportGraphic(TGraphic& graphic, TStream& stream, TfrxPictureType type)
{
    // Indexed by the picture type, so the order must follow that enumeration. The metafile entries
    // only hold their places, as those types raise before the lookup.
    static const char* const Extensions[] = {"png", "bmp", "emf", "wmf", "jpg", "gif"};
    if (type == gpEMF || type == gpWMF)
        throw Exception(TranslateMessage("A picture of a report cannot be converted into a vector metafile"));
    if (type != gpBMP) {
        const auto converted = CreateLibraryGraphic(Extensions[type]);
        converted->Assign(&graphic);
        return converted->SaveToStream(stream);
    }
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf24bit);
    bitmap.SetSize(graphic.GetWidth(), graphic.GetHeight());
    // The ground colour shows wherever the picture is transparent, and naming the same colour as
    // transparent below lets those places be recognised again.
    bitmap.GetCanvas().Brush.Color = BmpGround;
    bitmap.GetCanvas().FillRect({0, 0, bitmap.GetWidth(), bitmap.GetHeight()});
    bitmap.GetCanvas().Draw(0, 0, graphic);
    bitmap.SetTransparentColor(BmpGround);
    bitmap.SaveToStream(stream);
}

QString GetPictureOpenFilter()
{
    const QString masks = kuvGetGraphicFilter(TGraphic::Class);
    // The masks appear twice: with spaces in the visible text, and with semicolons in the part
    // that the dialog filters by.
    return TranslateMessage("Pictures") + " (" + QString(masks).replace(';', ' ') + ")|" + masks + '|' +
           TranslateMessage("All files") + "|*.*";
}

void RegisterReportPictures()
{
    // A local static is initialised once, even when threads race for it. If a step throws, it
    // counts as not initialised and the next call runs all the steps again.
    [[maybe_unused]] static const bool once = [] {
        kuvRegisterImaging();
        PictureHooks() = {DrawReportGraphic, LoadReportPicture, SaveReportGraphic};
        RegisterReportClass(TfrxPictRndView::Class());
        RegisterReportClass(TfrxQRCodeView::Class());
        RegisterRTTIModule<TFunctionsPictRnd>("TFunctionsPictRnd");
        RegisterRTTIModule<TFunctionsQRCode>("TFunctionsQRCode");
        return true;
    }();
}
