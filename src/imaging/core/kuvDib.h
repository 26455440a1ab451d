#pragma once

#include "imaging/core/kuvBitmapInfo.h"

/// A bitmap made from the library's descriptions; empty at first. New pixels are zeros. Creation raises `EkuvGDIError`.
class TkuvDib {
public:
    void Create(const TkuvBitmapInfo& info);
    /// These two make top-down bitmaps.
    void Create(const TkuvBitmapInfo& info, int width, int height);
    void Create(int width, int height, int bitCount, TColorSpan palette = {});
    /// A bottom-up bitmap of the size of the page or of one of its strips.
    void Create(const TkuvImageInfo& info, bool stripSize, const CPaletteArgument& palette, const CGrayColors& gray);

    bool IsEmpty() const { return !FHandle; }
    void Clear() { FHandle.reset(); }
    TBitmapHandle Detach() { return std::move(FHandle); }
    const TBitmapHandle& GetHandle() const { return FHandle; }
    CDib& GetBitmapObject() const;
    void FillZero();

private:
    TBitmapHandle FHandle;
};

/// A top-down bitmap of the description's depth and colours. The `EkuvGDIError` of a failure names the size.
TBitmapHandle kuvCreateDib(const TkuvBitmapInfo& info, int64_t width, int64_t height);
[[noreturn]] void kuvRaiseDibCreationError(int64_t width, int64_t height, int bitCount);

/// Whether such a bitmap is allowed and can be had now.
bool kuvTestGraphicMemoryAllocation(int64_t width, int64_t height, TPixelFormat format);
/// `edoUnknown` without a bitmap.
TkuvDIBOrientation GetDIBOrientation(const CDib* dib);
/// Sets the entries from `first` on, as far as the bitmap's table reaches.
void UpdateDibColorTable(CDib& dib, TColorSpan colors, int first);
