#pragma once

#include "imaging/codecs/BitStreamCustom.h"
#include "imaging/codecs/LzwTables.h"

/// LZW as TIFF has it, with or without the horizontal predictor. With `tifPngLayout` it follows the rules of GIF: one
/// value for each pixel, codes packed from the low end into counted blocks, and rows that may be interlaced.
class TBitStreamLZW : public TBitStreamCustom {
public:
    explicit TBitStreamLZW(const TkuvImageInfo& info);

    bool IsBitSizeSatisfy(bool forWrite) const override;
    bool IsAbleReadSequentially() const override;

    void ReadPortion(uint8_t* dest, int64_t start, int64_t end, const CPortionRange& range) override;
    bool ScanPortion(const TkuvScanCallback& callback, int64_t start, const CPortionRange& range,
                     TPoint origin) override;
    void StartReadPortion(int64_t position) override;
    void ReadLine(uint8_t* row, int count, int skip) override;
    void FinishReadPortion(bool whole, int64_t end) override;

    void StartWritePortion(int64_t position) override;
    void WriteLine(const uint8_t* row, int count, int pad) override;
    void FinishWritePortion(bool b_all_writed) override;

protected:
    void InpPosChanged() override;
    bool flash_inp_buffer() override;
    void flash_inp_bits_buffer() override;

private:
    /// A string of the reader's table, which is a stretch of `FText`. Its first bytes are kept beside it too, so that
    /// a short string is written without reading the text that was stored a moment before.
    struct CString {
        uint64_t Head;
        uint32_t Start, Length;
    };

    void reinit_table();

    void ReadPortionInterlaced(uint8_t* dest, int64_t start, int64_t end, const CPortionRange& range);
    bool ScanPortionInterlaced(const TkuvScanCallback& callback, int64_t start, const CPortionRange& range,
                               TPoint origin);
    void Unpack(uint8_t* dest, int64_t count);
    struct CLocalBits;
    template <bool Gif>
    void DecodeCodes(uint32_t wanted);
    int PeekTiffCode(CLocalBits& local, int width);
    int PeekGifCode(CLocalBits& local, int width);
    bool TakeEndCode();
    int PeekCode(int width);
    void DropCode(int width);
    bool update_internal_buffer_gif();

    void Pack(const std::vector<uint8_t>& bytes);
    bool PutDataCode(int code);
    void PutCode(int code);
    bool flash_inp_buffer_gif();

    const bool FGif, FPredictor, FInterlaced;
    CLzwCodeSpace FCodes;
    std::vector<uint8_t> FRow;

    /// Every literal, then all that has been decoded since the table was reset.
    std::vector<uint8_t> FText;
    std::vector<CString> FStrings;
    uint32_t FUnread = 0, FTextEnd = 0; ///< what no row has taken yet
    CString FPrevious = {};
    int FBlockLeft = 0; ///< negative once the block that ends the data has been met

    CLzwDictionary FDictionary;
    int FPendingCode = -1; ///< of the string that is being extended
};
