/*
 * Keeps a picture as encoded bytes beside its decoded graphic and draws it scaled, centred and
 * clipped into the object's rectangle. The template's Base64 text only sets the bytes, which
 * GetGraphic decodes on first use, while LoadPictureFromStream decodes a field's data at once. A
 * new picture gets a new content block, since other views may still show the old one.
 */
#include "platform/report/objects/PictureView.h"

#include "platform/dataset/Field.h"
#include "platform/graphics/Canvas.h"
#include "platform/runtime/Stream.h"

const TfrxClass& TfrxPictureView::Class()
{
    const auto getData = [](const TfrxComponent& view) -> Variant {
        return QString::fromLatin1(static_cast<const TfrxPictureView&>(view).FContent->Bytes.toBase64());
    };
    const auto setData = [](TfrxComponent& view, const Variant& text) {
        // The new block is not yet decoded, so setting the property costs no more than reading the
        // Base64.
        auto& content = static_cast<TfrxPictureView&>(view).FContent = std::make_shared<CContent>();
        content->Bytes = QByteArray::fromBase64(VarToStr(text).toLatin1());
    };
    static const TfrxClass info =
        ClassOf<TfrxPictureView>("TfrxPictureView", TfrxView::Class(),
                                 {
                                     Published("Stretched", &TfrxPictureView::Stretched),
                                     Published("KeepAspectRatio", &TfrxPictureView::KeepAspectRatio),
                                     Published("Center", &TfrxPictureView::Center),
                                     Published("Transparent", &TfrxPictureView::Transparent),
                                     AsColor(Published("TransparentColor", &TfrxPictureView::TransparentColor)),
                                     Published("HightQuality", &TfrxPictureView::HightQuality),
                                     {"Picture", CProperty::Text, getData, setData},
                                 });
    return info;
}

void TfrxPictureView::GetData(TfrxReport& report)
{
    if (IsDataField()) {
        TMemoryStream blob(GetField(report).GetAsBytes());
        LoadPictureFromStream(blob);
    } else if (!FContent->Bytes.isEmpty() && !GetGraphic()) {
        // No picture at all is allowed; only bytes that yield no graphic raise the error.
        throw EReportError(TranslateMessage("The picture's format is unknown"));
    }
}

bool TfrxPictureView::LoadPictureFromStream(TStream& stream, bool resetStreamPos, int64_t endStreamPos)
{
    FContent = std::make_shared<CContent>();
    // Set before the load, so that after a failed one GetGraphic finds an empty picture and does
    // not try again.
    FContent->IsDecoded = true;
    // Noted before the load moves the stream. Without a reset, a position of 100 and an end of 300
    // keep the 200 bytes from 100 on.
    const int64_t start = resetStreamPos ? 0 : stream.GetPosition();
    if (!PictureHooks().LoadPicture(FContent->Picture, stream, resetStreamPos, endStreamPos))
        return false;

    // The bytes are kept for saving the report.
    const int64_t end = endStreamPos >= 0 ? std::min(endStreamPos, stream.GetSize()) : stream.GetSize();
    FContent->Bytes.resize(std::max<int64_t>(end - start, 0));
    stream.SetPosition(start);
    stream.ReadBuffer(FContent->Bytes.data(), FContent->Bytes.size());
    return true;
}

TGraphic* TfrxPictureView::GetGraphic() const
{
    // Unknown data are tried only once, since the flag is set whatever the load returns. A
    // reader's exception leaves it unset.
    if (!FContent->IsDecoded && !FContent->Bytes.isEmpty()) {
        TMemoryStream stream(FContent->Bytes);
        PictureHooks().LoadPicture(FContent->Picture, stream, true, -1);
        FContent->IsDecoded = true;
    }
    TGraphic* graphic = FContent->Picture.GetGraphic();
    return graphic && !graphic->GetEmpty() ? graphic : nullptr;
}

// Needs a graphic. A 200 x 100 picture stretched into a 100 x 100 box with its ratio kept becomes
// 100 x 50, and Center moves it down by 25. An unstretched picture larger than its box gets a
// negative inset when centred, so that its middle shows.
TRect TfrxPictureView::FitPicture() const
{
    const QSizeF box(FRect.Width(), FRect.Height());
    QSizeF size(GetGraphic()->GetWidth() * FScaleX, GetGraphic()->GetHeight() * FScaleY);
    if (Stretched)
        size.scale(box, KeepAspectRatio ? Qt::KeepAspectRatio : Qt::IgnoreAspectRatio);
    const QSize inset = Center ? ((box - size) / 2).toSize() : QSize(0, 0);
    return TRect::FromQRect({{FRect.Left + inset.width(), FRect.Top + inset.height()}, size.toSize()});
}

void TfrxPictureView::DrawGraphic(TCanvas& canvas, const TRect& dest)
{
    PictureHooks().DrawGraphic(canvas, dest, *GetGraphic(), {TransparentColor, Transparent, HightQuality, IsPrinting});
}

void TfrxPictureView::Draw(TCanvas& canvas, double scaleX, double scaleY, double offsetX, double offsetY)
{
    BeginDraw(canvas, scaleX, scaleY, offsetX, offsetY);
    DrawBackground();
    if (GetGraphic()) {
        canvas.Paint([&](QPainter& painter) {
            // An unstretched picture can be larger than the object. A clip already set is
            // narrowed, not replaced, so that drawing stays within it.
            painter.setClipRect(FRect.ToQRect(), painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
            TCanvas clipped(painter);
            DrawGraphic(clipped, FitPicture());
        });
    }
    DrawFrame();
}
