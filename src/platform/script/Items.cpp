/*
 * Implements the items a script can name, above all how functions are called and how classes keep
 * their members. A call from the program checks the argument count, fills in defaults and then
 * hands the full list to the kind of function concerned. A function of the program runs its
 * handler; one declared in a script runs its routine inside the owning engine. Class members are
 * kept under upper-case names, so lookup ignores case.
 */
#include "platform/script/Items.h"

#include "platform/script/Script.h"
#include "platform/script/compiler/Compiler.h"
#include "platform/script/run/Routine.h"

void TfsMethodHelper::SetVParam(int index, Variant value)
{
    // The index must name an argument that was passed: unlike reading, writing beyond the last one
    // is refused.
    CheckListIndex(index, GetCount());
    *FParams[index] = std::move(value);
}

TfsVariable::TfsVariable(QString name, TfsType type, Variant value, bool isReadOnly)
    : TfsCustomVariable(std::move(name), std::move(type)), Value(std::move(value)), IsReadOnly(isReadOnly)
{
}

TfsCallable::TfsCallable(std::shared_ptr<const TfsSignature> signature)
    : TfsCustomVariable(signature->Name, signature->Result ? *signature->Result : TfsType()),
      Signature(std::move(signature))
{
}

Variant TfsCallable::Call(std::vector<Variant> arguments)
{
    // Has to come first, as the loop dereferences the defaults, which required parameters need not
    // have. With three parameters and one argument, the loop adds the defaults at places 1 and 2.
    script::CheckArgumentCount(*Signature, arguments.size());
    while (arguments.size() < GetParams().size())
        arguments.push_back(*GetParams()[arguments.size()].DefValue);
    // Keeps this item alive if the call itself removes it from the script. For an item that no
    // shared_ptr owns, lock gives null and does not throw.
    const auto keepAlive = weak_from_this().lock();
    return CallWithAll(arguments);
}

TfsMethodVariable::TfsMethodVariable(const QString& declaration, TfsCallMethodEvent handler)
    : TfsCallable(script::SignatureOfDeclaration(declaration)), UpperName(Name.toUpper()), OnCall(std::move(handler))
{
}

Variant TfsMethodVariable::CallWithAll(std::span<Variant> arguments)
{
    TfsMethodHelper caller(arguments);
    return OnCall(UpperName, caller);
}

TfsProcVariable::TfsProcVariable(script::CRoutine& routine, std::weak_ptr<script::CProgram> program)
    : TfsCallable(routine.Signature), Routine(routine), Program(std::move(program))
{
}

Variant TfsProcVariable::CallWithAll(std::span<Variant> arguments)
{
    // The lock also holds the program during the run, since Routine is a plain reference into it.
    const auto program = Program.lock();
    if (!program || !Owner)
        RaiseScriptError("Function \"%1\" is no longer available", Name);
    TfsScript& engine = *Owner;
    // The engine supplies the position, and the run refers to that same object, so both see where
    // the script stands.
    return engine.RunNotingErrors([&](TfsPosition& position) {
        script::CRun run{engine, position};
        return Routine.Call(run, arguments);
    });
}

TfsClassVariable::TfsClassVariable(const QString& name, QString ancestor)
    : TfsTypeVariable(name, {fvtClass, name}), Ancestor(std::move(ancestor))
{
}

void TfsClassVariable::AddProperty(const QString& name, const QString& typeName, TGetter get, TSetter set)
{
    // A member of the same name is replaced by a new object, so whoever still holds the old one
    // can go on using it.
    FMembers[name.toUpper()] = std::make_shared<CMember>(CMember{typeName, std::move(get), std::move(set), nullptr});
}

void TfsClassVariable::AddMethod(const QString& declaration, TfsCallMethodEvent handler)
{
    // A declaration that cannot be read raises here, before the table is touched.
    const auto method = std::make_shared<TfsMethodVariable>(declaration, std::move(handler));
    FMembers[method->UpperName] = std::make_shared<CMember>(CMember{method->Type.Name, {}, {}, method});
}

std::shared_ptr<const TfsClassVariable::CMember> TfsClassVariable::FindMember(const QString& name) const
{
    // An unknown name gives a null pointer.
    return FMembers.value(name.toUpper());
}
