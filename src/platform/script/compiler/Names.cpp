/*
 * Resolves names into nodes for variables, constants, calls, conversions and members. ParseName
 * tries the open `with` objects, then local names, the engine's items, the built-in names and
 * finally the engine's hook for unknown names; the first match wins. Items are turned into nodes
 * by ParseUseOfItem, and function items go on to Call, which checks the arguments. Items and
 * foreign programs that the nodes rely on are added to FProgram->Kept so that they live as long as
 * the compiled program.
 */
#include "platform/script/compiler/Compiler.h"
#include "platform/script/run/Expressions.h"
#include "platform/script/run/Members.h"

namespace script {

namespace {

// Used as the number of levels out for items found in the engine and not in a routine's scope.
constexpr int TopLevel = -1;

} // namespace

TExpression CCompiler::ParseName()
{
    const CToken name = ExpectName();
    const QString text = name.Text.toString();
    // Goes from the innermost `with` outwards. A matching member hides locals and globals of the
    // same name, and is read from the slot in which ParseWith stored the object.
    for (auto held = FWithObjects.rbegin(); held != FWithObjects.rend(); ++held)
        if (FindMember(FEngine, held->Type.Name, text))
            return ParseMember(LocalVariable({nullptr, held->Slot, held->Type}, 0), name);

    if (const auto [local, levelsOut] = FindLocalName(text); local) {
        // An entry with an Item was declared by name in the scope, such as a constant, a type or a
        // nested routine. An entry without one is a slot, which has a value only while the routine
        // runs.
        if (local->Item)
            return ParseUseOfItem(name, *local->Item, levelsOut);
        if (FInConstant)
            FailAt(name, "\"%1\" is not a constant");
        return LocalVariable(*local, levelsOut);
    }
    if (TfsCustomVariable* item = FEngine.Find(text))
        return ParseUseOfItem(name, *item, TopLevel);
    if (TExpression builtIn = ParseBuiltInName(name))
        return builtIn;
    // The hook is not asked when "(" follows, so a call of an unknown function is an error. A name
    // it agrees to is read through Get, just like `<name>`.
    if (!Token().Is("(") && FEngine.OnUnknownName && FEngine.OnUnknownName(text))
        return CallOfGet(text, name.Position);
    FailAt(name, "Unknown identifier \"%1\"");
}

TExpression CCompiler::LocalVariable(const CLocalName& local, int levelsOut) const
{
    TExpression variable = MakeLocal(levelsOut, local.Slot, local.IsReference);
    SetType(*variable, local.Type);
    return variable;
}

// Arguments are optional, so `F` calls the function just as `F()` does. An item that is neither
// callable nor a variable is a type, and its name starts a conversion.
TExpression CCompiler::ParseUseOfItem(const CToken& name, TfsCustomVariable& item, int levelsOut)
{
    if (auto* function = dynamic_cast<TfsCallable*>(&item))
        return Call(*function, ParseArguments(), levelsOut, name.Position);
    auto* variable = dynamic_cast<TfsVariable*>(&item);
    if (!variable)
        return ParseConversion(item.Type);
    if (FInConstant && !variable->IsReadOnly)
        FailAt(name, "\"%1\" is not a constant");
    // MakeGlobal is given a plain reference, so the program shares ownership of the item.
    FProgram->Kept.push_back(item.shared_from_this());
    return MakeGlobal(*variable);
}

// Reached after scopes and engine, so a script may declare these names for itself. Returns null,
// having taken no further token, when the name is not built in.
TExpression CCompiler::ParseBuiltInName(const CToken& name)
{
    if (name.Is("True") || name.Is("False"))
        return MakeConstant(name.Is("True"));
    if (name.Is("Null"))
        return MakeConstant(Null());
    if (name.Is("Unassigned") || name.Is("nil"))
        return MakeConstant({});
    if (name.Is("ExceptionMessage"))
        return MakeExceptionMessage();
    const auto type = TfsType::BuiltIn(name.Text.toString());
    return type ? ParseConversion(*type) : nullptr;
}

TExpression CCompiler::ParseConversion(const TfsType& type)
{
    Expect("(");
    TExpression conversion = MakeConversion(ParseExpression(), type);
    Expect(")");
    return conversion;
}

TExpressions CCompiler::ParseArguments()
{
    return Accept("(") ? ParseList(")") : TExpressions();
}

// With a class type the member must exist now, and it supplies the type of the result. With a
// variant the class is unknown while compiling, so the name is passed on unchecked.
TExpression CCompiler::ParseMember(TExpression object, const CToken& name)
{
    // A copy, because `object` is moved into the new node before the type is last needed.
    const TfsType objectType = object->Type;
    const QString text = name.Text.toString();
    if (objectType.Kind != fvtClass && objectType.Kind != fvtVariant)
        FLexer.Fail(name.Position, "The value is not an object");
    const auto member = objectType.Kind == fvtClass ? FindMember(FEngine, objectType.Name, text) : nullptr;
    if (objectType.Kind == fvtClass && !member)
        FLexer.Fail(name.Position, "Unknown identifier \"%1\"", objectType.Name + '.' + text);

    TExpression access = MakeMember(std::move(object), text, ParseArguments());
    if (member) {
        access->Type = FindType(member->TypeName).value_or(TfsType());
        // This can take the right to assign away but cannot grant it: a member without a setter is
        // read-only whatever MakeMember decided.
        access->IsAssignable &= member->Set != nullptr;
    }
    return access;
}

TExpression CCompiler::Call(TfsCallable& function, TExpressions arguments, int levelsOut, TfsPosition position)
{
    FErrorPosition = position;
    // Has to come before the loop, which uses the argument's index to look up its parameter. The
    // error position is set first because this check is not given one.
    CheckArgumentCount(*function.Signature, arguments.size());
    const auto* routine = dynamic_cast<const TfsProcVariable*>(&function);
    for (size_t i = 0; i < arguments.size(); ++i) {
        const TfsParamItem& param = function.GetParams()[i];
        if (param.IsVarParam && !arguments[i]->IsAssignable)
            FLexer.Fail(position, "A variable is expected");
        // Argument types are checked for script routines only; other functions get their values as
        // they are.
        if (routine)
            CheckCompatible(param.Type, *arguments[i], position);
    }

    TExpression call;
    if (routine) {
        if (FInConstant)
            FLexer.Fail(position, "\"%1\" is not a constant", function.Name);
        // A routine may come from a program compiled earlier, which has to stay alive for the
        // call. The own program is left out, since holding itself would keep it from being
        // released.
        if (auto program = routine->Program.lock(); program != FProgram)
            FProgram->Kept.push_back(std::move(program));
        call = MakeRoutineCall(routine->Routine, levelsOut, std::move(arguments));
        call->Type = function.Type;
    } else {
        FProgram->Kept.push_back(function.shared_from_this());
        call = MakeMethodCall(static_cast<const TfsMethodVariable&>(function), std::move(arguments));
        // A handler's result is whatever it gives; only a class is taken on trust, so that `with` can open it.
        if (const auto type = FindType(function.Type.Name); type && type->Kind == fvtClass)
            call->Type = *type;
    }
    return call;
}

// `<Total>` and an accepted unknown name `Total` both become the call `Get('Total')`, so they need
// a function of that name in the engine.
TExpression CCompiler::CallOfGet(const QString& name, TfsPosition position)
{
    TfsCallable* get = FEngine.FindFunction("Get");
    if (!get)
        FLexer.Fail(position, "Unknown identifier \"%1\"", '<' + name + '>');
    TExpressions arguments;
    arguments.push_back(MakeConstant(name));
    return Call(*get, std::move(arguments), TopLevel, position);
}

} // namespace script
