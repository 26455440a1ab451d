#pragma once

#include "platform/graphics/DeviceContext.h"

/// Reads the source of a transfer as 0xAARRGGBB, with its transparency and the context's gamma applied.
class CSourceReader {
public:
    explicit CSourceReader(const CTransfer& transfer, int gamma = CDeviceContext::NeutralGamma);
    CSourceReader(const CTransfer& transfer, const CDeviceContext& context);

    void ReadRow(int y, int left, int right, uint32_t* colors) const;
    /// A copy that is no deeper than it needs to be.
    QImage ToImage(const TRect& area) const;

private:
    uint32_t Resolve(uint32_t pixel) const;
    QImage ToPalettedImage(const TRect& area) const;

    const CDib& FSource;
    bool FHasAlpha, FHasGamma, FOpaque;
    std::optional<uint32_t> FTransparentRgb;
    std::array<uint8_t, 256> FGammaTable{};
    std::array<uint32_t, 256> FPalette{};
};

/// Works out the colour that a transfer gives each device pixel; alpha 0 where it gives none.
class CTransferSampler {
public:
    using TRowHandler = std::function<void(int y, const uint32_t* colors)>;

    CTransferSampler(const CTransfer& transfer, const CDeviceContext& context, const QTransform& toDevice);

    /// The device pixels that the transfer can touch.
    TRect GetDeviceBounds() const { return FDeviceBounds; }
    void Sample(const TRect& deviceArea, const TRowHandler& handler) const;

private:
    void SampleRotated(const TRect& deviceArea, const TRowHandler& handler) const;
    void SampleNearest(const TRect& deviceArea, const TRowHandler& handler) const;
    void SampleAveraged(const TRect& deviceArea, const TRowHandler& handler) const;

    CSourceReader FReader;
    TRect FAvailable, FDeviceBounds;
    QTransform FToSource;
    bool FAverages = false;
};
