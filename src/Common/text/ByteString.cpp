#include "Common/text/ByteString.h"

#include "Common/numbers/Int64Routines.h"
#include "platform/runtime/Exception.h"

const TByteString EmptyByteStr;

namespace {

/// Wide enough to end the bytes when they are read as 16-bit units.
constexpr size_t TerminatorSize = 2;

void CheckIndex(int index, int limit)
{
    if (index < 0 || index >= limit)
        throw Exception("TByteString: index out of range");
}

} // namespace

TByteString::TByteString(int length)
{
    UniqueRealloc(length);
}

TByteString::TByteString(const char* text) : TByteString(text, CheckedInt64ToInt32(qstrlen(text))) {}

TByteString::TByteString(const char* bytes, int length) : TByteString(length)
{
    std::copy_n(bytes, length, data());
}

TByteString::TByteString(const char* first, const char* last) : TByteString(first, CheckedInt64ToInt32(last - first)) {}

TByteString::TByteString(const QByteArray& bytes) : TByteString(bytes.cbegin(), bytes.cend()) {}

int TByteString::Length() const
{
    return FContents ? int(FContents->size() - TerminatorSize) : 0;
}

char* TByteString::data()
{
    return FContents ? FContents->data() : nullptr;
}

const char* TByteString::data() const
{
    return FContents ? FContents->data() : nullptr;
}

const char* TByteString::c_str() const
{
    return FContents ? FContents->data() : "\0";
}

const char& TByteString::At(int index) const
{
    CheckIndex(index, Length());
    return data()[index];
}

char& TByteString::At(int index)
{
    thread_local char terminatorOfEmpty;
    if (index != Length())
        CheckIndex(index, Length());
    return FContents ? data()[index] : terminatorOfEmpty = 0;
}

bool TByteString::operator==(const TByteString& other) const
{
    return FContents == other.FContents ||
           std::string_view(c_str(), Length()) == std::string_view(other.c_str(), other.Length());
}

TByteString& TByteString::operator+=(const TByteString& other)
{
    return IsEmpty() ? *this = other : Append(other.data(), other.Length());
}

TByteString& TByteString::operator+=(const char* text)
{
    return Append(text, CheckedInt64ToInt32(qstrlen(text)));
}

TByteString TByteString::operator+(const TByteString& other) const
{
    return TByteString(*this) += other;
}

TByteString& TByteString::Append(const char* bytes, int length)
{
    if (length <= 0)
        return *this;
    // Bytes that are this string's own must outlive the growth.
    const int oldLength = Length();
    const bool own = std::less_equal<>()(c_str(), bytes) && std::less<>()(bytes, c_str() + oldLength);
    const auto source = own ? FContents : nullptr;
    UniqueRealloc(CheckedInt64ToInt32(qint64(oldLength) + length));
    std::copy_n(bytes, length, data() + oldLength);
    return *this;
}

void TByteString::Assign(const QByteArray& bytes)
{
    UniqueRealloc(CheckedInt64ToInt32(bytes.size()));
    std::ranges::copy(bytes, data());
}

void TByteString::UniqueRealloc(int length)
{
    if (length < 0)
        throw Exception("TByteString: length must be non-negative");
    if (length == 0) {
        Clear();
    } else if (FContents && IsUnique()) {
        FContents->resize(length + TerminatorSize);
        std::fill_n(FContents->begin() + length, TerminatorSize, 0);
    } else {
        auto contents = std::make_shared<TByteStringContents>(length + TerminatorSize);
        std::copy_n(c_str(), std::min(length, Length()), contents->data());
        FContents = std::move(contents);
    }
}

void TByteString::SetLength(int length)
{
    if (length != Length())
        UniqueRealloc(length);
}
