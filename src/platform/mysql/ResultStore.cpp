/*
 * Turns a MySQL result into field definitions and an in-memory store of its rows. The constructor
 * maps the columns first, then copies each row into blocks that the store owns, and frees the
 * connector's result at the end. Reading a cell finds its text through the end offsets at the head
 * of its row, and converts it by the column's field type only then. Blocks of the largest size
 * pass through a pool shared by the stores of the process: a closing store gives them back and a
 * growing one takes them.
 */
#include "platform/mysql/ResultStore.h"

#include "platform/runtime/Encoding.h"

#include <QSet>
#include <QStringDecoder>
#include <charconv>
#include <cstring>
#include <memory>
#include <mutex>

namespace {

constexpr unsigned BinaryCharacterSet = 63;
constexpr int BytesPerCharacter = 3;
constexpr int DoublePrecision = 15;
constexpr double SecondsPerDay = 24 * 60 * 60;
/// Blocks start small, for the many results of a row or two, and grow up to a size at which their number no longer
/// matters.
constexpr size_t FirstBlockSize = 4 * 1024;
constexpr size_t LargestBlockSize = 1024 * 1024;
// The top bit of a cell's stored end; the lower 31 bits hold the offset itself, so the flag must
// be masked off before the value is used as a position.
constexpr uint32_t NullCell = 0x8000'0000;
/// What the spare blocks may hold at most.
constexpr size_t SpareBlockCount = 32;

TFieldType FieldTypeOf(const MYSQL_FIELD& column)
{
    // An unsigned column may need the next wider type: 65535 fits an unsigned SHORT but not a
    // signed 16-bit field.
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
        // A signed column with two decimals and a reported length of 12 gets 12 - 1 - 1 = 10
        // digits; an unsigned one without decimals keeps its whole length.
        definition.Precision = int(column.length) - (column.decimals > 0) - !(column.flags & UNSIGNED_FLAG);
    }
}

QString UniqueName(const QString& wanted, QSet<QString>& taken)
{
    QString name = wanted;
    // Names are compared without regard to case, and a numbered name may be taken too: "id", "ID",
    // "id" become "id", "ID_1", "id_2".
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
    // The one extra character is the separator, and the cap keeps the last number from running
    // past the end: "12:30" gives 12 and leaves "30", which gives 30 and leaves nothing.
    text.remove_prefix(std::min<size_t>(end - text.data() + 1, text.size()));
    return value;
}

Variant UnsignedValue(uint64_t value)
{
    // Only values beyond the signed range stay unsigned, so ordinary ones have the same variant
    // type as those of a signed column.
    return value > uint64_t{INT64_MAX} ? Variant(value) : Variant(int64_t(value));
}

uint64_t BitsOf(std::string_view bytes)
{
    uint64_t bits = 0;
    // The first byte is the most significant: the bytes 1 and 2 give 1 * 256 + 2 = 258.
    for (const char byte : bytes)
        bits = bits << 8 | uint8_t(byte);
    return bits;
}

TDateTime ParseTime(std::string_view text)
{
    // The sign is noted before the hours are parsed, as "-00:30:00" has hours of 0, which carry no
    // sign.
    const bool negative = text.starts_with('-');
    const int hours = std::abs(TakeNumber<int>(text));
    const int minutes = TakeNumber<int>(text);
    // Seconds may have a fraction and hours may pass 24: "30:00:00" gives 108000 / 86400 = 1.25
    // days.
    const double days = (hours * 3600 + minutes * 60 + TakeNumber<double>(text)) / SecondsPerDay;
    return TDateTime(negative ? -days : days);
}

/// Null for a date with a zero part, which the server may hold and the calendar may not.
Variant ParseDateTime(std::string_view text)
{
    const int year = TakeNumber<int>(text);
    const int month = TakeNumber<int>(text);
    // Year and month are taken in statements of their own because the order in which arguments are
    // evaluated is unspecified; only the day may be taken inside the call.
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
        // The sign chooses the parser, since a value above INT64_MAX can be read only as unsigned.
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

/// Blocks of the largest size that closed results have left, for the next results to fill. A list run again gets its
/// memory from here, where memory just taken from the system would have to be mapped and cleared page by page first,
/// and handing it back (as a result of many megabytes is closed) would take milliseconds.
class CSpareBlocks {
public:
    std::unique_ptr<char[]> Take()
    {
        const std::scoped_lock lock(FMutex);
        if (FBlocks.empty())
            return nullptr;
        std::unique_ptr<char[]> block = std::move(FBlocks.back());
        FBlocks.pop_back();
        return block;
    }

    // A block that comes when the pool is full is freed. With 32 blocks of 1 MiB the pool holds at
    // most 32 MiB.
    void Give(std::unique_ptr<char[]> block)
    {
        const std::scoped_lock lock(FMutex);
        if (FBlocks.size() < SpareBlockCount)
            FBlocks.push_back(std::move(block));
    }

private:
    std::mutex FMutex;
    std::vector<std::unique_ptr<char[]>> FBlocks;
};

CSpareBlocks& SpareBlocks()
{
    // Never destroyed, as a result may be closed while the program ends.
    static auto* const blocks = new CSpareBlocks;
    return *blocks;
}

} // namespace

