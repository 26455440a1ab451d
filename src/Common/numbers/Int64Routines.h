#pragma once

#include <cstdint>

bool IsInt64FitIntoUint32(std::int64_t value);
bool IsInt64FitIntoInt32(std::int64_t value);

/// Both raise EConvertError when the value does not fit.
std::uint32_t CheckedInt64ToUint32(std::int64_t value);
std::int32_t CheckedInt64ToInt32(std::int64_t value);

std::uint32_t Int64ToUint32Def(std::int64_t value, std::uint32_t def);
std::int32_t Int64ToInt32Def(std::int64_t value, std::int32_t def);
