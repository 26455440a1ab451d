#pragma once

#include "imaging/formats/tiff/kuvTIFFTagDescr.h"

/// The elements of one directory entry, in our byte order. Asking for them as what their type is not raises
/// `EConvertError`, and an index outside them `ERangeError`.
class TkuvTIFFTagValue {
public:
    TkuvTIFFTagValue() = default;
    TkuvTIFFTagValue(EkuvTIFFTagDataType type, uint32_t count) { ChangeSize(type, count); }

    EkuvTIFFTagDataType GetType() const { return FType; }
    uint32_t GetCount() const { return FCount; }
    int ElemSize() const { return TiffElementSize(FType); }
    int64_t TotalSize() const { return FData.size(); }
    const char* ArrayPtr() const { return FData.constData(); }
    char* ArrayPtr() { return FData.data(); }
    bool IsIntegerElem() const;
    bool IsAllEqual() const;

    /// All elements become zero.
    void ChangeSize(EkuvTIFFTagDataType type, uint32_t count);
    /// New elements are zero.
    void SetLength(uint32_t count);
    /// Elements that are there can only go from one integer type to another, and keep their low bytes.
    void SetType(EkuvTIFFTagDataType type);

    /// The forms without an index need exactly one element, or make it so.
    int32_t GetAsInteger() const;
    void SetAsInteger(int32_t value);
    /// Of a rational these count the halves.
    int32_t GetAsIntArray(int64_t index) const;
    void SetAsIntArray(int64_t index, int32_t value);
    uint64_t GetAsUint64Array(int64_t index) const;
    void SetAsUint64Array(int64_t index, uint64_t value);
    /// Rationals can be read so; one with a denominator of 0 is 0.
    double GetAsDouble() const;
    void SetAsDouble(double value);
    double GetAsDoubleArray(int64_t index) const;
    void SetAsDoubleArray(int64_t index, double value);
    /// Without the zero that ends it.
    QByteArray GetAsString() const;
    void SetAsString(const QByteArray& text);
    QByteArray GetAsBytes() const;
    void SetAsBytes(QByteArrayView bytes);

    std::vector<uint32_t> CopyArrayToInts() const;
    std::vector<double> CopyArrayToDoubles() const;
    /// A colour map holds all reds, then all greens, then all blues; without `rgbOrder` the blues come first.
    TColorTable CopyArrayToPalette(bool rgbOrder = true) const;
    void SetArrayFromPalette(TColorSpan colors, bool rgbOrder = true);

protected:
    /// The same bytes as elements of another type.
    void Reinterpret(EkuvTIFFTagDataType type);

private:
    void RequireType(std::initializer_list<EkuvTIFFTagDataType> types) const;
    int IntegerSize() const;
    qsizetype PositionOf(int64_t index, int size) const;
    uint64_t Load(int64_t index, int size) const;
    void Store(int64_t index, int size, uint64_t value);

    EkuvTIFFTagDataType FType = {};
    uint32_t FCount = 0;
    QByteArray FData;
};
