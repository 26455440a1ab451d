#pragma once

#include "Common/DateTimeNull.h"

#include <QString>
#include <limits>

/// The values that stand for SQL NULL in records and controls. Booleans are never null.

inline constexpr int DB_NULL_INT = std::numeric_limits<int>::min();
inline constexpr double DB_NULL_DOUBLE = std::numeric_limits<double>::max();

inline constexpr QChar DB_NULL_STR_STORAGE[1] = {};
/// Reads and compares as the empty text. Only it and its copies are null: `QString()` is an ordinary empty text.
inline const QString DB_NULL_STR = QString::fromRawData(DB_NULL_STR_STORAGE, 0);

constexpr bool IS_DB_NULL(int value)
{
    return value == DB_NULL_INT;
}

constexpr bool IS_DB_NULL(double value)
{
    return value == DB_NULL_DOUBLE;
}

inline bool IS_DB_NULL(TDateTime value)
{
    return value.Val == DB_NULL_DATE.Val;
}

inline bool IS_DB_NULL(const QString& value)
{
    return value.constData() == DB_NULL_STR_STORAGE;
}
