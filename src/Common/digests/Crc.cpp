/*
 * Computes reflected CRCs byte by byte through tables built at compile time. The Calc forms start
 * from 0 and call the Update forms, so data fed in pieces gives the same result as in one go.
 */
#include "Common/digests/Crc.h"

#include "Common/text/Codepages.h"

namespace {

template <class Word>
constexpr std::array<Word, 256> MakeTable(Word reflectedPolynomial)
{
    std::array<Word, 256> table{};
    for (unsigned index = 0; index < table.size(); ++index) {
        Word entry = index;
        // Each round shifts out the lowest bit and applies the polynomial if that bit was 1; eight
        // rounds account for one byte.
        for (int bit = 0; bit < 8; ++bit)
            entry = (entry >> 1) ^ (entry & 1 ? reflectedPolynomial : 0);
        table[index] = entry;
    }
    return table;
}

constexpr auto Table32 = MakeTable<std::uint32_t>(0xEDB88320);
constexpr auto Table64 = MakeTable<std::uint64_t>(0x95AC9329AC4BC9B5);

template <class Word>
Word RunTable(const std::array<Word, 256>& table, Word crc, const void* data, qsizetype length)
{
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    for (qsizetype i = 0; i < length; ++i)
        crc = table[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
    return crc;
}

} // namespace

std::uint32_t CalcCrc32(const void* data, qsizetype length)
{
    std::uint32_t crc = 0;
    UpdateCrc32(crc, data, length);
    return crc;
}

void UpdateCrc32(std::uint32_t& crc, const void* data, qsizetype length)
{
    // The complement is undone on entry and applied again on exit, so callers hold finished values
    // and a start of 0 sets all bits.
    crc = ~RunTable(Table32, ~crc, data, length);
}

std::uint64_t CalcCrc64(const void* data, qsizetype length)
{
    std::uint64_t crc = 0;
    UpdateCrc64(crc, data, length);
    return crc;
}

void UpdateCrc64(std::uint64_t& crc, const void* data, qsizetype length)
{
    crc = RunTable(Table64, crc, data, length);
}

QString PasswordDigest(const QString& password)
{
    const TByteString bytes = str_ToUnicode(password, true);
    return QString::asprintf("%016llX", static_cast<unsigned long long>(CalcCrc64(bytes.data(), bytes.Length())));
}
