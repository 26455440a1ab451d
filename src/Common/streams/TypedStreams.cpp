/*
 * Stores strings as records of a little-endian 32-bit count followed by the characters, in streams
 * and in plain memory. Four helpers move the raw records, given the unit size, and the public
 * functions add the conversion between the bytes and the string type. Loaded bytes pass through an
 * optional result, so a refused record leaves the target as it was. An optional budget is passed
 * down to each helper and lowered as bytes move.
 */
#include "Common/streams/TypedStreams.h"

#include "platform/runtime/Encoding.h"
#include "platform/runtime/Stream.h"

#include <QtEndian>

namespace {

constexpr int LengthSize = 4;
constexpr int ByteUnit = 1;
constexpr int WideUnit = 2;

void Spend(int* budget, int64_t bytes)
{
    // A null budget means no limit, here and in Affords().
    if (budget)
        *budget -= int(bytes);
}

bool Affords(const int* budget, int64_t bytes)
{
    return !budget || *budget >= bytes;
}

bool ReadAll(TStream& stream, void* buffer, int64_t size, int* budget)
{
    const int64_t count = stream.Read(buffer, size);
    // What really moved is charged, even when the read falls short.
    Spend(budget, count);
    return count == size;
}

bool WriteAll(TStream& stream, const void* buffer, int64_t size, int* budget)
{
    const int64_t count = stream.Write(buffer, size);
    Spend(budget, count);
    return count == size;
}

/// The characters of a record whose length was taken; a short read leaves them incomplete, at the length claimed.
struct CLoaded {
    QByteArray Bytes;
    bool Complete = false;
};

std::optional<CLoaded> Load(TStream& stream, int unit, int* budget)
{
    qint32_le length;
    // The length is charged without asking first. A budget of 2 drops to -2 here, and the check
    // below then refuses even an empty string.
    if (!ReadAll(stream, &length, LengthSize, budget) || length < 0)
        return std::nullopt;
    // Calculated in 64 bits, because a large count of 2-byte units would overflow an int.
    const int64_t size = int64_t(length) * unit;
    if (!Affords(budget, size))
        return std::nullopt;

    // Asking a stream for its size can be dear, so only a large claim is checked before it is allocated.
    constexpr int64_t HarmlessSize = 0x10000;
    if (size > HarmlessSize && size > stream.GetSize() - stream.GetPosition())
        return std::nullopt;
    // The zero fill shows after a short read: a length of 10 with 4 bytes left gives 10 bytes, the
    // last six of them zero, and Complete stays false.
    CLoaded loaded{QByteArray(size, 0)};
    loaded.Complete = ReadAll(stream, loaded.Bytes.data(), size, budget);
    return loaded;
}

bool Save(TStream& stream, QByteArrayView bytes, int unit, int* budget)
{
    // The count is in units, not bytes: 6 bytes of UTF-16 are stored with the count 3.
    const qint32_le length(qint32(bytes.size() / unit));
    // The budget is only charged here and never consulted, so saving can take it below zero.
    return WriteAll(stream, &length, LengthSize, budget) &&
           (bytes.isEmpty() || WriteAll(stream, bytes.data(), bytes.size(), budget));
}

std::optional<QByteArray> Get(const char*& memory, int unit, int* budget)
{
    // Must come before the length is read, since the budget is the only bound this function has
    // for the memory.
    if (!Affords(budget, LengthSize))
        return std::nullopt;
    const int64_t size = int64_t(qFromLittleEndian<qint32>(memory)) * unit;
    memory += LengthSize;
    // The length has not been charged yet, so it is counted in again. A negative size has to be
    // refused because QByteArray would take it as a request to search for a terminating zero.
    if (size < 0 || !Affords(budget, LengthSize + size))
        return std::nullopt;
    Spend(budget, LengthSize + size);
    // std::exchange moves the pointer past the record and hands its old value to QByteArray, which
    // copies the bytes.
    return QByteArray(std::exchange(memory, memory + size), size);
}

bool Put(char*& memory, QByteArrayView bytes, int unit, int* budget)
{
    // Checked for the whole record at once, so a refusal writes nothing and leaves the pointer in
    // place.
    if (!Affords(budget, LengthSize + bytes.size()))
        return false;
    qToLittleEndian(qint32(bytes.size() / unit), memory);
    memory = std::ranges::copy(bytes, memory + LengthSize).out;
    Spend(budget, LengthSize + bytes.size());
    return true;
}

QByteArray UnitsOf(const QString& text)
{
    QByteArray bytes(text.size() * WideUnit, Qt::Uninitialized);
    // Fixes the byte order of the record regardless of the host's.
    qToLittleEndian<quint16>(text.constData(), text.size(), bytes.data());
    return bytes;
}

/// Keeps a leading byte-order mark, which here is a character like any other.
QString FromUnits(QByteArrayView bytes)
{
    // The units are copied one for one, with no decoder that could drop the mark; an odd last byte
    // would be left out.
    QString text(bytes.size() / WideUnit, Qt::Uninitialized);
    qFromLittleEndian<quint16>(bytes.data(), text.size(), text.data());
    return text;
}

template <class Value, class Convert = std::identity>
bool Deliver(const std::optional<QByteArray>& bytes, Value& value, Convert convert = {})
{
    // Without bytes the target keeps its old value.
    if (bytes)
        value = convert(*bytes);
    return bytes.has_value();
}

/// A record cut short still gives the target its new length.
template <class Value, class Convert = std::identity>
bool Deliver(const std::optional<CLoaded>& loaded, Value& value, Convert convert = {})
{
    // The conversion sees the full claimed length, including zeros where the stream ran out, and
    // the caller still gets false.
    if (loaded)
        value = convert(loaded->Bytes);
    return loaded && loaded->Complete;
}

} // namespace

