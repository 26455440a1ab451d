/*
 * Keeps a tag's value as raw bytes with a type and a count, and converts it to and from integers,
 * doubles, strings and palettes. The typed accessors check the type and raise `EConvertError` for
 * one that they do not take; `Load` and `Store` then move single elements, with the index checked
 * in `PositionOf`. Elements are held in the machine's byte order.
 */
#include "imaging/formats/tiff/kuvTIFFTagValue.h"

namespace {

void RequireConvertible(bool condition)
{
    if (!condition)
        throw EConvertError();
}

std::array<uint8_t TRGBQuad::*, 3> ChannelsInOrder(bool rgbOrder)
{
    return {rgbOrder ? &TRGBQuad::Red : &TRGBQuad::Blue, &TRGBQuad::Green, rgbOrder ? &TRGBQuad::Blue : &TRGBQuad::Red};
}

bool IsInteger(EkuvTIFFTagDataType type)
{
    return type == tdtByte || type == tdtShort || type == tdtLong || type == tdtLong8;
}

} // namespace

void TkuvTIFFTagValue::RequireType(std::initializer_list<EkuvTIFFTagDataType> types) const
{
    RequireConvertible(std::find(types.begin(), types.end(), FType) != types.end());
}

/// The bytes of an element that is taken as an integer.
int TkuvTIFFTagValue::IntegerSize() const
{
    // A rational counts as two longs here, so 300/1 gives 300 at index 0 and 1 at index 1.
    RequireConvertible(IsIntegerElem() || FType == tdtAscii || FType == tdtRational);
    return TiffElementSize(FType == tdtRational ? tdtLong : FType);
}

qsizetype TkuvTIFFTagValue::PositionOf(int64_t index, int size) const
{
    // The limit comes from the bytes and not from `FCount`, since a rational read as longs has
    // twice as many elements as its count.
    if (index < 0 || index >= FData.size() / size)
        throw ERangeError(TranslateMessage("Range check error"));
    return index * size;
}

uint64_t TkuvTIFFTagValue::Load(int64_t index, int size) const
{
    uint64_t value = 0;
    std::memcpy(&value, ArrayPtr() + PositionOf(index, size), size);
    return value;
}

void TkuvTIFFTagValue::Store(int64_t index, int size, uint64_t value)
{
    // Only the low `size` bytes are kept: 0x12345 stored as a short becomes 0x2345.
    std::memcpy(ArrayPtr() + PositionOf(index, size), &value, size);
}

bool TkuvTIFFTagValue::IsIntegerElem() const
{
    return IsInteger(FType);
}

bool TkuvTIFFTagValue::IsAllEqual() const
{
    // Compares the data with itself moved by one element, which matches only if each element
    // equals the next.
    return FType == tdtUndefined || FData.isEmpty() ||
           std::equal(FData.begin() + ElemSize(), FData.end(), FData.begin());
}

void TkuvTIFFTagValue::ChangeSize(EkuvTIFFTagDataType type, uint32_t count)
{
    FType = type;
    // Emptied first, so that the new elements are all zero and no old bytes remain.
    FData.clear();
    SetLength(count);
}

void TkuvTIFFTagValue::SetLength(uint32_t count)
{
    // Multiplied in 64 bits, since 0x40000000 longs already take 4 GiB. Existing bytes are kept
    // and added ones are zero.
    FData.resize(int64_t(count) * ElemSize(), 0);
    FCount = count;
}

void TkuvTIFFTagValue::SetType(EkuvTIFFTagDataType type)
{
    if (type == FType)
        return;
    // An empty value may take any type; one with elements changes only between integer types.
    RequireConvertible(FCount == 0 || (IsIntegerElem() && IsInteger(type)));
    TkuvTIFFTagValue converted(type, FCount);
    for (uint32_t i = 0; i < FCount; ++i)
        converted.Store(i, converted.ElemSize(), Load(i, ElemSize()));
    *this = converted;
}

void TkuvTIFFTagValue::Reinterpret(EkuvTIFFTagDataType type)
{
    // The bytes stay and the count is worked out anew from the new type: two longs, 8 bytes,
    // become one rational.
    FType = type;
    SetLength(FData.size() / ElemSize());
}

int32_t TkuvTIFFTagValue::GetAsInteger() const
{
    RequireConvertible(IsIntegerElem() && FCount == 1);
    return GetAsIntArray(0);
}

void TkuvTIFFTagValue::SetAsInteger(int32_t value)
{
    RequireConvertible(IsIntegerElem());
    SetLength(1);
    SetAsIntArray(0, value);
}

