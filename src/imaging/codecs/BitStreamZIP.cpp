/*
 * Reads and writes rows as a zlib stream, one stream for each portion, with PNG's chunks around it
 * when that layout is asked for. Starting a portion opens the stream, the line methods feed it
 * through UnpackBytes or PackBytes, and finishing runs it to its end and closes it. Inflate and
 * Deflate work directly on the base's buffer, moving FCurrent by what zlib took or gave. FState
 * records which kind of stream is open, so that EndZipStream can close it from any point.
 */
#include "imaging/codecs/BitStreamZIP.h"

#include "imaging/pixels/kuvRowFilters.h"

#define ZLIB_CONST
#include <zlib.h>

namespace {

// One step below zlib's strongest level, 9.
constexpr int CompressionLevel = 8;
/// Bytes that are dropped, or zeros to be packed, go in pieces of this size.
constexpr int64_t PieceSize = 1 << 16;
/// How much a stream may hold beyond the portion's rows.
constexpr int SurplusAllowed = 128;

} // namespace

TBitStreamZIP::TBitStreamZIP(const TkuvImageInfo& info)
    : TBitStreamCustom(info), FPng(info.Flags & tifPngLayout), FInterlaced(FPng && (info.Options & tioInterlaced)),
      FPredictor(info.Options & tioPredictor), FZip(std::make_unique<z_stream>())
{
}

TBitStreamZIP::~TBitStreamZIP()
{
    EndZipStream();
}

bool TBitStreamZIP::IsBitSizeSatisfy(bool forWrite) const
{
    const bool widened = FPng && FScreenBits == 4 && FFileBits == 2;
    // Rows are unpacked straight into the caller's memory, so both depths must agree, except for
    // PNG's 2-bit samples, which are widened to 4.
    return TBitStreamCustom::IsBitSizeSatisfy(forWrite) && (!FPredictor || FFileBits == 8) &&
           ((FSimpleCopy && FScreenBits == FFileBits) || widened);
}

bool TBitStreamZIP::IsAbleReadSequentially() const
{
    return TBitStreamCustom::IsAbleReadSequentially() && !FPng;
}

void TBitStreamZIP::RaiseZipError(int result)
{
    const std::pair<int, const char*> messages[] = {{Z_ERRNO, "tifeZIPErrNo"},     {Z_STREAM_ERROR, "tifeZIPStream"},
                                                    {Z_DATA_ERROR, "tifeZIPData"}, {Z_MEM_ERROR, "tifeZIPMem"},
                                                    {Z_BUF_ERROR, "tifeZIPBuf"},   {Z_VERSION_ERROR, "tifeZIPVersion"}};
    for (const auto& [code, id] : messages)
        if (code == result)
            error(id);
    // Codes without a message of their own, such as Z_NEED_DICT, end here.
    error("tifeInternal");
}

int TBitStreamZIP::EndZipStream()
{
    // The state is cleared first, so a second call finds nothing open and returns Z_OK.
    const TZipState state = std::exchange(FState, zsNone);
    const int result = state == zsInflating   ? inflateEnd(FZip.get())
                       : state == zsDeflating ? deflateEnd(FZip.get())
                                              : Z_OK;
    *FZip = {};
    return result;
}

uint8_t* TBitStreamZIP::need_temp_buffer(int size)
{
    // The buffer only grows. A later call for more may move it, so the pointer is good just until
    // then.
    FTemp.resize(std::max<size_t>(FTemp.size(), size));
    return FTemp.data();
}

void TBitStreamZIP::StartReadPortion(int64_t position)
{
    TBitStreamCustom::StartReadPortion(position);
    FChunkLeft = 0;
    FInChunk = FRunEnded = false;
    // A portion that was broken off by an error may have left its stream open; it is closed before
    // the structure is used again.
    EndZipStream();
    if (inflateInit(FZip.get()) != Z_OK)
        error("tifeZIPInflInitError");
    FState = zsInflating;
}

/// Gives zlib all the input at hand. `Z_BUF_ERROR` means that input or room has run out.
int TBitStreamZIP::Inflate()
{
    const bool hasInput = FPng ? update_internal_buffer_png() : update_internal_buffer();
    FZip->next_in = FCurrent;
    // In PNG the input must stop at the chunk's end, because the bytes behind it are not part of
    // the zlib stream. With no input left zlib may still hand out data it holds.
    FZip->avail_in = hasInput ? std::min<int64_t>(FLimit - FCurrent, FPng ? FChunkLeft : BufferSize) : 0;
    const int result = inflate(FZip.get(), Z_NO_FLUSH);
    const ptrdiff_t consumed = FZip->next_in - FCurrent;
    FCurrent += consumed;
    FChunkLeft -= consumed;
    return result;
}