int SizeInStreamByteString(const TByteString& value)
{
    // Matches what Save() writes: "abc" takes 4 + 3 = 7 bytes.
    return LengthSize + value.Length();
}

bool LoadFromStreamByteString(TStream& stream, TByteString& value, int* budget)
{
    return Deliver(Load(stream, ByteUnit, budget), value);
}

bool SaveToStreamByteString(TStream& stream, const TByteString& value, int* budget)
{
    return Save(stream, value, ByteUnit, budget);
}

bool GetFromMemoryByteString(const char*& memory, TByteString& value, int* budget)
{
    return Deliver(Get(memory, ByteUnit, budget), value);
}

bool PutToMemoryByteString(char*& memory, const TByteString& value, int* budget)
{
    return Put(memory, value, ByteUnit, budget);
}

int SizeInStreamAnsiString(const QByteArray& value)
{
    return LengthSize + int(value.size());
}

bool LoadFromStreamAnsiString(TStream& stream, QByteArray& value, int* budget)
{
    return Deliver(Load(stream, ByteUnit, budget), value);
}

bool LoadFromStreamAnsiString(TStream& stream, QString& value, int* budget)
{
    // Each byte is turned into text only after the record is loaded, so the length and the budget
    // count bytes, not characters of the QString.
    return Deliver(Load(stream, ByteUnit, budget), value, FromAnsi);
}

bool SaveToStreamAnsiString(TStream& stream, const QByteArray& value, int* budget)
{
    return Save(stream, value, ByteUnit, budget);
}

bool GetFromMemoryAnsiString(const char*& memory, QByteArray& value, int& budget)
{
    // The budget is a reference here, so the reading is always bounded.
    return Deliver(Get(memory, ByteUnit, &budget), value);
}

bool GetFromMemoryAnsiString(const char*& memory, QString& value, int& budget)
{
    return Deliver(Get(memory, ByteUnit, &budget), value, FromAnsi);
}

bool PutToMemoryAnsiString(char*& memory, const QByteArray& value, int& budget)
{
    return Put(memory, value, ByteUnit, &budget);
}

int SizeInStreamUnicodeString(const QString& value)
{
    // QString::size() counts UTF-16 units, so "abc" takes 4 + 6 = 10 bytes and a character outside
    // the basic plane takes 4 bytes of its own.
    return LengthSize + int(value.size()) * WideUnit;
}

bool LoadFromStreamUnicodeString(TStream& stream, QString& value, int* budget)
{
    return Deliver(Load(stream, WideUnit, budget), value, FromUnits);
}

bool SaveToStreamUnicodeString(TStream& stream, const QString& value, int* budget)
{
    // The temporary from UnitsOf() lives until Save() returns, which keeps the view of it valid.
    return Save(stream, UnitsOf(value), WideUnit, budget);
}

bool GetFromMemoryUnicodeString(const char*& memory, QString& value, int& budget)
{
    return Deliver(Get(memory, WideUnit, &budget), value, FromUnits);
}

bool PutToMemoryUnicodeString(char*& memory, const QString& value, int& budget)
{
    return Put(memory, UnitsOf(value), WideUnit, &budget);
}
