/*
 * Decodes a picture held in memory into a QImage. The format is detected from the content, a
 * graphic of the matching class loads the bytes, and the graphic's class then decides how its
 * pixels are obtained.
 */
#include "imaging/PictureLoader.h"

#include "imaging/graphic/kuvCustomGraphic.h"
#include "imaging/graphic/kuvGraphicFormats.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/DibFormat.h"
#include "platform/graphics/Metafile.h"
#include "platform/runtime/Stream.h"

namespace {

QImage Compose(TkuvCustomGraphic& graphic)
{
    const TkuvSharedImage& image = *graphic.GetActiveImage();
    // Checked before a 32-bit bitmap is created from the image's width and height.
    if (image.IsPacked())
        image.PackedData.CheckPlausibleSize();
    const TBitmapHandle ground = CDib::Create(image.GetWidth(), image.GetHeight(), 32);
    CDibContext context(ground);
    graphic.DrawOnDC(context, ground->GetBounds(), edoTopDown, 1, true);
    return ground->ToImage(true);
}

} // namespace

QImage kuvLoadPicture(const QByteArray& bytes)
{
    TMemoryStream stream(bytes);
    const auto graphic = kuvCreateGraphicForExt(kuvDetectGraphicFileExt(stream), false);
    if (graphic)
        graphic->LoadFromStream(stream);
    // A format without a graphic and a graphic that stayed empty after loading end in the same
    // error.
    if (!graphic || graphic->GetEmpty())
        RaiseInvalidPicture();
    if (auto* own = dynamic_cast<TkuvCustomGraphic*>(graphic.get()))
        return Compose(*own);

    TBitmap bitmap;
    // A metafile is a list of drawing commands, so it is played onto a bitmap of its own size;
    // other graphics are assigned directly.
    if (graphic->ClassType().InheritsFrom(TMetafile::Class)) {
        bitmap.SetSize(graphic->GetWidth(), graphic->GetHeight());
        bitmap.GetCanvas().Draw(0, 0, *graphic);
    } else {
        bitmap.Assign(graphic.get());
    }
    return bitmap.ToImage();
}
