#pragma once

#include "platform/runtime/Variant.h"

/// The base of whatever the program shows to scripts as an object. Scripts do not own it: one that still holds a
/// destroyed object sees nil. A copy is another object.
class TfsObject {
public:
    TfsObject() = default;
    TfsObject(const TfsObject&) {}
    TfsObject& operator=(const TfsObject&) { return *this; }
    virtual ~TfsObject();

    /// The name under which the object's class is registered with `TfsScript::AddClass`.
    virtual QString ClassName() const = 0;

    /// The object as a script value.
    Variant ToVariant();
    /// A value that owns its object, for a view made on request (of a font, say) that nobody else keeps.
    static Variant Owned(std::unique_ptr<TfsObject> object);
    /// Null when the value is no object, or its object is gone.
    static TfsObject* FromVariant(const Variant& value);

private:
    struct CHandle;
    std::shared_ptr<CHandle> FHandle;
};
