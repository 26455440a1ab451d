#pragma once

#include <cstddef>

/// A block of zeroed memory. A large one is taken from the system whole, aligned and advised for huge pages, so that
/// writing a fresh picture into it costs one page fault for every 2 MB rather than for every 4 KB.
class CZeroedMemory {
public:
    CZeroedMemory() = default;
    /// Empty when the memory cannot be had.
    explicit CZeroedMemory(size_t size);
    CZeroedMemory(CZeroedMemory&& other) noexcept;
    CZeroedMemory& operator=(CZeroedMemory&& other) noexcept;
    ~CZeroedMemory();

    unsigned char* Get() const { return FBytes; }
    bool IsEmpty() const { return !FBytes; }

private:
    void Release();

    unsigned char* FBytes = nullptr;
    size_t FMappedSize = 0; ///< 0 for a block of the heap
};
