#include "Common/numbers/Int64Routines.h"

#include "platform/runtime/Exception.h"

bool IsInt64FitIntoUint32(std::int64_t value)
{
    return std::in_range<std::uint32_t>(value);
}

bool IsInt64FitIntoInt32(std::int64_t value)
{
    return std::in_range<std::int32_t>(value);
}

std::uint32_t CheckedInt64ToUint32(std::int64_t value)
{
    if (!IsInt64FitIntoUint32(value))
        throw EConvertError("Cannot convert 64-bit integer to unsigned 32-bit integer");
    return std::uint32_t(value);
}

std::int32_t CheckedInt64ToInt32(std::int64_t value)
{
    if (!IsInt64FitIntoInt32(value))
        throw EConvertError("Cannot convert 64-bit integer to 32-bit integer");
    return std::int32_t(value);
}

std::uint32_t Int64ToUint32Def(std::int64_t value, std::uint32_t def)
{
    return IsInt64FitIntoUint32(value) ? std::uint32_t(value) : def;
}

std::int32_t Int64ToInt32Def(std::int64_t value, std::int32_t def)
{
    return IsInt64FitIntoInt32(value) ? std::int32_t(value) : def;
}
