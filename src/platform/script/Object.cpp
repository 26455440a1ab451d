/*
 * Lets script values refer to a program object through a shared handle that can outlive it and is
 * emptied by the object's destructor.
 */
#include "platform/script/Object.h"

struct TfsObject::CHandle : CVariantObject {
    TfsObject* Object = nullptr;
    std::unique_ptr<TfsObject> Owned;
};

TfsObject::~TfsObject()
{
    if (FHandle)
        FHandle->Object = nullptr;
}

Variant TfsObject::ToVariant()
{
    if (!FHandle) {
        FHandle = std::make_shared<CHandle>();
        FHandle->Object = this;
    }
    return std::shared_ptr<CVariantObject>(FHandle);
}

Variant TfsObject::Owned(std::unique_ptr<TfsObject> object)
{
    // Separate from the object's own FHandle, which would form no ownership; here the object dies
    // with the last value holding this handle.
    auto handle = std::make_shared<CHandle>();
    handle->Object = object.get();
    handle->Owned = std::move(object);
    return std::shared_ptr<CVariantObject>(std::move(handle));
}

TfsObject* TfsObject::FromVariant(const Variant& value)
{
    const auto* handle = dynamic_cast<const CHandle*>(value.ToObject().get());
    return handle ? handle->Object : nullptr;
}
