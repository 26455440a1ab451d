/*
 * Draws, loads and saves pictures with nothing but the program's own bitmap and Qt's PNG writer,
 * and holds the table of functions through which these can be replaced. The three plain functions
 * are the table's defaults.
 */
#include "platform/report/PictureHooks.h"

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Picture.h"
#include "platform/report/model/Component.h"
#include "platform/runtime/Stream.h"

#include <QBuffer>

namespace {

void PaintOnBitmap(TBitmap& bitmap, TGraphic& graphic, TColor background)
{
    bitmap.GetCanvas().Brush.Color = background;
    bitmap.SetPixelFormat(pf24bit);
    bitmap.SetSize(graphic.GetWidth(), graphic.GetHeight());
    bitmap.GetCanvas().Draw(0, 0, graphic);
}

} // namespace

void DrawPlainGraphic(TCanvas& canvas, const TRect& dest, TGraphic& graphic, const CPictureDrawing& drawing)
{
    if (!drawing.Transparent)
        return canvas.StretchDraw(dest, graphic);
    TBitmap keyed;
    // One colour serves as background and as key, so that what blends into the background drops
    // out with it.
    PaintOnBitmap(keyed, graphic, drawing.TransparentColor);
    keyed.SetTransparentColor(drawing.TransparentColor);
    keyed.SetTransparent(true);
    canvas.StretchDraw(dest, keyed);
}

bool LoadPlainPicture(TPicture& picture, TStream& stream, bool resetStreamPos, int64_t)
{
    // Emptied first, so the picture holds nothing old when the data are refused.
    picture.SetGraphic(nullptr);
    const int64_t start = resetStreamPos ? 0 : stream.GetPosition();
    stream.SetPosition(start);
    // The third byte stays zero and ends the string; a stream with fewer than two bytes simply
    // fails the comparison.
    char signature[3] = {};
    stream.Read(signature, 2);
    if (qstrcmp(signature, "BM") != 0)
        return false;
    // The bitmap reader needs the signature again.
    stream.SetPosition(start);
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->LoadFromStream(stream);
    picture.SetGraphic(std::move(bitmap));
    return true;
}

void SavePlainGraphic(TGraphic& graphic, TStream& stream, TfrxPictureType type)
{
    TBitmap bitmap;
    PaintOnBitmap(bitmap, graphic, clWhite);
    if (type == gpBMP)
        return bitmap.SaveToStream(stream);
    QBuffer buffer;
    // Other types raise here, before anything reaches the stream.
    if (type != gpPNG || !bitmap.ToImage().save(&buffer, "PNG"))
        throw EReportError(TranslateMessage("The picture cannot be written in this format"));
    stream.WriteBytes(buffer.data());
}

CPictureHooks& PictureHooks()
{
    // One table for all callers: assigning to a member changes what later calls do.
    static CPictureHooks hooks;
    return hooks;
}
