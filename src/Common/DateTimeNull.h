#pragma once

#include "platform/runtime/DateTime.h"

#include <limits>

/// A missing date of the data model.
inline constexpr TDateTime DB_NULL_DATE(std::numeric_limits<double>::max());
