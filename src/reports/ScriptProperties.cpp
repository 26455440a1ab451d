/*
 * Binds a table of property names to one shared getter and setter, which tell the properties apart
 * by upper-case name.
 */
#include "reports/ScriptProperties.h"

void AddScriptProperties(TfsClassVariable& target, std::span<const CScriptProperty> properties, TPropertyGetter get,
                         TPropertySetter set)
{
    for (const CScriptProperty& property : properties) {
        const QString upperName = QString(property.Name).toUpper();
        TfsClassVariable::TSetter setter;
        // The callbacks hold copies, as they outlive this call. For a read-only property the
        // setter stays empty.
        if (!property.ReadOnly)
            setter = [set, upperName](TfsObject& instance, const Variant& value) { set(instance, upperName, value); };
        target.AddProperty(
            property.Name, property.TypeName,
            [get, upperName](TfsObject& instance) { return get(instance, upperName); }, setter);
    }
}
