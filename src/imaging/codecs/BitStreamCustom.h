#pragma once

#include "imaging/core/kuvImageInfo.h"
#include "imaging/core/kuvLevelsInfo.h"
#include "imaging/core/kuvProgress.h"

#include <QtEndian>

class TStream;
class TBlockMemStream;

/// The part of a portion (a strip or tile) that is wanted: the samples before `KeptSamples` of the rows from
/// `SkippedRows` up to `RowCount`.
struct CPortionRange {
    int FirstSample = 0; ///< only a scan may start inside a row
    int SkippedRows = 0;
    int KeptSamples = 0;
    int RowCount = 0;

    bool KeepsRow(int row) const { return row >= SkippedRows && row < RowCount; }
};

/// Hands out a caller's rows one after another, for a read that is given no destination.
class CLineSource {
public:
    virtual ~CLineSource() = default;
    virtual uint8_t* CurrentRow() = 0;
    virtual void NextRow() = 0;
};

/// A strip codec: turns the rows of a portion into packed bytes in a stream and back. One object serves any number of
/// portions of one page. Its rows have the screen's bit depth but the file's sample order (red first), and rows to be
/// read into arrive cleared. The bits of a row always fit an `int`. Failures raise `EkuvInvalidGraphic`.
class TBitStreamCustom {
public:
    static constexpr int ChunkyPlane = 255;

    explicit TBitStreamCustom(const TkuvImageInfo& info);
    TBitStreamCustom(const TBitStreamCustom&) = delete;
    TBitStreamCustom& operator=(const TBitStreamCustom&) = delete;
    virtual ~TBitStreamCustom() = default;

    /// The stream stays the caller's. Others may move its position between calls.
    void SetStream(TStream* stream);
    /// How far the stream has been consumed or produced; a byte counts from its first bit on.
    int64_t GetInputPosition() const;
    int GetScreenBits() const { return FScreenBits; }
    int GetSamplesPerRow() const { return FSamplesPerRow; }

    /// Whether the codec can go between the page's file form and screen form in that direction. The base refuses CMYK,
    /// whose four samples do not fit a row of three.
    virtual bool IsBitSizeSatisfy(bool forWrite) const;
    /// Whether `ReadLine` may be called row by row.
    virtual bool IsAbleReadSequentially() const;
    virtual bool IsAbleScanSamples() const { return FSimpleCopy; }
    /// Asked before reading, when no colour transform applies. A codec that can deliver blue first at little cost does
    /// so from now on and answers true, which spares the caller a pass over the pixels.
    virtual bool SwitchToBitmapOrder() { return false; }
    virtual void SetSampleMinMaxLevelsInfo(const TkuvMinMaxLevelsInfo& levels, const TkuvSharedBuffer& colorMap);
    bool NeedsColorTransform() const { return FLevelsActive || FCieLab; }

    /// `dest` and `source` point at the first row that is kept, not at the portion's first row.
    virtual void ReadPortion(uint8_t* dest, int64_t start, int64_t end, const CPortionRange& range);
    /// What the range leaves out is written as filler, up to `PortionRows`.
    virtual void WritePortion(const uint8_t* source, int64_t position, const CPortionRange& range,
                              const TkuvGraphicProgress& progress);
    /// `origin` is the portion's place on the page. False when the callback has stopped the scan.
    virtual bool ScanPortion(const TkuvScanCallback& callback, int64_t start, const CPortionRange& range,
                             TPoint origin);
    /// Reads by way of `ScanPortion`, for checking a codec against itself. A pixel's fourth sample is dropped.
    virtual void TestReadPortionViaScan(uint8_t* dest, int64_t start, int64_t end, const CPortionRange& range);

    virtual void StartReadPortion(int64_t position);
    /// Decodes `count` samples into the row, then decodes and drops `skip` more. With no count the row may be null.
    virtual void ReadLine(uint8_t* row, int count, int skip) = 0;
    virtual void ReadLineWithColorTransform(uint8_t* row, int count, int skip);
    virtual void FinishReadPortion(bool whole, int64_t end);

    virtual void StartWritePortion(int64_t position);
    /// Encodes `count` samples of the row, then `pad` filler samples. With no count the row may be null.
    virtual void WriteLine(const uint8_t* row, int count, int pad) = 0;
    virtual void FinishWritePortion(bool b_all_writed);

    /// Describes the picture at the stream's position from its own header, where the data has one.
    virtual bool GetImageInfo(TkuvImageInfo& info);
    /// Builds what the page keeps for the codec, such as JPEG tables.
    virtual void PrepareAdditionalData(TkuvSharedBufferRW& data, bool forWrite, int quality);

