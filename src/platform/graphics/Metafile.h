#pragma once

#include "platform/graphics/FileGraphic.h"

/// An EMF or placeable WMF file. Only the bitmaps in it are played: drawing one that holds lines, shapes or text raises
/// `EInvalidGraphic`.
class TMetafile : public TFileGraphic {
public:
    static const TGraphicClass Class;

    TMetafile() { FTransparent = true; }
    const TGraphicClass& ClassType() const override { return Class; }

    void Draw(TCanvas& canvas, const TRect& rect) override;
    int GetWidth() const override { return FWidth; }
    int GetHeight() const override { return FHeight; }

protected:
    void Parse(const QByteArray& bytes) override;

private:
    int FWidth = 0, FHeight = 0;
};
