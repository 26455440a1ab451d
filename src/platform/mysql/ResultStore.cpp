#include "platform/mysql/ResultStore.h"

#include "platform/runtime/Encoding.h"

#include <QSet>
#include <QStringDecoder>
#include <charconv>

namespace {

constexpr unsigned BinaryCharacterSet = 63;
constexpr int BytesPerCharacter = 3;
constexpr int DoublePrecision = 15;
constexpr double SecondsPerDay = 24 * 60 * 60;
constexpr int RowsWalkedAhead = 4096;

TFieldType FieldTypeOf(const MYSQL_FIELD& column)
{
    const bool isUnsigned = column.flags & UNSIGNED_FLAG;
    const bool isBinary = column.charsetnr == BinaryCharacterSet;
    switch (column.type) {
    case MYSQL_TYPE_TINY:
    case MYSQL_TYPE_YEAR:
        return ftSmallint;
    case MYSQL_TYPE_SHORT:
        return isUnsigned ? ftInteger : ftSmallint;
    case MYSQL_TYPE_INT24:
        return ftInteger;
    case MYSQL_TYPE_LONG:
        return isUnsigned ? ftLargeint : ftInteger;
    case MYSQL_TYPE_LONGLONG:
        return ftLargeint;
    case MYSQL_TYPE_BIT:
        return column.length == 1 ? ftBoolean : ftLargeint;
    case MYSQL_TYPE_DECIMAL:
    case MYSQL_TYPE_NEWDECIMAL:
        return ftBCD;
    case MYSQL_TYPE_FLOAT:
    case MYSQL_TYPE_DOUBLE:
        return ftFloat;
    case MYSQL_TYPE_DATE:
    case MYSQL_TYPE_NEWDATE:
        return ftDate;
    case MYSQL_TYPE_TIME:
        return ftTime;
    case MYSQL_TYPE_DATETIME:
    case MYSQL_TYPE_TIMESTAMP:
        return ftDateTime;
    case MYSQL_TYPE_NULL:
        return ftWideString;
    case MYSQL_TYPE_JSON:
        return ftWideMemo;
    case MYSQL_TYPE_TINY_BLOB:
    case MYSQL_TYPE_BLOB:
    case MYSQL_TYPE_MEDIUM_BLOB:
    case MYSQL_TYPE_LONG_BLOB:
        return isBinary ? ftBlob : ftWideMemo;
    default:
        return isBinary ? ftBlob : ftWideString;
    }
}

void SetSizeAndPrecision(TFieldDef& definition, const MYSQL_FIELD& column)
{
    if (definition.DataType == ftWideString) {
        definition.Size = int(column.length / BytesPerCharacter);
    } else if (definition.DataType == ftFloat) {
        definition.Precision = DoublePrecision;
    } else if (definition.DataType == ftBCD) {
        // The length that the server reports includes the point and the sign.
        definition.Size = int(column.decimals);
        definition.Precision = int(column.length) - (column.decimals > 0) - !(column.flags & UNSIGNED_FLAG);
    }
}

QString UniqueName(const QString& wanted, QSet<QString>& taken)
{
    QString name = wanted;
    for (int number = 1; taken.contains(name.toLower()); ++number)
        name = wanted + u'_' + QString::number(number);
    taken.insert(name.toLower());
    return name;
}

/// Consumes a number and the separator after it; 0 at the end of the text.
template <class Number>
Number TakeNumber(std::string_view& text)
{
    Number value{};
    const char* end = std::from_chars(text.data(), text.data() + text.size(), value).ptr;
    text.remove_prefix(std::min<size_t>(end - text.data() + 1, text.size()));
    return value;
}

Variant UnsignedValue(uint64_t value)
{
    return value > uint64_t{INT64_MAX} ? Variant(value) : Variant(int64_t(value));
}

uint64_t BitsOf(std::string_view bytes)
{
    uint64_t bits = 0;
    for (const char byte : bytes)
        bits = bits << 8 | uint8_t(byte);
    return bits;
}

TDateTime ParseTime(std::string_view text)
{
    const bool negative = text.starts_with('-');
    const int hours = std::abs(TakeNumber<int>(text));
    const int minutes = TakeNumber<int>(text);
    const double days = (hours * 3600 + minutes * 60 + TakeNumber<double>(text)) / SecondsPerDay;
    return TDateTime(negative ? -days : days);
}

/// Null for a date with a zero part, which the server may hold and the calendar may not.
Variant ParseDateTime(std::string_view text)
{
    const int year = TakeNumber<int>(text);
    const int month = TakeNumber<int>(text);
    const auto date = TryEncodeDate(year, month, TakeNumber<int>(text));
    if (!date)
        return Null();
    return text.empty() ? *date : ComposeDateTime(*date, ParseTime(text));
}

Variant Decode(std::string_view text, TFieldType type)
{
    switch (type) {
    case ftSmallint:
    case ftInteger:
        return TakeNumber<int>(text);
    case ftLargeint:
        return text.starts_with('-') ? Variant(TakeNumber<int64_t>(text)) : UnsignedValue(TakeNumber<uint64_t>(text));
    case ftBoolean:
        // A column sends the bit itself, an expression over it a digit.
        return BitsOf(text) != 0 && text != "0";
    case ftBCD:
        if (const auto decimal = TDecimal::Parse(text))
            return *decimal;
        [[fallthrough]];
    case ftFloat:
        return TakeNumber<double>(text);
    case ftDate:
    case ftDateTime:
        return ParseDateTime(text);
    case ftTime:
        return ParseTime(text);
    case ftBlob:
        return DecodeTextFile(QByteArrayView(text.data(), text.size()));
    default:
        return QString::fromUtf8(text.data(), text.size());
    }
}

} // namespace

