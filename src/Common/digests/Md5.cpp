#include "Common/digests/Md5.h"

#include "Common/Expectation.h"
#include "platform/runtime/FileStream.h"

#include <QtEndian>
#include <bit>

namespace {

/// The whole part of 2^32 * |sin(i + 1)|.
constexpr std::uint32_t Sines[64] = {
    0xD76AA478, 0xE8C7B756, 0x242070DB, 0xC1BDCEEE, 0xF57C0FAF, 0x4787C62A, 0xA8304613, 0xFD469501,
    0x698098D8, 0x8B44F7AF, 0xFFFF5BB1, 0x895CD7BE, 0x6B901122, 0xFD987193, 0xA679438E, 0x49B40821,
    0xF61E2562, 0xC040B340, 0x265E5A51, 0xE9B6C7AA, 0xD62F105D, 0x02441453, 0xD8A1E681, 0xE7D3FBC8,
    0x21E1CDE6, 0xC33707D6, 0xF4D50D87, 0x455A14ED, 0xA9E3E905, 0xFCEFA3F8, 0x676F02D9, 0x8D2A4C8A,
    0xFFFA3942, 0x8771F681, 0x6D9D6122, 0xFDE5380C, 0xA4BEEA44, 0x4BDECFA9, 0xF6BB4B60, 0xBEBFBC70,
    0x289B7EC6, 0xEAA127FA, 0xD4EF3085, 0x04881D05, 0xD9D4D039, 0xE6DB99E5, 0x1FA27CF8, 0xC4AC5665,
    0xF4292244, 0x432AFF97, 0xAB9423A7, 0xFC93A039, 0x655B59C3, 0x8F0CCC92, 0xFFEFF47D, 0x85845DD1,
    0x6FA87E4F, 0xFE2CE6E0, 0xA3014314, 0x4E0811A1, 0xF7537E82, 0xBD3AF235, 0x2AD7D2BB, 0xEB86D391};
constexpr int Shifts[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

constexpr std::size_t LengthOffset = 56;

} // namespace

void md5::Update(const void* data, std::size_t length)
{
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    while (length > 0) {
        const std::size_t used = FByteCount % FBlock.size();
        const std::size_t taken = std::min(length, FBlock.size() - used);
        std::copy_n(bytes, taken, FBlock.begin() + used);
        FByteCount += taken;
        bytes += taken;
        length -= taken;
        if (used + taken == FBlock.size())
            Transform();
    }
}

void md5::Final()
{
    const std::uint64_t bitCount = qToLittleEndian<quint64>(FByteCount * 8);
    Update("\x80", 1);
    while (FByteCount % FBlock.size() != LengthOffset)
        Update("", 1);
    Update(&bitCount, sizeof bitCount);
    Encode(Digest.data(), FState.data(), Digest.size());

    FState = {};
    FByteCount = 0;
    FBlock = {};
}

void md5::Encode(std::uint8_t* bytes, const std::uint32_t* words, std::size_t length)
{
    EXPECTATION(length % 4 == 0);
    qToLittleEndian<quint32>(words, length / 4, bytes);
}

void md5::Decode(std::uint32_t* words, const std::uint8_t* bytes, std::size_t length)
{
    EXPECTATION(length % 4 == 0);
    qFromLittleEndian<quint32>(bytes, length / 4, words);
}

void md5::Transform()
{
    std::uint32_t words[16];
    Decode(words, FBlock.data(), FBlock.size());

    auto [a, b, c, d] = FState;
#pragma GCC unroll 64
    for (int i = 0; i < 64; ++i) {
        const int round = i / 16;
        const std::uint32_t mixes[] = {(b & c) | (~b & d), (d & b) | (~d & c), b ^ c ^ d, c ^ (b | ~d)};
        const int wordIndexes[] = {i, 5 * i + 1, 3 * i + 5, 7 * i};
        const std::uint32_t sum = a + mixes[round] + Sines[i] + words[wordIndexes[round] % 16];
        a = d;
        d = c;
        c = b;
        b += std::rotl(sum, Shifts[round][i % 4]);
    }
    FState = {FState[0] + a, FState[1] + b, FState[2] + c, FState[3] + d};
}

QString MD5DigestToHex(const md5::TDigest& digest)
{
    return QString::fromLatin1(QByteArrayView(digest).toByteArray().toHex());
}

QString MD5FileHex(const QString& path)
{
    try {
        TFileStream file(path, fmOpenRead);
        return MD5StreamHex(file);
    } catch (const std::exception&) {
        return {};
    }
}

QString MD5StreamHex(TStream& stream)
{
    try {
        md5 computation;
        stream.SetPosition(0);
        char block[16384];
        for (int64_t count; (count = stream.Read(block, sizeof block)) > 0;)
            computation.Update(block, count);
        computation.Final();
        return MD5DigestToHex(computation.Digest);
    } catch (const std::exception&) {
        return {};
    }
}
