#pragma once

#include "platform/runtime/Stream.h"
#include "platform/system/ZeroedMemory.h"

#include <span>
#include <vector>

/// A memory stream of up to 2 GiB in equal blocks, so that growing never needs one large free area. The blocks get
/// larger as the stream does, and those of a stream of several megabytes are memory of their own, advised for huge
/// pages, so that filling them costs few page faults. Bytes that were never written read as zeros or as what was
/// there before.
class TBlockMemStream : public TStream {
public:
    int64_t Read(void* buffer, int64_t count) override;
    int64_t Write(const void* buffer, int64_t count) override;
    /// A position before the start becomes 0.
    int64_t Seek(int64_t offset, TSeekOrigin origin) override;
    int64_t GetSize() override { return FSize; }
    /// Leaves the position where it is.
    void SetSize(int64_t size) override;

    /// Repacks into blocks of 2^exponent bytes; they cannot get smaller.
    void ChangeBlockSize(int exponent);
    void Reserve(int size);
    /// Frees the blocks beyond those that hold the first `size` bytes.
    void FreeBlocks(int size);
    bool CheckConsistency() const { return FPosition >= 0 && GetCapacity() >= FSize; }

    /// The bytes that lie in one piece of memory from `position` on, up to the end of its block or of the data; valid
    /// until the stream is next written or resized.
    std::span<const uint8_t> ContiguousBytesAt(int64_t position) const;

    int GetBlockSize() const { return 1 << FExponent; }
    int64_t GetCapacity() const { return int64_t(FBlocks.size()) << FExponent; }

private:
    template <class Copy>
    void ForEachPiece(int64_t count, Copy copy);

    int FExponent = 9;
    int FSize = 0;
    int FPosition = 0;
    std::vector<CZeroedMemory> FBlocks;
};
