#include "platform/system/ZeroedMemory.h"

#include <cstdint>
#include <cstdlib>
#include <sys/mman.h>
#include <utility>

namespace {

constexpr size_t HugePage = size_t(2) << 20;
/// Below this the heap serves as well, and a block of its own would waste most of a huge page.
constexpr size_t SmallestMapped = 4 * HugePage;

/// Maps a little more than asked and gives back what lies before the first huge page boundary and after the block.
unsigned char* MapAligned(size_t size)
{
    const size_t mapped = size + HugePage;
    void* start = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (start == MAP_FAILED)
        return nullptr;
    const auto address = reinterpret_cast<uintptr_t>(start);
    const uintptr_t aligned = (address + HugePage - 1) & ~(HugePage - 1);
    if (aligned > address)
        munmap(start, aligned - address);
    if (const size_t after = address + mapped - (aligned + size); after > 0)
        munmap(reinterpret_cast<void*>(aligned + size), after);
    madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);
    return reinterpret_cast<unsigned char*>(aligned);
}

} // namespace

CZeroedMemory::CZeroedMemory(size_t size)
{
    if (size >= SmallestMapped) {
        const size_t rounded = (size + HugePage - 1) & ~(HugePage - 1);
        if ((FBytes = MapAligned(rounded)))
            FMappedSize = rounded;
    } else {
        FBytes = static_cast<unsigned char*>(std::calloc(size ? size : 1, 1));
    }
}

CZeroedMemory::CZeroedMemory(CZeroedMemory&& other) noexcept
    : FBytes(std::exchange(other.FBytes, nullptr)), FMappedSize(std::exchange(other.FMappedSize, 0))
{
}

CZeroedMemory& CZeroedMemory::operator=(CZeroedMemory&& other) noexcept
{
    if (this != &other) {
        Release();
        FBytes = std::exchange(other.FBytes, nullptr);
        FMappedSize = std::exchange(other.FMappedSize, 0);
    }
    return *this;
}

CZeroedMemory::~CZeroedMemory()
{
    Release();
}

void CZeroedMemory::Release()
{
    if (FMappedSize)
        munmap(FBytes, FMappedSize);
    else
        std::free(FBytes);
    FBytes = nullptr;
    FMappedSize = 0;
}