    /// Set by the caller before each portion.
    ptrdiff_t LineStep = 0;
    int PortionRows = 0;
    int PlaneIndex = ChunkyPlane;
    int PortionIndex = -1;
    CLineSource* LineSource = nullptr;

protected:
    static constexpr int BufferSize = 16384;
    /// That many bytes beyond `FLimit` may be read: they are the next ones, or zeros at the end of the stream.
    static constexpr int GuardSize = 4;

    [[noreturn]] static void error(const char* id);
    static int64_t BytesFor(int64_t samples, int bits) { return (samples * bits + 7) / 8; }

    /// Make one byte, or `count` bytes, valid from `FCurrent` on; false when the data has ended.
    virtual bool update_internal_buffer();
    virtual bool update_internal_buffer(int count);
    /// Reads the stream afresh from the place of `FCurrent`.
    bool RefillBuffer();
    /// Continues at a stream position, which may lie beyond the stream's end; the accumulator is emptied.
    void SeekInput(int64_t position);

    /// Writes the buffered bytes; false when the stream took fewer.
    virtual bool flash_inp_buffer();
    /// The same, writing these bytes in place of the buffered ones.
    bool FlushAs(const void* bytes, int64_t count);
    /// Moves the accumulator's bits into the buffer, padded with zeros to a whole byte.
    virtual void flash_inp_bits_buffer();
    /// Flushes unless `count` bytes are free; a failure is "tifeWriteFailed".
    void ReserveOutput(int count);
    /// Zeros when no bytes are given.
    void PutBytes(const uint8_t* bytes, int64_t count);

    /// Called when a portion starts, in either direction.
    virtual void InpPosChanged() {}
    /// L*a*b* and levels on `rowCount` decoded rows of `samples` samples. A planar page waits for its last plane.
    virtual void ApplyColorTransform(uint8_t* rows, int samples, int rowCount);
    /// Reports the samples [first, end) of a decoded row whose first pixel lies at `origin`.
    virtual bool ScanPortionLine(const TkuvScanCallback& callback, const uint8_t* row, int first, int end,
                                 TPoint origin);
    bool ReportSample(const TkuvScanCallback& callback, uint32_t value, int indexInRow, TPoint origin) const;

    /// Tops the accumulator up to at least 56 bits; to fewer only at the end of the data, where zeros follow.
    void FillBits()
    {
        if (FLimit - FCurrent < 8)
            return FillBitsBytewise();
        FBits |= qFromBigEndian<uint64_t>(FCurrent) >> FBitCount;
        FCurrent += (63 - FBitCount) >> 3;
        FBitCount |= 56;
    }
    /// Of 1 to 32 bits. Drop no more than `FBitCount`.
    uint32_t PeekBits(int count) const { return FBits >> (64 - count); }
    void DropBits(int count)
    {
        FBits <<= count;
        FBitCount -= count;
    }
    /// Appends a code of 1 to 32 bits, its most significant bit first.
    void PutBits(uint32_t code, int count)
    {
        FBitCount += count;
        FBits |= uint64_t(code) << (64 - FBitCount);
        if (FBitCount >= 32)
            StoreBits(4);
    }

    TStream* FStream = nullptr;
    /// The stream when it holds its bytes in memory, which are then read where they lie rather than copied.
    const TBlockMemStream* FMemory = nullptr;
    int64_t FBufferPosition = 0; ///< the stream position of `FBase[0]`
    uint8_t FBuffer[BufferSize + GuardSize] = {};
    /// Where the bytes being read lie: `FBuffer`, or the memory of `FMemory`, which nothing writes through it.
    uint8_t* FBase = FBuffer;
    uint8_t* FCurrent = FBuffer; ///< the next byte to read or write
    uint8_t* FLimit = FBuffer;   ///< the end of the valid bytes, or of the free space
    uint64_t FBits = 0;          ///< filled from the most significant end
    int FBitCount = 0;
    bool FWriting = false;

    const int FScreenBits, FFileBits, FSamplesPerPixel;
    const uint32_t FFlags;
    const bool FPlanar, FCieLab, FCmyk;
    const int FPlanarGap; ///< the bits between two samples of one plane in a screen row
    const int FSamplesPerRow;
    const bool FSimpleCopy;

    TkuvMinMaxLevelsInfo FLevels;
    TkuvSharedBuffer FColorMap;
    bool FLevelsActive = false;

private:
    void FillBitsBytewise();
    void StoreBits(int byteCount);
    void ReadPortionIntoLineSource(const CPortionRange& range);
};
