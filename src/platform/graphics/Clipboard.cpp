/*
 * Carries pictures between the desktop's clipboard and `CClipboardData`. `GetData` reads the one
 * form asked for, while `SetData` puts the picture there both as BMP data and as an image, so
 * either format can be read back.
 */
#include "platform/graphics/Clipboard.h"

#include "platform/graphics/DibFormat.h"
#include "platform/graphics/Graphic.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

namespace {

const char* const BmpType = "image/bmp";

} // namespace

bool TClipboard::HasFormat(uint16_t format) const
{
    const QMimeData* content = QGuiApplication::clipboard()->mimeData();
    return content &&
           ((format == CF_DIB && content->hasFormat(BmpType)) || (format == CF_BITMAP && content->hasImage()));
}

CClipboardData TClipboard::GetData(uint16_t format) const
{
    if (!HasFormat(format))
        return {format};
    const QClipboard& clipboard = *QGuiApplication::clipboard();
    // A packed bitmap is a BMP file without its file header, so that many bytes are dropped.
    if (format == CF_DIB)
        return {.Format = format, .PackedDib = clipboard.mimeData()->data(BmpType).mid(BmpFileHeaderSize)};
    return {.Format = format, .Bitmap = CDib::FromImage(clipboard.image())};
}

void TClipboard::SetData(const CClipboardData& data)
{
    // Data without a picture clears the clipboard, so copying an empty bitmap does too.
    if (!data.HasData())
        return QGuiApplication::clipboard()->clear();
    const TBitmapHandle dib = data.Bitmap ? data.Bitmap : DecodePackedDib(data.PackedDib).Dib;
    auto content = std::make_unique<QMimeData>();
    content->setData(BmpType, EncodeBmpFile(*dib, false));
    content->setImageData(dib->ToImage());
    // The clipboard takes ownership of the content.
    QGuiApplication::clipboard()->setMimeData(content.release());
}

void TClipboard::Assign(TGraphic& graphic)
{
    SetData(graphic.SaveToClipboardFormat());
}
