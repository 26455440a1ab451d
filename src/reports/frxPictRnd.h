#pragma once

#include "platform/report/objects/PictureView.h"

enum TfrxPictStretchMethod { fpsmNoKeepAspect, fpsmKeepAspectShowAll, fpsmKeepAspectFillAll, fpsmFixedResolution };
enum TfrxGradientKind { gkNone, gkHorizontal, gkVertical, gkElliptic, gkRectangle, gkVertCenter, gkHorizCenter };

extern const CEnumType StretchMethodType;
extern const CEnumType GradientKindType;

/// A picture whose area may have rounded corners, a gradient behind it and a rounded frame. A two-colour library
/// picture can lose one of its colours and show the other in `ColorTo`, as a stamp does.
class TfrxPictRndView : public TfrxPictureView {
public:
    static const TfrxClass& Class();
    const TfrxClass& GetClass() const override { return Class(); }
    QString GetDescription() const override;

    TfrxPictRndView();

    /// In the device's pixels; empty without a picture.
    TRect GetPictureRect() const;
    /// From the picture's TIFF resolution tags, in dots per inch; 0 when it has none.
    int GetPictureResolution() const;
    void DrawGradient(TCanvas& canvas, int left, int top, int right, int bottom, int cornerWidth,
                      int cornerHeight) const;
    void Draw(TCanvas& canvas, double scaleX, double scaleY, double offsetX, double offsetY) override;
    void SetGradientKind(TfrxGradientKind kind) { GradientKind = kind; }

    TfrxPictStretchMethod StretchMethod = fpsmKeepAspectShowAll;
    /// For `fpsmFixedResolution`; 0 or less takes the picture's own.
    int Resolution = 600;
    /// In report units.
    double RoundRadius = 0;
    bool DrawRndFrame = false;
    /// The palette index, or the colour of a true-colour bitmap, that is left out; negative for none.
    int TransparentColorIndex = -1;
    TColor ColorTo = clBlack;
    TfrxGradientKind GradientKind = gkNone;

private:
    void PrepareTransparency(TGraphic& graphic) const;
    void DrawRoundFrame(TCanvas& canvas, QSizeF corner) const;
};

/// Registers the rounded picture with the report engine for as long as the program runs.
class TfrxPictRndObject {
public:
    TfrxPictRndObject();
};
