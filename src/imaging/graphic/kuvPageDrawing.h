#pragma once

#include "imaging/graphic/kuvCustomGraphic.h"
#include "imaging/stretch/kuvDibStretch.h"
#include "platform/graphics/DeviceContext.h"

/// Set while a page is resampled: a halftone drawing into a bitmap then always goes through the library's own stretch.
/// Each thread has its own, so that a picture drawn on another thread at the time is drawn as ever.
inline thread_local bool kuvResampling = false;

/// One drawing of one storage. The device context stretches it, unless the target is a true-colour bitmap and alpha,
/// soft transparency or rotation call for the library's own stretches.
class CPageDrawing {
public:
    CPageDrawing(TkuvCustomGraphic& graphic, CDeviceContext& context, TkuvSharedImage& image, const TRect& rect,
                 bool destHasAlpha);

    void Run(TkuvDIBOrientation orientation, double gamma, const TkuvGraphicProgress& progress);

private:
    TRect VisibleSource() const;
    int ChooseStretchMode() const;
    void ChooseTransparency();
    bool NeedsOwnStretch() const;
    void PrepareOwnStretch(TkuvDIBOrientation orientation);
    void ApplyGamma(double gamma);
    void DrawBlock(const CPixelBlock& block, const TkuvGraphicProgress& progress);
    void Report(const TkuvGraphicProgress& progress, TProgressStage stage, int done, int total);

    TkuvCustomGraphic& FGraphic;
    CDeviceContext& FContext;
    TkuvSharedImage& FImage;
    const TkuvImageInfo FInfo;
    const TRect FRect;
    const bool FDestHasAlpha;
    const QTransform FWorld, FToDest;

    int FStretchMode = COLORONCOLOR;
    /// Halftone, or as good as halftone for the purposes of alpha.
    bool FSmooth = false;
    bool FOwnStretch = false;
    TColorTable FPalette;
    CDibStretch FStretch;
    QTransform FToTarget; ///< from the page to the target's rows as they lie in memory
    TBitmapHandle FClipMask;
    int FLastPercent = 0;
};
