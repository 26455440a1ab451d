#pragma once

#include "imaging/codecs/BitStreamCustom.h"

struct z_stream_s;
struct CPngPass;

/// Deflate, with or without the horizontal predictor. With `tifPngLayout` the portion is the run of data chunks of a
/// PNG file, whose rows carry a filter byte and may be interlaced.
class TBitStreamZIP : public TBitStreamCustom {
public:
    explicit TBitStreamZIP(const TkuvImageInfo& info);
    ~TBitStreamZIP() override;

    bool IsBitSizeSatisfy(bool forWrite) const override;
    bool IsAbleReadSequentially() const override;

    void ReadPortion(uint8_t* dest, int64_t start, int64_t end, const CPortionRange& range) override;
    bool ScanPortion(const TkuvScanCallback& callback, int64_t start, const CPortionRange& range,
                     TPoint origin) override;
    void StartReadPortion(int64_t position) override;
    void ReadLine(uint8_t* row, int count, int skip) override;
    void FinishReadPortion(bool whole, int64_t end) override;

    void WritePortion(const uint8_t* source, int64_t position, const CPortionRange& range,
                      const TkuvGraphicProgress& progress) override;
    void StartWritePortion(int64_t position) override;
    void WriteLine(const uint8_t* row, int count, int pad) override;
    void FinishWritePortion(bool b_all_writed) override;

protected:
    bool flash_inp_buffer() override;

private:
    enum TZipState { zsNone, zsInflating, zsDeflating };
    /// Gets a decoded row of a pass in the screen's depth; false stops the reading.
    using TPngRowHandler = std::function<bool(const CPngPass& pass, int y, const uint8_t* samples)>;

    [[noreturn]] static void RaiseZipError(int result);
    int EndZipStream();
    uint8_t* need_temp_buffer(int size);
    /// Without a destination the bytes are dropped; without a source they are zeros.
    void UnpackBytes(uint8_t* dest, int64_t count);
    void PackBytes(const uint8_t* source, int64_t count);
    int Inflate();
    int Deflate(int flush);
    void FinishZipStream(bool writing);

    bool update_internal_buffer_png();
    bool BeginNextChunk();
    bool flash_inp_buffer_png();
    bool flash_chunk_png();
    const uint8_t* ReadLinePng(int count, bool isFirst);
    bool ReadPassesPng(int rowCount, const TPngRowHandler& handler);
    void ReadPortionNonInterlacedPng(uint8_t* dest, const CPortionRange& range);
    void ReadPortionInterlacedPng(uint8_t* dest, const CPortionRange& range);
    void WriteLinePng(const uint8_t* row, int count, int pad);
    void WritePortionInterlacedPng(const uint8_t* source, const CPortionRange& range,
                                   const TkuvGraphicProgress& progress);

    const bool FPng, FInterlaced, FPredictor;
    std::unique_ptr<z_stream_s> FZip;
    TZipState FState = zsNone;
    std::vector<uint8_t> FTemp;
    std::vector<uint8_t> FLine, FPriorLine; ///< a filter byte and a row as the file has it
    int64_t FChunkLeft = 0;                 ///< bytes of zlib data
    bool FInChunk = false, FRunEnded = false;
};
