#pragma once

#include "platform/script/Items.h"

/// Declares properties that a module reads and writes by their upper-case name: `get` answers Null and `set` does
/// nothing for a name it does not know.
struct CScriptProperty {
    const char* Name;
    const char* TypeName;
    bool ReadOnly = false;
};

using TPropertyGetter = std::function<Variant(TfsObject& instance, const QString& upperName)>;
using TPropertySetter = std::function<void(TfsObject& instance, const QString& upperName, const Variant& value)>;

void AddScriptProperties(TfsClassVariable& target, std::span<const CScriptProperty> properties, TPropertyGetter get,
                         TPropertySetter set);
