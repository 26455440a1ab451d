#pragma once

#include <QString>
#include <cstdint>

/// The standard CRC-32. The Update forms continue from an earlier result, 0 at the start.
std::uint32_t CalcCrc32(const void* data, qsizetype length);
void UpdateCrc32(std::uint32_t& crc, const void* data, qsizetype length);

/// The reflected 64-bit CRC of the polynomial AD93D23594C935A9, starting from 0 and not complemented.
std::uint64_t CalcCrc64(const void* data, qsizetype length);
void UpdateCrc64(std::uint64_t& crc, const void* data, qsizetype length);

/// A login password as the database holds it: the CRC-64 of its UTF-16LE bytes in 16 upper-case digits.
QString PasswordDigest(const QString& password);
