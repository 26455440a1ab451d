#pragma once

#include "imaging/codecs/BitStreamCustom.h"

/// Raw samples. The only codec that reads planes, 16-bit samples (through the page's levels) and CMYK of any layout.
class TBitStreamUnpacked : public TBitStreamCustom {
public:
    using TBitStreamCustom::TBitStreamCustom;

    bool IsBitSizeSatisfy(bool forWrite) const override;
    bool IsAbleScanSamples() const override { return true; }
    void SetSampleMinMaxLevelsInfo(const TkuvMinMaxLevelsInfo& levels, const TkuvSharedBuffer& colorMap) override;
    void ReadLine(uint8_t* row, int count, int skip) override;
    void WriteLine(const uint8_t* row, int count, int pad) override;
    /// Reports the file's own values.
    bool ScanPortion(const TkuvScanCallback& callback, int64_t start, const CPortionRange& range,
                     TPoint origin) override;

private:
    template <class Consume>
    void ConsumeRow(int count, int skip, Consume consume);
    int SpanFitting(int wanted) const;
    ptrdiff_t ScreenOffset(int sample) const;
    void ConvertPlain(uint8_t* dest, int count) const;
    void ConvertThroughLevels(uint8_t* dest, int count) const;

    std::vector<CSampleLevels> FSampleLevels;
};
