#pragma once

#include "imaging/core/kuvProgress.h"
#include "platform/graphics/XForm.h"

enum EStretchDIBToDIBTransparencyMode {
    sdtmNone,
    sdtmTransparentColorIndex, ///< one palette entry is left out
    sdtmAlphaChannel,          ///< the fourth byte of a pixel or palette entry is alpha
    /// The samples are amounts of one ink: the last palette colour when the transparent index is 0, else the first.
    sdtmSingleAlphaChannel,
};

enum EStretchDIBToDIBDestTransparencyMode {
    sddtmOpaque,  ///< the source is laid over the destination, which becomes opaque
    sddtmReplace, ///< the destination takes the source's colour and alpha
    sddtmBlend,   ///< the source is laid over the destination, whose alpha counts
};

/// A drawing from any bitmap into one of 24 or 32 bits, entirely in memory. Rows are counted in memory order.
struct CDibStretch {
    CDib* Dest = nullptr;
    TRect DestRect = {};   ///< no pixel outside it changes
    TXForm Transform = {}; ///< from source to destination
    const CDib* Source = nullptr;
    TRect SourceRect = {};
    TColorSpan Palette = {}; ///< in place of the source's own colours
    int TransparentIndex = -1;
    EStretchDIBToDIBTransparencyMode Mode = sdtmNone;
    EStretchDIBToDIBDestTransparencyMode DestMode = sddtmOpaque;
    const CDib* Mask = nullptr; ///< one bit for each pixel of `DestRect`; under a 0 nothing changes
    TkuvGraphicProgress Progress = {};

    /// `Mode`, less what the index or the source's depth makes meaningless.
    EStretchDIBToDIBTransparencyMode EffectiveMode() const;
    /// 256 entries; those that the palette lacks are zeros.
    std::array<TRGBQuad, 256> FullPalette() const;

    /// Calls `draw(x, y, pixel)` for the destination pixels of the area that the mask admits.
    template <class Draw>
    void ForEachDestPixel(const TRect& area, const char* message, Draw draw) const
    {
        const int pixelSize = Dest->GetBitCount() / 8;
        TkuvGraphicProgressCounter counter(Progress, area.Height(), message);
        for (int y = area.Top; y < area.Bottom; ++y) {
            counter.Advance();
            const uint8_t* maskRow = Mask ? Mask->MemoryRow(y - DestRect.Top) : nullptr;
            uint8_t* pixel = Dest->MemoryRow(y) + ptrdiff_t(area.Left) * pixelSize;
            for (int x = area.Left; x < area.Right; ++x, pixel += pixelSize)
                if (!maskRow || ReadDibSample(maskRow, x - DestRect.Left, 1))
                    draw(x, y, CDestPixel{pixel, pixelSize == 4});
        }
    }

    /// A pixel of 24 bits counts as opaque.
    struct CDestPixel {
        uint8_t* Bytes;
        bool HasAlpha;

        int64_t Alpha() const { return HasAlpha ? Bytes[3] : 255; }
        void SetAlpha(int64_t alpha) const
        {
            if (HasAlpha)
                Bytes[3] = std::min<int64_t>(alpha, 255);
        }
        /// `level(k, old level)` gives blue, green and red in turn.
        template <class Level>
        void Set(Level level, int64_t alpha) const
        {
            for (int k = 0; k < 3; ++k)
                Bytes[k] = std::min<int64_t>(level(k, int64_t(Bytes[k])), 255);
            SetAlpha(alpha);
        }
    };
};

/// Blue, green, red or alpha.
inline int64_t ChannelOf(TRGBQuad color, int k)
{
    return color.Value() >> 8 * k & 0xFF;
}

/// Through any transform, with bilinear weights.
void kuvStretchDIBToDIBBilinear(const CDibStretch& stretch);
/// Scales, mirrors and moves only: reduces by averaging, and enlarges or mirrors by taking the nearest pixel.
void kuvStretchDIBToDIBNonRotated(const CDibStretch& stretch);
/// The same through the general drawers alone, whose bytes the quicker ones for common sources must match.
void kuvStretchDIBToDIBNonRotatedPlainly(const CDibStretch& stretch);

TXForm InvertXForm(const TXForm& transform);
QPointF TransformPoint(const TXForm& transform, QPointF point);
QRectF TransformedBounds(const TXForm& transform, const TRect& rect);
