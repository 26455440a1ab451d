#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

using TkuvSharedBufferContents = std::vector<uint8_t>;

/// Bytes that copies share.
class TkuvSharedBuffer {
public:
    TkuvSharedBuffer() = default;
    explicit TkuvSharedBuffer(int length) { CreateBuffer(length); }
    TkuvSharedBuffer(const void* bytes, int length) { CreateBuffer(length, bytes); }

    /// Zeros when no bytes are given.
    void CreateBuffer(int length, const void* bytes = nullptr);
    void Clear() { FContents.reset(); }
    bool IsEmpty() const { return !FContents; }
    int Length() const { return FContents ? int(FContents->size()) : 0; }
    /// Null when empty.
    const uint8_t* GetPtr() const { return FContents ? FContents->data() : nullptr; }

    bool operator==(const TkuvSharedBuffer& other) const;

protected:
    template <class T>
    T ValueAt(size_t offset) const
    {
        T value;
        std::memcpy(&value, GetPtr() + offset, sizeof value);
        return value;
    }

    std::shared_ptr<TkuvSharedBufferContents> FContents;
};

/// Copies its bytes before it changes them, so that no other holder sees the change.
class TkuvSharedBufferRW : public TkuvSharedBuffer {
public:
    using TkuvSharedBuffer::TkuvSharedBuffer;

    /// Makes the bytes this holder's own, cut or extended to a length; negative keeps the length.
    void Unique(int length = -1);
    void SetLength(int length);
    bool IsUnique() const { return FContents.use_count() <= 1; }
    uint8_t* GetNCPtr();

protected:
    template <class T>
    void SetValueAt(size_t offset, T value)
    {
        std::memcpy(GetNCPtr() + offset, &value, sizeof value);
    }
};
