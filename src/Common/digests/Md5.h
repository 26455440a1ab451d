#pragma once

#include <QString>
#include <array>
#include <cstdint>

class TStream;

/// One running MD5 computation (RFC 1321).
class md5 {
public:
    using TDigest = std::array<std::uint8_t, 16>;

    void Update(const void* data, std::size_t length);
    /// Fills Digest and wipes everything else.
    void Final();

    /// Between words and their little-endian bytes; `length` counts bytes and must be a multiple of 4.
    static void Encode(std::uint8_t* bytes, const std::uint32_t* words, std::size_t length);
    static void Decode(std::uint32_t* words, const std::uint8_t* bytes, std::size_t length);

    TDigest Digest{};

private:
    void Transform();

    std::array<std::uint32_t, 4> FState{0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476};
    std::uint64_t FByteCount = 0;
    std::array<std::uint8_t, 64> FBlock{};
};

/// 32 lower-case hexadecimal digits.
QString MD5DigestToHex(const md5::TDigest& digest);
/// The digest of the whole file or stream; empty after any failure.
QString MD5FileHex(const QString& path);
QString MD5StreamHex(TStream& stream);
