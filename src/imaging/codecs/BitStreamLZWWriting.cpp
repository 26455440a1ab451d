/*
 * Packs rows into LZW codes, in the TIFF or the GIF form. WriteLine makes a row into bytes, and
 * Pack extends the pending string by them, putting out its code when the dictionary knows no
 * longer one. The pending code outlives the row, so strings run across rows until
 * FinishWritePortion puts out the last, followed by the end code.
 */
#include "imaging/codecs/BitStreamLZW.h"

#include "imaging/pixels/kuvImageSampleUtils.h"
#include "imaging/pixels/kuvRowFilters.h"
#include "platform/runtime/Stream.h"

namespace {

/// The table is reset before a reader would want a thirteenth bit.
constexpr int CodesBeforeReset = CLzwCodeSpace::MostCodes - 2;
// A block's length is stored in one byte, which can count no further.
constexpr ptrdiff_t LongestBlock = 255;

} // namespace

void TBitStreamLZW::StartWritePortion(int64_t position)
{
    TBitStreamCustom::StartWritePortion(position);
    PutCode(FCodes.Clear);
}

void TBitStreamLZW::WriteLine(const uint8_t* row, int count, int pad)
{
    const int valueBits = FGif ? 8 : FFileBits;
    FRow.assign(BytesFor(count + pad, valueBits), 0);
    kuvCopyBytes(FRow.data(), valueBits, 0, row, FScreenBits, 0, count);
    if (FPredictor)
        ApplySubFilter(FRow.data(), FSamplesPerPixel, FRow.size());
    Pack(FRow);
}

void TBitStreamLZW::Pack(const std::vector<uint8_t>& bytes)
{
    int pending = FPendingCode;
    for (uint8_t byte : bytes) {
        // With Clear at 16 the mask is 15, so no byte can pass for a clear, end or string code.
        byte &= FCodes.Clear - 1;
        if (pending < 0) {
            pending = byte;
        } else if (uint32_t& slot = FDictionary.Find(pending, byte); slot != 0) {
            pending = FDictionary.CodeIn(slot);
        } else {
            // False means the table has just been started anew. The slot found above belongs to
            // its old contents, so nothing may be added through it.
            if (PutDataCode(pending))
                FDictionary.Add(slot, pending, byte, FCodes.Next);
            pending = byte;
        }
    }
    FPendingCode = pending;
}

/// False when that has filled the table, which then starts anew.
bool TBitStreamLZW::PutDataCode(int code)
{
    PutCode(code);
    FCodes.Advance();
    if (FCodes.Next < CodesBeforeReset)
        return true;
    PutCode(FCodes.Clear);
    reinit_table();
    return false;
}

void TBitStreamLZW::PutCode(int code)
{
    if (!FGif)
        return PutBits(code, FCodes.Width);
    FBits |= uint64_t(code) << FBitCount;
    // Fewer than eight bits stay behind: a 9-bit code on 3 waiting bits makes 12, so one byte
    // leaves and 4 bits wait.
    for (FBitCount += FCodes.Width; FBitCount >= 8; FBitCount -= 8, FBits >>= 8) {
        ReserveOutput(1);
        *FCurrent++ = FBits;
    }
}

void TBitStreamLZW::FinishWritePortion(bool b_all_writed)
{
    if (FPendingCode >= 0)
        PutDataCode(FPendingCode);
    PutCode(FCodes.End);
    TBitStreamCustom::FinishWritePortion(b_all_writed);
}

void TBitStreamLZW::flash_inp_bits_buffer()
{
    // Fewer than eight bits wait at the low end; the base takes them from the high one.
    if (FGif)
        FBits <<= 56;
    TBitStreamCustom::flash_inp_bits_buffer();
}

bool TBitStreamLZW::flash_inp_buffer()
{
    return FGif ? flash_inp_buffer_gif() : TBitStreamCustom::flash_inp_buffer();
}

bool TBitStreamLZW::flash_inp_buffer_gif()
{
    std::vector<uint8_t> blocks;
    // 600 bytes become blocks of 255, 255 and 90, each behind its length. An empty buffer gives no
    // block, as a length of zero would end the data.
    for (const uint8_t* block = FBuffer; block < FCurrent;) {
        const ptrdiff_t length = std::min(FCurrent - block, LongestBlock);
        blocks.push_back(length);
        blocks.insert(blocks.end(), block, block + length);
        block += length;
    }
    return FlushAs(blocks.data(), blocks.size());
}
