/*
 * Gives scripts access to the members and classes of objects by name, resolved when a node runs.
 * Both kinds of node compute their object first, take its class name, and walk from that class
 * through `Ancestor` with `FindClass`. A member access repeats this search at each `Evaluate` or
 * `Assign`, then calls the method or goes through `Get` or `Set`. A class test only compares names
 * along the walk.
 */
#include "platform/script/run/Members.h"

#include "platform/runtime/Text.h"
#include "platform/script/Script.h"
#include "platform/script/run/Routine.h"

namespace script {

namespace {

const TfsClassVariable* FindClass(const TfsScript& engine, const QString& name)
{
    // Null for an unknown name or one that stands for something other than a class, which ends the
    // callers' walks.
    return dynamic_cast<const TfsClassVariable*>(engine.Find(name));
}

class CMemberAccess final : public CExpression {
public:
    CMemberAccess(TExpression object, QString name, TExpressions arguments)
        : FObject(std::move(object)), FName(std::move(name)), FArguments(std::move(arguments))
    {
        // With arguments the node is no target, since `Assign` would ignore them; whether the
        // member has a `Set` shows only at run time.
        IsAssignable = FArguments.empty();
    }

    Variant Evaluate(CFrame& frame) const override
    {
        const Variant object = FObject->Evaluate(frame);
        const auto member = MemberOf(object, frame);
        if (member->Method) {
            // Raises on a wrong count before any argument is computed.
            CheckArgumentCount(*member->Method->Signature, FArguments.size());
            return CallHandler(*member->Method, FArguments, frame, &object);
        }
        if (!FArguments.empty())
            RaiseScriptError("Too many arguments for \"%1\"", FName);
        return member->Get(LivingObject(object));
    }

    void Assign(CFrame& frame, Variant value) const override
    {
        const Variant object = FObject->Evaluate(frame);
        const auto member = MemberOf(object, frame);
        if (!member->Set)
            RaiseScriptError("Property \"%1\" is read-only", FName);
        member->Set(LivingObject(object), value);
    }

private:
    // The shared pointer keeps the member alive while its handler runs.
    std::shared_ptr<const TfsClassVariable::CMember> MemberOf(const Variant& object, CFrame& frame) const
    {
        const QString className = LivingObject(object).ClassName();
        auto member = FindMember(frame.Run.Script, className, FName);
        if (!member)
            RaiseScriptError("Unknown identifier \"%1\"", className + '.' + FName);
        return member;
    }

    TExpression FObject;
    QString FName;
    TExpressions FArguments;
};

class CClassTest final : public CExpression {
public:
    CClassTest(TExpression value, QString className) : FValue(std::move(value)), FClassName(std::move(className)) {}

    Variant Evaluate(CFrame& frame) const override
    {
        const Variant value = FValue->Evaluate(frame);
        const TfsObject* object = TfsObject::FromVariant(value);
        const TfsScript& engine = frame.Run.Script;
        const TfsClassVariable* type = object ? FindClass(engine, object->ClassName()) : nullptr;
        // For a `TChild` whose ancestor is `TBase`, testing for `TBase` fails on the first round
        // and matches on the second. A value that is no object starts at null and gives false
        // without raising.
        while (type && !SameText(type->Name, FClassName))
            type = FindClass(engine, type->Ancestor);
        return type != nullptr;
    }

private:
    TExpression FValue;
    QString FClassName;
};

} // namespace

TfsObject& LivingObject(const Variant& value)
{
    TfsObject* object = TfsObject::FromVariant(value);
    if (!object)
        RaiseScriptError("The value is not an object");
    return *object;
}

std::shared_ptr<const TfsClassVariable::CMember> FindMember(const TfsScript& engine, const QString& className,
                                                            const QString& name)
{
    // The nearest class wins, so a descendant's member hides an ancestor's of the same name.
    for (auto* type = FindClass(engine, className); type; type = FindClass(engine, type->Ancestor))
        if (auto member = type->FindMember(name))
            return member;
    return nullptr;
}

TExpression MakeMember(TExpression object, QString name, TExpressions arguments)
{
    return std::make_unique<CMemberAccess>(std::move(object), std::move(name), std::move(arguments));
}

// A class name that nothing on the walk carries gives false, not an error.
TExpression MakeClassTest(TExpression value, QString className)
{
    return std::make_unique<CClassTest>(std::move(value), std::move(className));
}

} // namespace script
