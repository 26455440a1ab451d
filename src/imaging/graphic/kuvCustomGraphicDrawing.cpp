/*
 * Draws pages onto a device context or a tiled bitmap, and blends foreign bitmaps into the active
 * page. The drawing calls meet in DrawImageEx, which filters out what cannot show and hands the
 * rest to a CPageDrawing. With automatic choice, DrawOnDC first activates the page that suits the
 * target size, so drawing can change the page index. Tiled targets are served by recursion: a
 * packed image is split into decoded blocks, and each block is then drawn tile by tile.
 */
#include "imaging/graphic/kuvCustomGraphic.h"

#include "imaging/core/kuvErrors.h"
#include "imaging/graphic/kuvPageDrawing.h"
#include "platform/graphics/Canvas.h"

#include <cmath>

void TkuvCustomGraphic::Draw(TCanvas& canvas, const TRect& rect)
{
    if (GetPagesCount() > 0)
        DrawOnDC(canvas.GetHandle(), rect);
}

void TkuvCustomGraphic::DrawImage(TCanvas& canvas, int pageIndex, const TRect& rect)
{
    if (pageIndex < 0 || pageIndex >= GetPagesCount())
        return;
    // First, as the canvas may be this graphic's own and give the page another storage.
    CDeviceContext& context = canvas.GetHandle();
    DrawImageEx(context, &GetPages(pageIndex)->GetImage(), rect, edoUnknown, 1, false);
}

void TkuvCustomGraphic::DrawOnDC(CDeviceContext& context, const TRect& rect, TkuvDIBOrientation dib_orientation,
                                 double gamma, bool dest_has_alpha_channel)
{
    // This may change the active page, so the image must be asked for after it.
    DoAutoChooseImage(rect, context);
    DrawImageEx(context, GetActiveImage(), rect, dib_orientation, gamma, dest_has_alpha_channel);
}

void TkuvCustomGraphic::DoAutoChooseImage(const TRect& rect, const CDeviceContext& context)
{
    if (!GetAutoChooseImage() || GetPagesCount() <= 1)
        return;
    const QTransform world = context.GetWorldTransform();
    // Sizes are compared in device pixels: with a world transform that scales by 2, a rectangle
    // 300 wide asks for 600. A mirrored rectangle is normalized first, as its width would be
    // negative.
    const int width = FloorToCoordinate(std::hypot(world.m11(), world.m21()) * rect.Normalized().Width());
    const int height = FloorToCoordinate(std::hypot(world.m12(), world.m22()) * rect.Normalized().Height());

    // The largest page is the fallback when none covers the target.
    int chosen = IndexOfLargestPage(), smallestSum = INT32_MAX;
    for (int i = 0; i < GetPagesCount(); ++i) {
        const TkuvSharedImage& image = GetPages(i)->GetImage();
        const int sum = image.GetWidth() + image.GetHeight(), leastMargin = i == 0 ? 1 : 0;
        // A page qualifies if it covers both sides, and the smallest sum wins. For a target of 300
        // by 200, pages of 800 by 600, 400 by 300 and 200 by 150 leave the first two, with sums
        // 1400 and 700, so the second is chosen. The first page must exceed the target by a pixel
        // each way.
        if (std::min(image.GetWidth() - width, image.GetHeight() - height) >= leastMargin && sum < smallestSum) {
            smallestSum = sum;
            chosen = i;
        }
    }
    SetPageIndex(chosen);
}

void TkuvCustomGraphic::DrawImageEx(CDeviceContext& context, TkuvSharedImage* image, const TRect& rect,
                                    TkuvDIBOrientation dib_orientation, double gamma, bool dest_has_alpha_channel,
                                    const TkuvGraphicProgress& progress)
{
    // A null image arrives here when DrawOnDC finds no active page, and draws nothing.
    if (!image || rect.Normalized().IsEmpty())
        return;
    kuvRequire(!image->IsLocked(), "tifeAlreadyDrawed");
    if (image->IsValid() && !image->IsEmpty())
        CPageDrawing(*this, context, *image, rect, dest_has_alpha_channel).Run(dib_orientation, gamma, progress);
}