void TBitStreamZIP::UnpackBytes(uint8_t* dest, int64_t count)
{
    for (int64_t done = 0; done < count;) {
        // Dropped bytes overwrite one another in the temporary buffer: 100000 of them need 65536
        // of room at first, not the whole amount.
        const int piece = dest ? count - done : std::min(count - done, PieceSize);
        FZip->next_out = dest ? dest + done : need_temp_buffer(piece);
        FZip->avail_out = piece;
        const int result = Inflate();
        done += piece - FZip->avail_out;
        // Without progress another round would change nothing, so this must not loop. A stream
        // that ends exactly with the last wanted byte is in order.
        if (result == Z_BUF_ERROR || (result == Z_STREAM_END && done < count))
            error("tifeInternal");
        if (result != Z_OK && result != Z_STREAM_END)
            RaiseZipError(result);
    }
}

void TBitStreamZIP::ReadLine(uint8_t* row, int count, int skip)
{
    if (FPng)
        error("tifeInternal");
    const int64_t stored = BytesFor(count, FScreenBits);
    UnpackBytes(row, stored);
    // Each sample builds only on those before it, so the skipped end of the row needs no
    // reversing.
    if (FPredictor)
        ReverseSubFilter(row, FSamplesPerPixel, stored);
    // A zlib stream cannot be entered in the middle, so the skipped samples have to be unpacked
    // too.
    UnpackBytes(nullptr, BytesFor(count + skip, FScreenBits) - stored);
}

void TBitStreamZIP::FinishZipStream(bool writing)
{
    if (!writing) {
        FZip->next_out = need_temp_buffer(SurplusAllowed);
        FZip->avail_out = SurplusAllowed;
    }
    int result = Z_OK;
    // When reading, a stream that has already ended reports Z_STREAM_END again. One with more than
    // 128 bytes to spare runs out of room and fails with Z_BUF_ERROR, as does one whose end is
    // missing. When writing, Z_OK means that more output is waiting.
    while (result == Z_OK)
        result = writing ? Deflate(Z_FINISH) : Inflate();
    if (result != Z_STREAM_END)
        RaiseZipError(result);
}

void TBitStreamZIP::FinishReadPortion(bool whole, int64_t end)
{
    // Only a portion that was read whole is followed to the stream's end, where zlib also compares
    // its checksum.
    if (whole)
        FinishZipStream(false);
    // The run goes on to the last chunk's CRC, and may end with empty chunks.
    if (whole && FPng)
        SeekInput(end);
    if (EndZipStream() != Z_OK)
        error("tifeZIPInflEndError");
}

void TBitStreamZIP::StartWritePortion(int64_t position)
{
    TBitStreamCustom::StartWritePortion(position);
    EndZipStream();
    if (deflateInit(FZip.get(), CompressionLevel) != Z_OK)
        error("tifeZIPDeflInitError");
    FState = zsDeflating;
}

int TBitStreamZIP::Deflate(int flush)
{
    FZip->next_out = FCurrent;
    FZip->avail_out = FLimit - FCurrent;
    const int result = deflate(FZip.get(), flush);
    FCurrent = FZip->next_out;
    // Passing the output on after each call gives the next one room to work.
    if (!flash_inp_buffer())
        error("tifeWriteFailed");
    return result;
}

void TBitStreamZIP::PackBytes(const uint8_t* source, int64_t count)
{
    static const std::vector<uint8_t> zeros(PieceSize);
    // Nothing is called for a count of zero, which is usual for padding: zlib may answer a call
    // without input with Z_BUF_ERROR.
    for (int64_t done = 0; done < count;) {
        const int piece = std::min(count - done, PieceSize);
        FZip->next_in = source ? source + done : zeros.data();
        FZip->avail_in = piece;
        if (const int result = Deflate(Z_NO_FLUSH); result != Z_OK)
            RaiseZipError(result);
        // Deflate may run out of room before it has taken the piece; what is left is offered
        // again.
        done += piece - FZip->avail_in;
    }
}

void TBitStreamZIP::WriteLine(const uint8_t* row, int count, int pad)
{
    if (FPng)
        return WriteLinePng(row, count, pad);
    const int64_t size = BytesFor(count, FFileBits);
    if (FPredictor) {
        // The caller's row must stay as it is, so the differences are made in a copy.
        FLine.assign(row, row + size);
        ApplySubFilter(FLine.data(), FSamplesPerPixel, size);
    }
    PackBytes(FPredictor ? FLine.data() : row, size);
    PackBytes(nullptr, BytesFor(count + pad, FFileBits) - size);
}

void TBitStreamZIP::FinishWritePortion(bool b_all_writed)
{
    FinishZipStream(true);
    if (EndZipStream() != Z_OK)
        error("tifeZIPDeflEndError");
    // The last chunk can go out only now, after finishing the stream has added its final bytes.
    if (FPng && !flash_chunk_png())
        error("tifeWriteFailed");
    TBitStreamCustom::FinishWritePortion(b_all_writed);
}

bool TBitStreamZIP::flash_inp_buffer()
{
    return FPng ? flash_inp_buffer_png() : TBitStreamCustom::flash_inp_buffer();
}
