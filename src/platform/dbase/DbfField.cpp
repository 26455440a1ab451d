/*
 * Turns a field definition into a dBase column, and a value into the bytes of that column.
 * `FromDefinition` picks the type letter, width and decimals, and `Encode` switches on that
 * letter, so a new type has to be added to both. Numbers and moments in binary form are written so
 * that they sort byte by byte; the other types are text padded to the width.
 */
#include "platform/dbase/DbfField.h"

#include "platform/dataset/DatabaseError.h"
#include "platform/runtime/Encoding.h"
#include "platform/runtime/Variant.h"

#include <QDate>
#include <QtEndian>
#include <bit>

namespace {

constexpr int MaxTextLength = 255;
constexpr int MaxNumberLength = 20;
constexpr int MaxDecimals = 17;

template <class Word>
QByteArray BigEndian(Word word)
{
    word = qToBigEndian(word);
    return {reinterpret_cast<const char*>(&word), sizeof word};
}

/// Binary numbers are stored so that their bytes sort as they do.
QByteArray EncodeLong(int32_t value)
{
    // Flipping the sign bit puts negatives first: -1 becomes 7F FF FF FF, 0 becomes 80 00 00 00.
    return BigEndian(uint32_t(value) ^ 0x80000000u);
}

QByteArray EncodeDouble(double value)
{
    const auto bits = std::bit_cast<quint64>(value);
    // A negative has all bits inverted, so a larger magnitude sorts lower; any other value only
    // gets the top bit. So -1.0 begins with 40 0F and 1.0 with BF F0.
    return BigEndian(std::signbit(value) ? ~bits : bits | quint64{1} << 63);
}

QDate DayOf(TDateTime moment)
{
    const TDateParts date = DecodeDate(moment);
    return {date.Year, date.Month, date.Day};
}

QByteArray EncodeTimestamp(TDateTime moment)
{
    const TTimeParts time = DecodeTime(moment);
    return EncodeLong(int32_t(DayOf(moment).toJulianDay())) +
           EncodeLong(QTime(time.Hour, time.Minute, time.Second, time.Millisecond).msecsSinceStartOfDay());
}

/// A number too long for the field gives up decimals first.
QByteArray NumberText(const Variant& value, int length, int decimals)
{
    const QByteArray text =
        value.IsInteger() ? value.ToString().toLatin1() : value.ToDecimal().ToString(u'.').toLatin1();
    const qsizetype point = text.indexOf('.');
    const QByteArray whole = point < 0 ? text : text.first(point);
    // The whole part and the point take their places first. With length 8 and 4 decimals,
    // 12345.678 has room for min(4, 8 - 5 - 1) = 2 and gives 12345.67, cut and not rounded.
    const qsizetype room = std::min<qsizetype>(decimals, length - whole.size() - 1);
    return room <= 0 ? whole : whole + '.' + text.mid(whole.size() + 1).leftJustified(room, '0', true);
}

} // namespace

CDbfField CDbfField::FromDefinition(const TFieldDef& definition)
{
    switch (definition.DataType) {
    case ftString:
        return {'C', std::clamp(definition.Size, 1, MaxTextLength)};
    case ftAutoInc:
        return {'+', 4};
    case ftSmallint:
    case ftWord:
        // Six places hold both -32768 and 65535; the eleven below hold -2147483648.
        return {'N', 6};
    case ftInteger:
        return {'N', 11};
    case ftLargeint:
        return {'N', MaxNumberLength};
    case ftBCD:
        return {'N', MaxNumberLength, std::clamp(definition.Size, 0, MaxDecimals)};
    case ftFloat:
    case ftCurrency:
    case ftSingle:
        return {'O', 8};
    case ftBoolean:
        return {'L', 1};
    case ftDate:
        return {'D', 8};
    case ftTime:
    case ftDateTime:
        return {'@', 8};
    case ftMemo:
    case ftBlob:
        return {'M', 10};
    default:
        DatabaseError(TranslateMessage("Field '%1' has a type that a dBase table cannot hold").arg(definition.Name));
    }
}

QByteArray CDbfField::Encode(const Variant& value) const
{
    // An empty value still fills the whole width, or the fields after it would shift.
    if (value.IsNullOrEmpty())
        return QByteArray(Length, Type == 'O' || Type == '@' ? '\0' : ' ');
    QByteArray bytes;
    switch (Type) {
    case '+':
        return EncodeLong(value.ToInt());
    case 'O':
        return EncodeDouble(value.ToDouble());
    case '@':
        return EncodeTimestamp(value.ToDateTime());
    case 'L':
        return value.ToBool() ? "T" : "F";
    case 'D':
        return DayOf(value.ToDateTime()).toString(u"yyyyMMdd").toLatin1().leftJustified(Length);
    case 'C':
        bytes = ToAnsi(value.ToString()).leftJustified(Length);
        break;
    default:
        bytes = NumberText(value, Length, Decimals).rightJustified(Length);
    }
    // Justifying pads but does not cut, so a long text, or a number whose whole part is too wide,
    // arrives here at its full size. A text is measured after its conversion to 8-bit characters.
    if (bytes.size() > Length)
        DatabaseError(TranslateMessage("The value is too long for field '%1'").arg(FromAnsi(Name)));
    return bytes;
}