int32_t TkuvTIFFTagValue::GetAsIntArray(int64_t index) const
{
    const uint64_t value = GetAsUint64Array(index);
    if (value > UINT32_MAX)
        throw EConvertError("64-bit integer value does not fit in 32 bits");
    // Values from 0x80000000 up come back negative; 0xFFFFFFFF gives -1.
    return value;
}

void TkuvTIFFTagValue::SetAsIntArray(int64_t index, int32_t value)
{
    // The sign is extended, so -1 sets all bytes of an element of any width.
    Store(index, IntegerSize(), int64_t(value));
}

uint64_t TkuvTIFFTagValue::GetAsUint64Array(int64_t index) const
{
    return Load(index, IntegerSize());
}

void TkuvTIFFTagValue::SetAsUint64Array(int64_t index, uint64_t value)
{
    RequireType({tdtLong8});
    Store(index, ElemSize(), value);
}

double TkuvTIFFTagValue::GetAsDouble() const
{
    RequireConvertible(FCount == 1);
    return GetAsDoubleArray(0);
}

void TkuvTIFFTagValue::SetAsDouble(double value)
{
    RequireType({tdtDouble});
    SetLength(1);
    SetAsDoubleArray(0, value);
}

double TkuvTIFFTagValue::GetAsDoubleArray(int64_t index) const
{
    RequireType({tdtRational, tdtDouble});
    const uint64_t element = Load(index, ElemSize());
    if (FType == tdtDouble)
        return std::bit_cast<double>(element);
    // The numerator is the first long, thus the low half. A zero denominator gives 0 instead of a
    // division.
    const uint32_t numerator = element, denominator = element >> 32;
    return denominator != 0 ? double(numerator) / denominator : 0;
}

void TkuvTIFFTagValue::SetAsDoubleArray(int64_t index, double value)
{
    RequireType({tdtDouble});
    Store(index, ElemSize(), std::bit_cast<uint64_t>(value));
}

QByteArray TkuvTIFFTagValue::GetAsString() const
{
    RequireConvertible(FType == tdtAscii && FCount > 0);
    // Text that ends in a zero is cut at its first zero; text without one at the end is returned
    // whole.
    return FData.back() == 0 ? FData.left(FData.indexOf('\0')) : FData;
}

void TkuvTIFFTagValue::SetAsString(const QByteArray& text)
{
    RequireType({tdtAscii});
    FData = text;
    // The added byte is zero and ends the text, so "abc" has a count of 4.
    SetLength(text.size() + 1);
}

QByteArray TkuvTIFFTagValue::GetAsBytes() const
{
    RequireType({tdtByte, tdtUndefined});
    return FData;
}

void TkuvTIFFTagValue::SetAsBytes(QByteArrayView bytes)
{
    RequireType({tdtByte, tdtUndefined});
    FData = bytes.toByteArray();
    FCount = FData.size();
}

std::vector<uint32_t> TkuvTIFFTagValue::CopyArrayToInts() const
{
    RequireType({tdtByte, tdtAscii, tdtShort, tdtLong});
    std::vector<uint32_t> values(FCount);
    for (uint32_t i = 0; i < FCount; ++i)
        values[i] = Load(i, ElemSize());
    return values;
}

std::vector<double> TkuvTIFFTagValue::CopyArrayToDoubles() const
{
    RequireType({tdtRational, tdtDouble});
    std::vector<double> values(FCount);
    for (uint32_t i = 0; i < FCount; ++i)
        values[i] = GetAsDoubleArray(i);
    return values;
}

TColorTable TkuvTIFFTagValue::CopyArrayToPalette(bool rgbOrder) const
{
    RequireType({tdtShort, tdtByte});
    TColorTable colors(FCount / 3);
    // The index runs on across channels, because the array holds all values of one channel before
    // those of the next. Shorts give their high byte: 0xFF00 becomes 0xFF.
    int64_t index = 0;
    for (const auto channel : ChannelsInOrder(rgbOrder))
        for (TRGBQuad& color : colors)
            color.*channel = Load(index++, ElemSize()) >> (FType == tdtShort ? 8 : 0);
    return colors;
}

void TkuvTIFFTagValue::SetArrayFromPalette(TColorSpan colors, bool rgbOrder)
{
    RequireType({tdtShort, tdtByte});
    SetLength(3 * colors.size());
    // Multiplying by 0x101 repeats the byte, so 0x80 becomes the short 0x8080; a byte element
    // keeps just the low 0x80. `CopyArrayToPalette` gets the same colour back from both.
    int64_t index = 0;
    for (const auto channel : ChannelsInOrder(rgbOrder))
        for (const TRGBQuad& color : colors)
            Store(index++, ElemSize(), color.*channel * 0x101);
}
