#pragma once

#include <QByteArray>
#include <memory>
#include <vector>

/// A string of bytes whose copies share their contents. What changes the length unshares them first; writing through
/// data() or At() does not, so call Unique() before that. Two zero bytes always follow the last one.
class TByteString {
public:
    TByteString() = default;
    /// That many zero bytes.
    explicit TByteString(int length);
    TByteString(const char* text);
    TByteString(const char* bytes, int length);
    TByteString(const char* first, const char* last);
    TByteString(const QByteArray& bytes);
    static TByteString FromStr(const char* text) { return text; }

    operator QByteArrayView() const { return {c_str(), Length()}; }
    QByteArray ToByteArray() const { return {c_str(), Length()}; }

    bool IsEmpty() const { return !FContents; }
    int Length() const;
    /// Null when the string is empty, where c_str() gives an empty text.
    char* data();
    const char* data() const;
    const char* c_str() const;
    const char& At(int index) const;
    /// Also accepts the index of the terminator.
    char& At(int index);

    bool operator==(const TByteString& other) const;
    TByteString& operator+=(const TByteString& other);
    TByteString& operator+=(char byte) { return Append(&byte, 1); }
    TByteString& operator+=(const char* text);
    TByteString operator+(const TByteString& other) const;
    TByteString& Append(const char* bytes, int length);

    void Clear() { FContents.reset(); }
    void Assign(const QByteArray& bytes);
    void Swap(TByteString& other) { FContents.swap(other.FContents); }

    bool IsUnique() const { return FContents.use_count() <= 1; }
    void Unique() { UniqueRealloc(Length()); }
    /// Both keep the bytes that fit and add zeros; SetLength leaves a string of that length shared.
    void UniqueRealloc(int length);
    void SetLength(int length);

private:
    using TByteStringContents = std::vector<char>;

    std::shared_ptr<TByteStringContents> FContents; ///< null exactly when the string is empty
};

extern const TByteString EmptyByteStr;
