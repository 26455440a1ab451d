/*
 * Keeps a pixel buffer together with a canvas that draws on it. A new size or pixel format goes
 * through `Rebuild`, which makes another buffer and copies the old picture into it; loading,
 * assigning and pasting go through `SetHandle`, which takes size and format from the buffer it is
 * given. Both select the buffer into `FCanvas`, or drawing would go on in the old one, and call
 * `Changed` last, when the fields agree again.
 */
#include "platform/graphics/Bitmap.h"

#include "platform/graphics/Clipboard.h"
#include "platform/graphics/DibFormat.h"
#include "platform/runtime/Stream.h"

#include <QImage>

const TGraphicClass TBitmap::Class{"TBitmap", &TGraphic::Class, CreateGraphic<TBitmap>};

TBitmap::TBitmap()
{
    FCanvas.OnChange = [this] { Changed(); };
}

void TBitmap::Assign(TGraphic* source)
{
    if (!source)
        return SetHandle(nullptr);
    const auto* bitmap = dynamic_cast<TBitmap*>(source);
    if (!bitmap)
        return TGraphic::Assign(source);
    if (bitmap == this)
        return;
    // These are set before `SetHandle`, which reports the change, so that a listener sees the new
    // settings with the new pixels.
    AlphaFormat = bitmap->AlphaFormat;
    TransparentMode = bitmap->TransparentMode;
    FTransparentColor = bitmap->FTransparentColor;
    FTransparent = bitmap->FTransparent;
    // A copy, so that drawing on one bitmap leaves the other as it was.
    SetHandle(bitmap->FDib ? bitmap->FDib->Clone() : nullptr);
}

void TBitmap::Draw(TCanvas& canvas, const TRect& rect)
{
    if (!FDib)
        return;
    CDeviceContext& context = canvas.GetHandle();
    // Averaging would leave a fringe of the transparent colour's neighbours.
    context.StretchMode = FTransparent && !HasAlpha() ? COLORONCOLOR : HALFTONE;
    context.Transfer({.Dest = rect,
                      .Source = FDib.get(),
                      .SourceRect = FDib->GetBounds(),
                      .TransparentColor = FTransparent && !HasAlpha() ? GetTransparentColor() : clNone,
                      .BlendAlpha = HasAlpha()});
}

void TBitmap::Rebuild(int width, int height, TPixelFormat format, TColorSpan colors)
{
    TBitmapHandle dib;
    if (width > 0 && height > 0) {
        const int bitCount = PixelFormatToBitsPerPixel(format);
        // A format for which the bit count is 0 is kept in 24 bits.
        dib = CDib::Create(width, height, bitCount != 0 ? bitCount : 24, colors);
        // The whole area is filled first and the old picture laid over it, which leaves the
        // brush's colour in the new area only.
        FillDib(*dib, dib->GetBounds(), {FCanvas.Brush.Color});
        if (FDib)
            BlitDib(dib, {}, *FDib);
    }
    FColorsWhileEmpty = TColorTable(colors.begin(), colors.end());
    FDib = std::move(dib);
    // The size is kept even without pixels, so it can be set one side at a time: from empty, a
    // width of 10 gives 10 by 0 and no buffer, and a height of 5 then builds 10 by 5.
    FWidth = std::max(width, 0);
    FHeight = std::max(height, 0);
    FPixelFormat = format;
    FCanvas.SelectBitmap(FDib);
    Changed();
}

void TBitmap::SetSize(int width, int height)
{
    if (width != FWidth || height != FHeight)
        Rebuild(width, height, FPixelFormat, PaletteColors(GetPalette()));
}

void TBitmap::SetPixelFormat(TPixelFormat format)
{
    if (format == pfCustom)
        throw EInvalidGraphic(TranslateMessage("Invalid pixel format"));
    if (format != FPixelFormat)
        Rebuild(FWidth, FHeight, format, StandardColors(PixelFormatToBitsPerPixel(format)));
}

TPaletteHandle TBitmap::GetPalette()
{
    // An empty bitmap has no buffer to hold colours, so those set or kept earlier come from
    // `FColorsWhileEmpty`.
    return CreatePalette(FDib ? FDib->GetColors() : FColorsWhileEmpty);
}

void TBitmap::SetPalette(TPaletteHandle palette)
{
    const TColorSpan colors = PaletteColors(palette);
    // A null palette brings back the standard colours of the current format.
    FColorsWhileEmpty =
        palette ? TColorTable(colors.begin(), colors.end()) : StandardColors(PixelFormatToBitsPerPixel(FPixelFormat));
    if (FDib)
        FDib->SetColors(FColorsWhileEmpty);
    PaletteModified = true;
    Changed();
}

void TBitmap::SetHandle(TBitmapHandle dib)
{
    FDib = std::move(dib);
    FWidth = FDib ? FDib->GetWidth() : 0;
    FHeight = FDib ? FDib->GetHeight() : 0;
    FPixelFormat = FDib ? PixelFormatOfBitCount(FDib->GetBitCount()) : pfDevice;
    FColorsWhileEmpty.clear();
    FCanvas.SelectBitmap(FDib);
    Changed();
}

QImage TBitmap::ToImage() const
{
    return FDib ? FDib->ToImage(HasAlpha()) : QImage();
}

TColor TBitmap::GetTransparentColor() const
{
    if (TransparentMode == tmFixed && FTransparentColor != clDefault)
        return ColorToRGB(FTransparentColor);
    // Row 0 is the top one, so the bottom left pixel is in row `FHeight - 1`.
    return FDib ? FDib->GetPixel(0, FHeight - 1) : clWhite;
}

void TBitmap::SetTransparentColor(TColor color)
{
    FTransparentColor = color;
    TransparentMode = color == clDefault ? tmAuto : tmFixed;
    Changed();
}

void TBitmap::LoadFromStream(TStream& stream)
{
    const QByteArray bytes = stream.ReadToEnd();
    // An empty stream gives an empty bitmap and no error, which matches `SaveToStream`, where an
    // empty bitmap writes nothing.
    const CDecodedDib decoded = bytes.isEmpty() ? CDecodedDib() : DecodeBmpFile(bytes);
    AlphaFormat = decoded.HasAlpha ? afDefined : afIgnored;
    SetHandle(decoded.Dib);
}

void TBitmap::SaveToStream(TStream& stream)
{
    if (FDib)
        stream.WriteBytes(EncodeBmpFile(*FDib, HasAlpha()));
}

void TBitmap::LoadFromClipboardFormat(const CClipboardData& data)
{
    if (data.Format != CF_DIB && !(data.Format == CF_BITMAP && data.Bitmap))
        throw EInvalidGraphic(TranslateMessage("Unsupported clipboard format"));
    // The bitmap is cloned because the palette below is written into it, and the caller's data
    // must not change.
    const CDecodedDib decoded =
        data.Format == CF_DIB ? DecodePackedDib(data.PackedDib) : CDecodedDib{data.Bitmap->Clone()};
    if (data.Palette)
        decoded.Dib->SetColors(*data.Palette);
    AlphaFormat = decoded.HasAlpha ? afDefined : afIgnored;
    SetHandle(decoded.Dib);
}

CClipboardData TBitmap::SaveToClipboardFormat()
{
    // A copy, so later drawing does not alter what was handed out.
    return FDib ? CClipboardData{.Format = CF_BITMAP, .Bitmap = FDib->Clone(), .Palette = GetPalette()}
                : CClipboardData();
}
