#pragma once

#include "platform/runtime/Variant.h"

#include <optional>

/// The value of the evaluator's own function of that name, in any letter case; nothing when it has none.
std::optional<Variant> CallBuiltinFunction(const QString& name, const Variant& arguments);
