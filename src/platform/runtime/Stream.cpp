/*
 * Builds whole-buffer transfers, copying and size queries on the virtual `Read`, `Write` and
 * `Seek`, and implements these three over a byte array. A single `Read` or `Write` may move less
 * than asked; `ReadBuffer` and `WriteBuffer` repeat it until all is moved or raise.
 */
#include "platform/runtime/Stream.h"

#include "platform/runtime/Exception.h"

#include <cstring>

namespace {

constexpr int64_t BlockSize = 64 * 1024;

} // namespace

int64_t TStream::GetSize()
{
    const int64_t position = GetPosition();
    const int64_t size = Seek(0, soEnd);
    SetPosition(position);
    return size;
}

void TStream::SetSize(int64_t) {}

void TStream::ReadBuffer(void* buffer, int64_t count)
{
    for (int64_t done = 0; done != count;) {
        // A negative count moves nothing and so raises, while zero never enters the loop. A
        // request for 10 bytes may be met by reads of 4 and 6.
        const int64_t moved = count > 0 ? Read(static_cast<char*>(buffer) + done, count - done) : 0;
        if (moved <= 0)
            throw EReadError(TranslateMessage("Stream read error"));
        done += moved;
    }
}

void TStream::WriteBuffer(const void* buffer, int64_t count)
{
    for (int64_t done = 0; done != count;) {
        const int64_t moved = count > 0 ? Write(static_cast<const char*>(buffer) + done, count - done) : 0;
        if (moved <= 0)
            throw EWriteError(TranslateMessage("Stream write error"));
        done += moved;
    }
}

QByteArray TStream::ReadToEnd()
{
    // Block by block: the size that a damaged packed stream claims is not to be trusted.
    QByteArray bytes, block(BlockSize, Qt::Uninitialized);
    for (int64_t moved; (moved = Read(block.data(), BlockSize)) > 0;)
        bytes.append(block.constData(), moved);
    return bytes;
}

int64_t TStream::CopyFrom(TStream& source, int64_t count)
{
    // A negative count is treated like 0. `GetSize` puts the position back, so copying starts at
    // 0.
    if (count <= 0) {
        source.SetPosition(0);
        count = source.GetSize();
    }
    QByteArray block(std::min(count, BlockSize), Qt::Uninitialized);
    for (int64_t left = count; left > 0; left -= block.size()) {
        block.resize(std::min(left, BlockSize));
        // A source that ends early raises here, after the preceding blocks have already been
        // written.
        source.ReadBuffer(block.data(), block.size());
        WriteBytes(block);
    }
    return count;
}

int64_t TMemoryStream::Read(void* buffer, int64_t count)
{
    // The position may lie past the end, which makes the remainder negative and the result 0.
    count = std::min<int64_t>(count, FBytes.size() - FPosition);
    if (count <= 0)
        return 0;
    std::memcpy(buffer, FBytes.constData() + FPosition, count);
    FPosition += count;
    return count;
}

int64_t TMemoryStream::Write(const void* buffer, int64_t count)
{
    if (count <= 0)
        return 0;
    // A write past the end fills the gap with zeros: with 4 bytes and position 6, writing 3
    // appends 5, and bytes 4 and 5 stay zero.
    if (FPosition + count > FBytes.size())
        FBytes.append(FPosition + count - FBytes.size(), '\0');
    std::memcpy(FBytes.data() + FPosition, buffer, count);
    FPosition += count;
    return count;
}

int64_t TMemoryStream::Seek(int64_t offset, TSeekOrigin origin)
{
    const int64_t base = origin == soBeginning ? 0 : origin == soCurrent ? FPosition : FBytes.size();
    int64_t position = 0;
    // A target that overflows or is negative leaves the position as it was; one past the end is
    // accepted.
    if (!__builtin_add_overflow(base, offset, &position) && position >= 0)
        FPosition = position;
    return FPosition;
}

void TMemoryStream::SetSize(int64_t size)
{
    size = std::max<int64_t>(size, 0);
    if (size > FBytes.size())
        FBytes.append(size - FBytes.size(), '\0');
    else
        FBytes.truncate(size);
    // Shrinking pulls the position back to the new end; growing leaves it in place.
    FPosition = std::min(FPosition, size);
}