void TkuvCustomGraphic::DrawImageOnTiledBitmapEx(TkuvTiledBitmap& tiles, TkuvSharedImage& image, const TRect& rect,
                                                 double gamma, bool dest_has_alpha_channel,
                                                 const TkuvGraphicProgress& progress)
{
    const QString message = "TkuvCustomGraphic::DrawImageOnTiledBitmapEx";
    // Only tiles that the rectangle touches are visited; a block that falls outside them ends its
    // recursion here.
    const std::vector<int> indices = tiles.GetTilesIn(rect.Normalized());
    if (indices.empty() || image.IsEmpty())
        return;
    if (image.IsPacked()) {
        // Each strip is decoded once, not once for every tile that it crosses.
        const TRect bounds = image.GetImageInfo().GetBounds();
        // The added half turns the flooring below into rounding. Neighbouring blocks share an edge
        // and so round it alike, leaving no gap or overlap: at half size, an edge at 33 maps to
        // 16.5, then 17, for the block above and the one below.
        const QTransform toDest = TransformBetween(bounds, rect) * QTransform::fromTranslate(0.5, 0.5);
        image.ForEachBlock(bounds, [&](const CPixelBlock& block) {
            const TRect area = block.GetRect();
            const QPointF first = toDest.map(QPointF(area.Left, area.Top)),
                          last = toDest.map(QPointF(area.Right, area.Bottom));
            const TRect dest{FloorToCoordinate(first.x()), FloorToCoordinate(first.y()), FloorToCoordinate(last.x()),
                             FloorToCoordinate(last.y())};
            const TkuvGraphicProgress share = progress.ForItem(block.Index, block.Count);
            share.Progress(0, message);
            // The decoded block is an unpacked image, so this call takes the other branch and does
            // not recurse further.
            DrawImageOnTiledBitmapEx(tiles, *image.CreateUnpackedImage(block.Pixels), dest, gamma,
                                     dest_has_alpha_channel, share);
        });
    } else {
        // An image cannot be drawn onto the tiles that hold its own pixels.
        kuvRequire(image.GetTiledBitmap() != &tiles);
        for (size_t i = 0; i < indices.size(); ++i) {
            const TRect tile = tiles.GetTileRect(indices[i]);
            CDibContext context(tiles.GetTileBitmap(indices[i]));
            // Each tile is a bitmap with its own origin, so the whole rectangle is shifted: with a
            // tile at 256, a left edge of 300 becomes 44. What lies outside the tile is clipped.
            DrawImageEx(context, &image, rect.Moved(-tile.Left, -tile.Top), edoTopDown, gamma, dest_has_alpha_channel,
                        progress.ForItem(i, indices.size()));
        }
    }
    progress.Progress(1, message);
}

void TkuvCustomGraphic::DrawDIBOnSelf(const CDib& bitmap, const TPaletteHandle& palette, TkuvDIBOrientation orientation,
                                      bool alpha, const TRect& sourceRect, const TRect& destRect)
{
    RequireActivePage();
    TkuvSharedImage& image = *OwnUnpackedImage();
    kuvRequire(image.HandleAllocated() && image.GetDib()->GetBitCount() >= 24 && orientation != edoUnknown);
    TRect source = sourceRect;
    // Rows of a bottom-up source are counted from the other end: in a height of 100, rows 10 to 30
    // become 90 to 70. The reversed order is kept on purpose for the transform, which mirrors the
    // picture by it, while the source area is normalized to 70 to 90.
    if (orientation == edoBottomUp)
        source = {source.Left, bitmap.GetHeight() - source.Top, source.Right, bitmap.GetHeight() - source.Bottom};
    if (source.Normalized().IsEmpty())
        return;
    image.Modified = true;
    kuvStretchDIBToDIBBilinear({.Dest = image.GetDib().get(),
                                .DestRect = destRect.Normalized(),
                                .Transform = TXForm::FromQTransform(TransformBetween(source, destRect)),
                                .Source = &bitmap,
                                .SourceRect = source.Normalized(),
                                .Palette = PaletteColors(palette),
                                .Mode = alpha && bitmap.GetBitCount() == 32 ? sdtmAlphaChannel : sdtmNone,
                                .DestMode = sddtmBlend});
}