CResultStore::CResultStore(MYSQL_RES* result, TFieldDefs& definitions) : FResult(result, MariaDB().free_result)
{
    QSet<QString> names;
    for (const MYSQL_FIELD& column : std::span(MariaDB().fetch_fields(result), MariaDB().num_fields(result))) {
        FColumns.push_back({FieldTypeOf(column), column.type == MYSQL_TYPE_BIT});
        const QString name = UniqueName(QString::fromUtf8(column.name), names);
        SetSizeAndPrecision(*definitions.Add(name, FColumns.back().Type), column);
    }

    FRowCount = int(MariaDB().num_rows(result));
    if (FRowCount > 0)
        FRows.push_back(MariaDB().row_tell(result));
}

MYSQL_ROW_OFFSET CResultStore::RowOffset(int id) const
{
    if (id >= int(FRows.size())) {
        MariaDB().row_seek(FResult.get(), FRows.back());
        MariaDB().fetch_row(FResult.get());
        FRows.reserve(FRowCount);
        // Rows are mostly read in order, so the walk goes on some way ahead.
        const int last = std::min(FRowCount - 1, std::max(id, int(FRows.size()) + RowsWalkedAhead));
        while (int(FRows.size()) <= last) {
            FRows.push_back(MariaDB().row_tell(FResult.get()));
            MariaDB().fetch_row(FResult.get());
        }
        // The walk has moved the connector's current row.
        FFetchedId = -1;
    }
    return FRows[id];
}

std::string_view CResultStore::Cell(int id, int field) const
{
    if (id != FFetchedId) {
        MariaDB().row_seek(FResult.get(), RowOffset(id));
        FValues = MariaDB().fetch_row(FResult.get());
        FLengths = MariaDB().fetch_lengths(FResult.get());
        FFetchedId = id;
    }
    return FValues[field] ? std::string_view(FValues[field], FLengths[field]) : std::string_view();
}

bool CResultStore::IsNull(int id, int field) const
{
    const std::string_view text = Cell(id, field);
    const TFieldType type = FColumns[field].Type;
    return !text.data() || ((type == ftDate || type == ftDateTime) && ParseDateTime(text).IsNull());
}

Variant CResultStore::Read(int id, int field) const
{
    const std::string_view text = Cell(id, field);
    if (!text.data())
        return Null();
    const CColumn column = FColumns[field];
    return column.IsBits && column.Type != ftBoolean ? UnsignedValue(BitsOf(text)) : Decode(text, column.Type);
}

QStringView CResultStore::ReadText(int id, int field, QString& buffer) const
{
    if (ValueKindOf(FColumns[field].Type) != TValueKind::Text)
        return buffer = VarToStr(Read(id, field));
    const std::string_view text = Cell(id, field);
    buffer.resize(text.size());
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QChar* end = decoder.appendToBuffer(buffer.data(), QByteArrayView(text.data(), text.size()));
    return QStringView(buffer.constData(), end);
}

std::optional<std::string_view> CResultStore::ReadStoredText(int id, int field) const
{
    if (FColumns[field].IsBits)
        return std::nullopt;
    return Cell(id, field);
}

QByteArray CResultStore::ReadBytes(int id, int field) const
{
    const std::string_view bytes = Cell(id, field);
    return QByteArray::fromRawData(bytes.data(), bytes.size());
}