CResultStore::CResultStore(MYSQL_RES* result, TFieldDefs& definitions)
{
    // Frees the result on every way out, an exception while the rows are read included.
    const std::unique_ptr<MYSQL_RES, void (*)(MYSQL_RES*)> owned(result, MariaDB().free_result);
    QSet<QString> names;
    for (const MYSQL_FIELD& column : std::span(MariaDB().fetch_fields(result), MariaDB().num_fields(result))) {
        // The bit flag is kept beside the type because ftLargeint alone doesn't tell raw bytes
        // from decimal digits.
        FColumns.push_back({FieldTypeOf(column), column.type == MYSQL_TYPE_BIT});
        const QString name = UniqueName(QString::fromUtf8(column.name), names);
        SetSizeAndPrecision(*definitions.Add(name, FColumns.back().Type), column);
    }
    // Comes after the loop, as the row layout depends on the final number of columns.
    ReadRows(result);
}

CResultStore::~CResultStore()
{
    // Only these blocks are given back, since whoever takes a spare one counts on its size; the
    // others are freed with the store.
    for (std::unique_ptr<char[]>& block : FLargestBlocks)
        SpareBlocks().Give(std::move(block));
}

void CResultStore::ReadRows(MYSQL_RES* result)
{
    const size_t count = FColumns.size();
    const size_t endsSize = count * sizeof(uint32_t);
    const auto fetchRow = MariaDB().fetch_row;
    const auto fetchLengths = MariaDB().fetch_lengths;
    while (const MYSQL_ROW values = fetchRow(result)) {
        // The lengths belong to the row just fetched, and are needed because a value may itself
        // contain zero bytes.
        const unsigned long* lengths = fetchLengths(result);
        size_t size = endsSize;
        for (size_t field = 0; field < count; ++field)
            size += values[field] ? lengths[field] + 1 : 0;
        char* row = Reserve(size);
        char* texts = row + endsSize;
        uint32_t end = 0;
        for (size_t field = 0; field < count; ++field) {
            // A null cell still records the running end, so that the next cell finds its start.
            // The cells "ab", null and "" store the ends 3, 3 with the flag, and 4.
            uint32_t cellEnd = end | NullCell;
            if (values[field]) {
                std::memcpy(texts + end, values[field], lengths[field]);
                end += lengths[field];
                texts[end++] = 0;
                cellEnd = end;
            }
            std::memcpy(row + field * sizeof(uint32_t), &cellEnd, sizeof cellEnd);
        }
        FRows.push_back(row);
    }
}

char* CResultStore::Reserve(size_t size)
{
    size = (size + alignof(uint32_t) - 1) & ~(alignof(uint32_t) - 1);
    if (size_t(FBlockEnd - FFree) >= size)
        return std::exchange(FFree, FFree + size);
    // Sizes double from 4 KiB to 1 MiB. A larger row gets a block of just its size, after which
    // the next block is back at 1 MiB.
    const size_t grown = FBlockSize ? std::min(2 * FBlockSize, LargestBlockSize) : FirstBlockSize;
    FBlockSize = std::max(size, grown);
    std::unique_ptr<char[]> block;
    if (FBlockSize == LargestBlockSize)
        block = SpareBlocks().Take();
    if (!block)
        block = std::make_unique_for_overwrite<char[]>(FBlockSize);
    FFree = block.get();
    FBlockEnd = FFree + FBlockSize;
    (FBlockSize == LargestBlockSize ? FLargestBlocks : FOtherBlocks).push_back(std::move(block));
    return std::exchange(FFree, FFree + size);
}

std::string_view CResultStore::Cell(int id, int field) const
{
    const char* row = FRows[id];
    uint32_t end;
    std::memcpy(&end, row + field * sizeof(uint32_t), sizeof end);
    if (end & NullCell)
        return {};
    uint32_t start = 0;
    if (field > 0) {
        std::memcpy(&start, row + (field - 1) * sizeof(uint32_t), sizeof start);
        start &= ~NullCell;
    }
    // The zero byte isn't counted. An empty text has length 0 but non-null data, which is what
    // sets it apart from SQL NULL.
    return {row + FColumns.size() * sizeof(uint32_t) + start, end - start - 1};
}

bool CResultStore::IsNull(int id, int field) const
{
    const std::string_view text = Cell(id, field);
    const TFieldType type = FColumns[field].Type;
    // Parses dates as Read does, so that both agree that a date the calendar lacks is null.
    return !text.data() || ((type == ftDate || type == ftDateTime) && ParseDateTime(text).IsNull());
}

Variant CResultStore::Read(int id, int field) const
{
    const std::string_view text = Cell(id, field);
    if (!text.data())
        return Null();
    const CColumn column = FColumns[field];
    // Wider bit columns bypass Decode, which would parse their raw bytes as digits.
    return column.IsBits && column.Type != ftBoolean ? UnsignedValue(BitsOf(text)) : Decode(text, column.Type);
}

QStringView CResultStore::ReadText(int id, int field, QString& buffer) const
{
    if (ValueKindOf(FColumns[field].Type) != TValueKind::Text)
        return buffer = VarToStr(Read(id, field));
    const std::string_view text = Cell(id, field);
    // UTF-8 never gives more UTF-16 units than it has bytes, so this is room enough. The buffer
    // may stay longer than the text; the returned view marks the real end and lasts only while the
    // buffer is unchanged.
    buffer.resize(text.size());
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QChar* end = decoder.appendToBuffer(buffer.data(), QByteArrayView(text.data(), text.size()));
    return QStringView(buffer.constData(), end);
}

std::optional<std::string_view> CResultStore::ReadStoredText(int id, int field) const
{
    if (FColumns[field].IsBits)
        return std::nullopt;
    // SQL NULL comes back as a view with null data, not as an empty optional.
    return Cell(id, field);
}

QByteArray CResultStore::ReadBytes(int id, int field) const
{
    const std::string_view bytes = Cell(id, field);
    // The bytes aren't copied, so the array must not be used after the store is gone.
    return QByteArray::fromRawData(bytes.data(), bytes.size());
}
