#pragma once

#include "platform/graphics/FileGraphic.h"

/// An ICO file, shown by its largest picture.
class TIcon : public TFileGraphic {
public:
    static const TGraphicClass Class;

    TIcon() { FTransparent = true; }
    const TGraphicClass& ClassType() const override { return Class; }

    /// A bitmap gets 32 bits with alpha.
    void AssignTo(TGraphic& dest) override;
    void Draw(TCanvas& canvas, const TRect& rect) override;
    int GetWidth() const override { return FPicture ? FPicture->GetWidth() : 0; }
    int GetHeight() const override { return FPicture ? FPicture->GetHeight() : 0; }

protected:
    void Parse(const QByteArray& bytes) override;

private:
    TBitmapHandle FPicture;
};
