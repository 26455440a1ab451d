#pragma once

#include "platform/graphics/Brush.h"
#include "platform/graphics/Dib.h"

#include <QRegion>
#include <QTransform>
#include <functional>
#include <optional>

class QPainter;

/// How a reduced picture is sampled: `HALFTONE` averages the pixels, every other mode picks one.
enum TStretchMode : int { BLACKONWHITE = 1, WHITEONBLACK = 2, COLORONCOLOR = 3, HALFTONE = 4 };

/// A rectangle of a bitmap and where it goes.
struct CTransfer {
    TRect Dest = {}; ///< mirrored when its sides are not in order
    const CDib* Source = nullptr;
    /// May reach beyond the bitmap; only what exists is drawn. So the pieces of a picture that are each given the whole
    /// picture's rectangles meet exactly.
    TRect SourceRect = {};
    TColorSpan Palette = {}; ///< in place of the source's own colours
    int TransparentIndex = -1;
    TColor TransparentColor = clNone;
    bool BlendAlpha = false; ///< the fourth byte of a pixel or palette entry is alpha
};

/// Something to draw on, with the state that governs the drawing.
class CDeviceContext {
public:
    /// A `Gamma` that changes nothing.
    static constexpr int NeutralGamma = 10000;

    CDeviceContext() = default;
    CDeviceContext(const CDeviceContext&) = delete;
    CDeviceContext& operator=(const CDeviceContext&) = delete;
    virtual ~CDeviceContext() = default;

    virtual void Transfer(const CTransfer& transfer) = 0;
    /// Text and shapes, under the context's clip and transform.
    virtual void Paint(const std::function<void(QPainter&)>& draw) = 0;
    virtual void FillRect(const TRect& rect, const TBrush& brush);

    virtual QTransform GetWorldTransform() const = 0;
    virtual void SetWorldTransform(const QTransform& transform) = 0;
    /// Encloses all that drawing can change, in the coordinates before the world transform.
    virtual TRect GetClipBox() const = 0;

    /// The bitmap that is drawn on, when there is one.
    virtual CDib* GetDib() const { return nullptr; }
    /// The bitmap's pixels that drawing can change.
    virtual QRegion GetClipRegion() const { return {}; }

    int StretchMode = COLORONCOLOR;
    /// The power, in ten-thousandths, to which a `HALFTONE` transfer raises each colour channel.
    int Gamma = NeutralGamma;
};

/// Draws on a bitmap; without one it draws nothing.
class CDibContext : public CDeviceContext {
public:
    explicit CDibContext(TBitmapHandle dib = nullptr) : FDib(std::move(dib)) {}

    void SelectBitmap(TBitmapHandle dib) { FDib = std::move(dib); }
    /// In the bitmap's pixels; none lifts the clip.
    void SetClipRegion(std::optional<QRegion> region) { FClip = std::move(region); }

    void Transfer(const CTransfer& transfer) override;
    void Paint(const std::function<void(QPainter&)>& draw) override;
    void FillRect(const TRect& rect, const TBrush& brush) override;
    QTransform GetWorldTransform() const override { return FTransform; }
    void SetWorldTransform(const QTransform& transform) override { FTransform = transform; }
    TRect GetClipBox() const override;
    CDib* GetDib() const override { return FDib.get(); }
    QRegion GetClipRegion() const override;

private:
    bool CopyUnchanged(const CTransfer& transfer);
    void PaintOnImage(QImage& image, const std::function<void(QPainter&)>& draw) const;

    TBitmapHandle FDib;
    std::optional<QRegion> FClip;
    QTransform FTransform;
};

/// Draws through an active painter, whose clip and transform are the context's: screen, printer and PDF.
class CPainterContext : public CDeviceContext {
public:
    explicit CPainterContext(QPainter& painter) : FPainter(painter) {}

    void Transfer(const CTransfer& transfer) override;
    void Paint(const std::function<void(QPainter&)>& draw) override;
    QTransform GetWorldTransform() const override;
    void SetWorldTransform(const QTransform& transform) override;
    TRect GetClipBox() const override;

private:
    void TransferInDevicePixels(const CTransfer& transfer);
    void TransferAtFullResolution(const CTransfer& transfer);

    QPainter& FPainter;
};

/// Copies a whole bitmap into another at its natural size; colours are matched to the target's palette.
void BlitDib(const TBitmapHandle& target, TPoint to, const CDib& source);
