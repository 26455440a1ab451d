/*
 * Keeps a byte stream in a list of equal blocks whose size is a power of two, so that a shift and
 * a mask split a position into block index and offset. Reading and writing share one loop that
 * walks the blocks and moves the position. A write first makes room, which may repack everything
 * into larger blocks, and raises the data size last. The capacity never falls below the data size,
 * which is why reads can index the blocks without a check.
 */
#include "Common/streams/BlockMemStream.h"

#include "Common/localization/Localization.h"
#include "Common/numbers/Int64Routines.h"
#include "platform/runtime/Exception.h"

namespace {

// 1 << 30 is the largest power of two that an int holds, and GetBlockSize() returns an int.
constexpr int LargestExponent = 30;

[[noreturn]] void RaiseOutOfMemory()
{
    throw EStreamError(Localize("Out of memory while expanding memory stream"));
}

CZeroedMemory NewBlock(int size)
{
    CZeroedMemory block(size);
    if (block.IsEmpty())
        RaiseOutOfMemory();
    return block;
}

int SmallestExponentFor(int size)
{
    // The 0 leaves the present exponent in force, as Reserve() takes the larger of the two. For
    // 40000 bytes the result is 14, which means three blocks of 16384 bytes.
    return size > 0x800000 ? 23 : size > 0x80000 ? 17 : size > 0x8000 ? 14 : size > 0x1000 ? 11 : 0;
}

char* Bytes(const CZeroedMemory& block)
{
    return reinterpret_cast<char*>(block.Get());
}

} // namespace

/// Calls `copy` with each stretch of the next `count` bytes, how far into them it lies, and its length.
template <class Copy>
void TBlockMemStream::ForEachPiece(int64_t count, Copy copy)
{
    // The blocks must already exist. With blocks of 512 bytes, position 500 and a count of 100,
    // the pieces are 12 bytes at the end of block 0 and 88 at the start of block 1.
    for (int64_t done = 0; done < count;) {
        const int offset = FPosition & (GetBlockSize() - 1);
        const int length = int(std::min<int64_t>(count - done, GetBlockSize() - offset));
        copy(Bytes(FBlocks[FPosition >> FExponent]) + offset, done, length);
        FPosition += length;
        done += length;
    }
}

int64_t TBlockMemStream::Read(void* buffer, int64_t count)
{
    // The position may lie beyond the end, which makes the difference negative; the outer max
    // turns that into reading nothing.
    count = std::max<int64_t>(0, std::min<int64_t>(count, FSize - FPosition));
    ForEachPiece(count, [&](const char* piece, int64_t done, int length) {
        std::copy_n(piece, length, static_cast<char*>(buffer) + done);
    });
    return count;
}

std::span<const uint8_t> TBlockMemStream::ContiguousBytesAt(int64_t position) const
{
    if (position < 0 || position >= FSize)
        return {};
    const int offset = int(position & (GetBlockSize() - 1));
    return {reinterpret_cast<const uint8_t*>(Bytes(FBlocks[position >> FExponent])) + offset,
            size_t(std::min<int64_t>(GetBlockSize() - offset, FSize - position))};
}

int64_t TBlockMemStream::Write(const void* buffer, int64_t count)
{
    if (count <= 0)
        return 0;
    // This has to come before the copying, because ForEachPiece() indexes the blocks unchecked and
    // takes their size from FExponent, which may change here.
    Reserve(CheckedInt64ToInt32(int64_t(FPosition) + CheckedInt64ToInt32(count)));
    ForEachPiece(count, [&](char* piece, int64_t done, int length) {
        std::copy_n(static_cast<const char*>(buffer) + done, length, piece);
    });
    // ForEachPiece() has moved the position to the end of the written bytes; overwriting in the
    // middle leaves the size alone.
    FSize = std::max(FSize, FPosition);
    return count;
}

int64_t TBlockMemStream::Seek(int64_t offset, TSeekOrigin origin)
{
    const int64_t base = origin == soCurrent ? FPosition : origin == soEnd ? FSize : 0;
    return FPosition = std::max(0, CheckedInt64ToInt32(base + CheckedInt64ToInt32(offset)));
}

void TBlockMemStream::SetSize(int64_t size)
{
    const int newSize = CheckedInt64ToInt32(size);
    if (newSize < 0)
        RaiseOutOfMemory();
    newSize < GetCapacity() ? FreeBlocks(newSize) : Reserve(newSize);
    FSize = newSize;
}

void TBlockMemStream::ChangeBlockSize(int exponent)
{
    if (exponent == FExponent)
        return;
    if (exponent < FExponent)
        throw Exception("TBlockMemStream: Can't decrease block size");
    if (exponent > LargestExponent)
        throw Exception("TBlockMemStream: Error while changing block size");

    // The old blocks go only when all new ones exist, so that a failure loses nothing.
    const size_t oldPerNew = size_t(1) << (exponent - FExponent);
    std::vector<CZeroedMemory> blocks;
    for (size_t index = 0; index < FBlocks.size(); ++index) {
        if (index % oldPerNew == 0)
            blocks.push_back(NewBlock(1 << exponent));
        // GetBlockSize() must still give the old size here, so FExponent changes only after the
        // loop. From exponent 9 to 11, four old blocks fill one new block, and old block 5 lands
        // in new block 1 at offset 512.
        std::copy_n(Bytes(FBlocks[index]), GetBlockSize(), Bytes(blocks.back()) + index % oldPerNew * GetBlockSize());
    }
    FBlocks = std::move(blocks);
    FExponent = exponent;
}

void TBlockMemStream::Reserve(int size)
{
    if (GetCapacity() >= size)
        return;
    ChangeBlockSize(std::max(FExponent, SmallestExponentFor(size)));
    while (GetCapacity() < size)
        FBlocks.push_back(NewBlock(GetBlockSize()));
}

void TBlockMemStream::FreeBlocks(int size)
{
    // Rounds up to whole blocks: with blocks of 512 bytes, a size of 512 keeps one and 513 keeps
    // two.
    const size_t kept = size <= 0 ? 0 : ((size - 1) >> FExponent) + 1;
    if (kept >= FBlocks.size())
        return;
    FBlocks.resize(kept);
    FSize = int(std::min<int64_t>(FSize, GetCapacity()));
}
