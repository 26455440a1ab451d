#include "platform/dataset/SortKey.h"

#include "platform/dataset/Field.h"
#include "platform/dataset/RowStore.h"

#include <QtEndian>
#include <bit>

namespace {

/// Blanks, signs, digits and letters stand as on the server, so a local order agrees with an ORDER BY.
constexpr QStringView Alphabet = u"\t\n\r `^_-–—,;:!?.…'‘’\"“”„«»()[]{}§@*/\\&#%°+<=>|~$€№"
                                 u"0123456789abcdefghijklmnopqrstuvwxyz"
                                 u"абвгґдеєжзиіїйклмнопрстуфхцчшщъыьэюя";
constexpr char NullMark = 0;
constexpr char ValueMark = 1;
constexpr char HugeIntegerMark = 2;
constexpr char ForeignMark = '\xFF';
constexpr int MaxBytesPerCharacter = 4;
constexpr uint64_t SignBit = uint64_t{1} << 63;

/// A character's place in the alphabet, from 1; 0 when it has none.
using CWeights = std::array<uint8_t, 0x2200>;

CWeights MakeWeights()
{
    CWeights weights{};
    uint8_t weight = 0;
    for (const QChar letter : Alphabet)
        weights[letter.unicode()] = weights[letter.toUpper().unicode()] = ++weight;
    // A letter with an accent that the alphabet does not list (é, ё) stands with its plain letter.
    for (size_t code = 0x80; code < weights.size(); ++code) {
        const QString parts = QChar::decomposition(char32_t(code));
        if (weights[code] == 0 && !parts.isEmpty() && parts[0].unicode() < weights.size())
            weights[code] = weights[parts[0].unicode()];
    }
    return weights;
}

/// Writes no zero byte, so a text precedes every longer one that it begins.
void AppendText(QStringView text, std::string& key)
{
    static const CWeights weights = MakeWeights();
    const size_t start = key.size();
    key.resize(start + text.size() * MaxBytesPerCharacter);
    char* out = key.data() + start;
    for (const QChar character : text) {
        const char16_t code = character.unicode();
        if (code < weights.size() && weights[code] != 0) {
            *out++ = char(weights[code]);
            continue;
        }
        *out++ = ForeignMark;
        for (const int shift : {12, 6, 0})
            *out++ = char(1 + (character.toCaseFolded().unicode() >> shift & 0x3F));
    }
    key.resize(out - key.data());
}

void AppendBits(uint64_t bits, std::string& key)
{
    const uint64_t bigEndian = qToBigEndian<quint64>(bits);
    key.append(reinterpret_cast<const char*>(&bigEndian), sizeof bigEndian);
}

uint64_t OrderedBits(double value)
{
    const auto bits = std::bit_cast<uint64_t>(value == 0 ? 0.0 : value);
    return bits & SignBit ? ~bits : bits | SignBit;
}

} // namespace

void AppendSortKey(const CRowStore& store, int id, const TField& field, std::string& key, QString& buffer)
{
    const int index = field.GetIndex();
    const TValueKind kind = field.GetValueKind();
    if (store.IsNull(id, index)) {
        key += NullMark;
        return;
    }
    key += ValueMark;
    if (kind == TValueKind::Text || kind == TValueKind::Bytes) {
        AppendText(store.ReadText(id, index, buffer), key);
        return;
    }
    const Variant value = store.Read(id, index);
    if (value.Type() == varUInt64) {
        key.back() = HugeIntegerMark;
        AppendBits(value.ToDecimal().Mantissa, key);
    } else if (kind == TValueKind::Integer) {
        AppendBits(uint64_t(value.ToInt64()) ^ SignBit, key);
    } else {
        AppendBits(OrderedBits(kind == TValueKind::Boolean ? value.ToBool() : value.ToDouble()), key);
    }
}
