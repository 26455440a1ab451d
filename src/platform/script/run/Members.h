#pragma once

#include "platform/script/run/Nodes.h"

namespace script {

/// Raises `EScriptError` unless the value is an object that still exists.
TfsObject& LivingObject(const Variant& value);

/// Searches the class and its ancestors.
std::shared_ptr<const TfsClassVariable::CMember> FindMember(const TfsScript& engine, const QString& className,
                                                            const QString& name);

/// A property or a method call. The member is that of the object's real class, found when the node runs.
TExpression MakeMember(TExpression object, QString name, TExpressions arguments);
/// `value is TClass`
TExpression MakeClassTest(TExpression value, QString className);

} // namespace script
