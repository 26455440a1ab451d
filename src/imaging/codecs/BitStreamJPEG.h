#pragma once

#include "imaging/codecs/BitStreamCustom.h"

class CJpegCompressor;
class CJpegDecompressor;

/// Each portion is a JPEG datastream. The page's additional data holds the tables, which a portion leaves out unless
/// `tifPngLayout` says that it is a file of its own. Data that ends early leaves the remaining rows as they are.
class TBitStreamJPEG : public TBitStreamCustom {
public:
    explicit TBitStreamJPEG(const TkuvImageInfo& info);
    ~TBitStreamJPEG() override;

    /// CMYK is read too, and comes as three bytes of RGB for every four samples.
    bool IsBitSizeSatisfy(bool forWrite) const override;
    bool IsAbleScanSamples() const override { return !FCmyk; }
    bool SwitchToBitmapOrder() override;

    void StartReadPortion(int64_t position) override;
    void ReadLine(uint8_t* row, int count, int skip) override;
    void FinishReadPortion(bool whole, int64_t end) override;

    void StartWritePortion(int64_t position) override;
    void WriteLine(const uint8_t* row, int count, int pad) override;
    void FinishWritePortion(bool b_all_writed) override;

    /// The additional data gets the file's quantisation tables. False for a header that is cut short.
    bool GetImageInfo(TkuvImageInfo& info) override;
    void PrepareAdditionalData(TkuvSharedBufferRW& data, bool forWrite, int quality) override;

private:
    /// A datastream of only the tables for a quality, or of those that `model` has read.
    static TkuvSharedBufferRW GetAdditionalData(int quality, const CJpegDecompressor* model);
    std::unique_ptr<CJpegDecompressor> create_decompress() const;
    bool ReadHeader(CJpegDecompressor& reader);
    bool StartDecompressing();
    void ConvertCmyk(uint8_t* row, int count);

    const TkuvSharedBuffer FAdditionalData;
    const TkuvPhotometricInterpretation FPhotometric;
    const uint32_t FStripWidth;
    std::unique_ptr<CJpegDecompressor> FReader; ///< null once the portion has no more rows to give
    std::unique_ptr<CJpegCompressor> FWriter;
    std::vector<uint8_t> FRow; ///< while writing, the last row given, as the library takes it
    bool FRowKept = false;     ///< whether `FRow` holds a row of the page
    bool FBitmapOrder = false;
};
