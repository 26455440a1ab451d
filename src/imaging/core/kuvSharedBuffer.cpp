/*
 * Implements copy on write: holders share one block until one asks for writable bytes, and Unique
 * then gives that one a block of its own.
 */
#include "imaging/core/kuvSharedBuffer.h"

#include <algorithm>

void TkuvSharedBuffer::CreateBuffer(int length, const void* bytes)
{
    auto contents = length > 0 ? std::make_shared<TkuvSharedBufferContents>(length) : nullptr;
    if (contents && bytes)
        std::memcpy(contents->data(), bytes, length);
    // The old block is released after the copy, so the source may lie within it.
    FContents = std::move(contents);
}

bool TkuvSharedBuffer::operator==(const TkuvSharedBuffer& other) const
{
    return FContents == other.FContents || (FContents && other.FContents && *FContents == *other.FContents);
}

void TkuvSharedBufferRW::Unique(int length)
{
    if (length < 0)
        length = Length();
    if (length == Length() && IsUnique())
        return;
    // This second holder keeps the old bytes alive while CreateBuffer replaces them.
    const TkuvSharedBuffer old = *this;
    CreateBuffer(length);
    if (FContents)
        std::copy_n(old.GetPtr(), std::min(length, old.Length()), FContents->data());
}

void TkuvSharedBufferRW::SetLength(int length)
{
    if (length != Length())
        Unique(length);
}

uint8_t* TkuvSharedBufferRW::GetNCPtr()
{
    Unique();
    return FContents ? FContents->data() : nullptr;
}
