#pragma once

#include "platform/runtime/DateTime.h"

#include <limits>

/// What the controls report for "not set". The database layer's nulls have the same values.
constexpr int NullIntValue = std::numeric_limits<int>::min();
constexpr double NullDoubleValue = std::numeric_limits<double>::max();
constexpr TDateTime NullDateValue{NullDoubleValue};
