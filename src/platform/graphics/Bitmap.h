#pragma once

#include "platform/graphics/Canvas.h"
#include "platform/graphics/Graphic.h"

enum TAlphaFormat { afIgnored, afDefined };
enum TTransparentMode { tmAuto, tmFixed };

/// A bitmap that can be drawn on, and its BMP files. `pfDevice`, `pf15bit` and `pf16bit` pixels are kept in 24 bits.
class TBitmap : public TGraphic {
public:
    static const TGraphicClass Class;

    TBitmap();
    const TGraphicClass& ClassType() const override { return Class; }

    void Assign(TGraphic* source) override;
    void Draw(TCanvas& canvas, const TRect& rect) override;

    bool GetEmpty() const override { return !FDib; }
    int GetWidth() const override { return FWidth; }
    int GetHeight() const override { return FHeight; }
    void SetWidth(int width) override { SetSize(width, FHeight); }
    void SetHeight(int height) override { SetSize(FWidth, height); }
    /// The pixels stay at the top left; new area takes the colour of the canvas's brush.
    void SetSize(int width, int height);

    TPixelFormat GetPixelFormat() const { return FPixelFormat; }
    /// Converts the pixels, to the standard palette where the format has one.
    void SetPixelFormat(TPixelFormat format);
    TPaletteHandle GetPalette() override;
    /// The indices stay as they are.
    void SetPalette(TPaletteHandle palette) override;

    /// The pixels themselves, not a copy; null when empty.
    const TBitmapHandle& GetHandle() const { return FDib; }
    void SetHandle(TBitmapHandle dib);
    TCanvas& GetCanvas() { return FCanvas; }
    QImage ToImage() const;

    /// The colour left out when the bitmap is transparent; with `tmAuto` that of the bottom left pixel.
    TColor GetTransparentColor() const;
    /// Sets `tmFixed`; `clDefault` goes back to `tmAuto`.
    void SetTransparentColor(TColor color);

    void LoadFromStream(TStream& stream) override;
    void SaveToStream(TStream& stream) override;
    void LoadFromClipboardFormat(const CClipboardData& data) override;
    CClipboardData SaveToClipboardFormat() override;

    /// Whether the fourth byte of a 32-bit pixel is alpha.
    TAlphaFormat AlphaFormat = afIgnored;
    TTransparentMode TransparentMode = tmAuto;

private:
    bool HasAlpha() const { return AlphaFormat == afDefined && FPixelFormat == pf32bit; }
    void Rebuild(int width, int height, TPixelFormat format, TColorSpan colors);

    TBitmapHandle FDib;
    int FWidth = 0, FHeight = 0;
    TPixelFormat FPixelFormat = pfDevice;
    TColorTable FColorsWhileEmpty;
    TColor FTransparentColor = clDefault;
    TCanvas FCanvas;
};
