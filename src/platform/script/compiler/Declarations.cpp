/*
 * Turns declarations into named items and into code on the program being compiled.
 * ParseDeclarations loops over the sections and comes back to itself through ParseRoutine for
 * nested routines, so the innermost entry of FScopes decides whether a variable becomes a global
 * or a slot of a routine. Constant values are computed while compiling, but the initial values of
 * variables become assignments that run later. A routine is declared before its body is parsed,
 * which lets it call itself. ParseCFunctions is a separate entry for a text of small C functions.
 */
#include "platform/runtime/ScopeExit.h"
#include "platform/runtime/Text.h"
#include "platform/script/compiler/Compiler.h"
#include "platform/script/run/Expressions.h"
#include "platform/script/run/Statements.h"

namespace script {

namespace {

// Decides whether a heading with a body completes an earlier forward heading. Parameter names,
// default values and the exact result type take no part, so `F(a: Integer)` matches `F(b:
// Integer)`, while adding `var` to the parameter breaks the match.
bool HaveSameShape(const TfsSignature& first, const TfsSignature& second)
{
    return first.Result.has_value() == second.Result.has_value() &&
           std::ranges::equal(first.Params, second.Params, [](const TfsParamItem& a, const TfsParamItem& b) {
               return a.IsVarParam == b.IsVarParam && a.Type.Kind == b.Type.Kind;
           });
}

} // namespace

void CCompiler::ParseDeclarations()
{
    const CNesting nesting(*this);
    // Forwards of the outer levels may still wait for their bodies while a nested routine is
    // parsed. With one such entry the count here is 1, and the check at the end complains just
    // about entries beyond it.
    const size_t outerForwards = FForwards.size();
    // A section keyword covers several entries: in `const A = 1; B = 2;` the name after the first
    // ";" keeps the section going. Keywords are not of kind Name, so `begin` or another section
    // word ends it.
    const auto parseSection = [&](void (CCompiler::*parseEntry)()) {
        do {
            // Counting starts anew for each entry, so that a long section does not add up to one
            // huge expression.
            FOperationCount = 0;
            (this->*parseEntry)();
            Expect(";");
        } while (Token().Kind == TTokenKind::Name);
    };
    // `function` and `procedure` are looked at but not taken, because ParseHeading reads the word
    // itself to know whether a result follows. A stray ";" is skipped, and anything else ends the
    // declarations and stays as the current token for the caller.
    while (true) {
        if (Accept("const"))
            parseSection(&CCompiler::ParseConstant);
        else if (Accept("type"))
            parseSection(&CCompiler::ParseTypeDefinition);
        else if (Accept("var"))
            parseSection(&CCompiler::ParseVariables);
        else if (Token().Is("function") || Token().Is("procedure"))
            ParseRoutine();
        else if (!Accept(";"))
            break;
    }
    CheckForwardsDefined(outerForwards);
}

// DeclareRoutine removes an entry once its body arrives, so what remains above `count` has none.
// The most recent one is reported, at the name in its forward heading.
void CCompiler::CheckForwardsDefined(size_t count) const
{
    if (FForwards.size() > count)
        FailAt(FForwards.back().first, "\"%1\" is declared but has no body");
}

// The name is declared last, so the value's expression cannot refer to the constant being defined.
void CCompiler::ParseConstant()
{
    const CToken name = ExpectName();
    const std::optional<TfsType> declared = Accept(":") ? std::optional(ParseType()) : std::nullopt;
    Expect("=");
    Variant value = ParseConstantValue(declared.value_or(TfsType()));
    // Without a written type, a throwaway constant node tells the type of the computed value. This
    // has to come before the next line, which moves the value away.
    const TfsType type = declared ? *declared : MakeConstant(value)->Type;
    Declare(name, std::make_shared<TfsVariable>(name.Text.toString(), type, std::move(value), true));
}

// Parses an expression and runs it at once, in a frame of its own. FInConstant makes the name
// lookup refuse local slots, writable variables and script routines, none of which have a usable
// value while compiling. Constants, array bounds and default parameter values all come through
// here.
Variant CCompiler::ParseConstantValue(const TfsType& type)
{
    const CScopedValue inConstant(FInConstant, true);
    const TfsPosition position = Token().Position;
    const TExpression expression = ParseExpression();
    CheckCompatible(type, *expression, position);

    // Parsing a call inside the expression also sets this position, so it is put back to the start
    // of the expression before a failure in evaluation can be reported.
    FErrorPosition = position;
    CRun run{FEngine, FErrorPosition};
    CFrame frame{run};
    Variant value = expression->Evaluate(frame);
    type.Coerce(value);
    return value;
}

void CCompiler::ParseTypeDefinition()
{
    const CToken name = ExpectName();
    const QString typeName = name.Text.toString();
    Expect("=");
    if (!Accept("("))
        return Declare(name, std::make_shared<TfsTypeVariable>(typeName, ParseType()));

    // The enumeration's type is declared before its members, which are read-only variables of that
    // type numbered from 0: `(Red, Green, Blue)` gives 0, 1 and 2. They land in the same scope as
    // the type, not inside it.
    const TfsType type{fvtEnum, typeName};
    Declare(name, std::make_shared<TfsTypeVariable>(typeName, type));
    int ordinal = 0;
    for (const CToken& member : ParseNameList())
        Declare(member, std::make_shared<TfsVariable>(member.Text.toString(), type, ordinal++, true));
    Expect(")");
}

// Needs at least one name and does not look for duplicates; that is left to whoever declares the
// names.
std::vector<CToken> CCompiler::ParseNameList()
{
    std::vector<CToken> names;
    do
        names.push_back(ExpectName());
    while (Accept(","));
    return names;
}

void CCompiler::ParseVariables()
{
    const std::vector<CToken> names = ParseNameList();
    Expect(":");
    const TfsType type = ParseType();
    const TfsPosition position = Token().Position;
    // An initial value is possible for a single name only. In `a, b: Integer = 1` the "=" is left
    // unread, and the caller then fails because it expects ";". The expression is parsed before
    // the variable is declared, so it cannot see the new name.
    TExpression initial = names.size() == 1 && Accept("=") ? ParseExpression() : nullptr;

    const Variant blank = type.InitialValue();
    TExpression variable;
    // `variable` ends up as the last name's node, which is enough because an initial value exists
    // only when there is one name.
    for (const CToken& name : names) {
        if (FScopes.empty()) {
            const auto global = std::make_shared<TfsVariable>(name.Text.toString(), type, blank, false);
            Declare(name, global);
            variable = MakeGlobal(*global);
        } else {
            const CLocalName local{nullptr, AddSlot(blank), type};
            DeclareLocal(name, local);
            variable = LocalVariable(local, 0);
        }
    }
    if (!initial)
        return;
    CheckCompatible(type, *initial, position);
    // The assignment goes to the initializer at the top level, otherwise to the body of the
    // current routine. ParseBody appends its statements afterwards, so initial values are set
    // first and in the order written.
    CRoutine& routine = FScopes.empty() ? FProgram->Initializer : *FScopes.back().Routine;
    routine.Body.push_back(MakeAssignment(std::move(variable), std::move(initial)));
    routine.Body.back()->Position = position;
}

TfsType CCompiler::ParseType()
{
    const CNesting nesting(*this);
    if (Accept("array"))
        return ParseArrayType();
    const CToken name = ExpectName();
    if (const auto type = FindType(name.Text.toString()))
        return *type;
    // Where unknown types are allowed, the value is treated as a variant that still carries the
    // name as written.
    if (!FAllowsUnknownTypes)
        FailAt(name, "Unknown type \"%1\"");
    return {fvtVariant, name.Text.toString()};
}

// Several ranges make nested arrays: `array[1..3, 0..1] of Integer` is an array 1..3 whose
// elements are arrays 0..1 of Integer. Without brackets the bounds are 0..-1, a length of 0.
TfsType CCompiler::ParseArrayType()
{
    std::vector<std::pair<int, int>> bounds;
    if (Accept("[")) {
        do {
            CountOperation();
            const int low = ParseConstantValue().ToInt();
            Expect("..");
            const int high = ParseConstantValue().ToInt();
            // Widened before subtracting, because -2147483648..2147483647 has 4294967296 elements,
            // more than an int can hold.
            CheckArrayLength(int64_t(high) - low + 1);
            bounds.emplace_back(low, high);
        } while (Accept(","));
        Expect("]");
    } else {
        bounds.emplace_back(0, -1);
    }
    TfsType type = Accept("of") ? ParseType() : TfsType();
    // The last range written is the innermost array, so the type is built from the back.
    for (auto range = bounds.rbegin(); range != bounds.rend(); ++range)
        type = {fvtArray, "Array", std::make_shared<TfsType>(type), range->first, range->second};

    // Walks the whole chain of elements rather than counting `bounds`, so that dimensions hidden
    // in a named element type count too.
    int dimensions = 0;
    for (const TfsType* inner = &type; inner->Element; inner = inner->Element.get())
        if (++dimensions > MaxArrayDimensions)
            FailHere("The script is nested too deeply");
    return type;
}

// Hands back the name token as well as the signature, since errors about the name need its
// position. Both `P` and `P()` give an empty parameter list.
TfsSignature CCompiler::ParseHeading(CToken& name)
{
    const bool isFunction = Accept("function");
    if (!isFunction)
        Expect("procedure");
    name = ExpectName();
    TfsSignature signature{name.Text.toString(), {}, std::nullopt};
    if (Accept("(") && !Accept(")")) {
        // ParseNameList takes the commas between names, so a comma seen here follows a type or
        // default value, as in `a: Integer, b: Integer`.
        do
            ParseParameterGroup(signature);
        while (Accept(";") || Accept(","));
        Expect(")");
    }
    if (isFunction) {
        Expect(":");
        signature.Result = ParseType();
    }
    return signature;
}

// The names of a group share one type, one `var` mark and one default value: `a, b: Integer = 5`
// gives both 5. `const` is accepted but leaves no trace in the signature.
void CCompiler::ParseParameterGroup(TfsSignature& signature)
{
    const bool isVarParam = Accept("var");
    if (!isVarParam)
        Accept("const");
    const std::vector<CToken> names = ParseNameList();
    const TfsType type = Accept(":") ? ParseType() : TfsType();
    const auto defaultValue = Accept("=") ? std::optional(ParseConstantValue(type)) : std::nullopt;
    for (const CToken& name : names) {
        const QString text = name.Text.toString();
        // Earlier names of the same group are already in Params, so `a, a` is caught too.
        // OpenScope files parameters by name, and a duplicate would replace the first one there.
        if (std::ranges::any_of(signature.Params,
                                [&](const TfsParamItem& param) { return SameText(param.Name, text); }))
            FailAt(name, "Identifier \"%1\" is already declared");
        signature.Params.push_back({text, type, isVarParam, defaultValue});
    }
}

void CCompiler::ParseRoutine()
{
    FOperationCount = 0;
    CToken name;
    const TfsSignature heading = ParseHeading(name);
    Expect(";");
    // This reference is held in FForwards and in the scope while nested routines are added to the
    // same program, so the container of routines must not move its elements as it grows.
    CRoutine& routine = DeclareRoutine(name, heading);
    if (Accept("forward")) {
        FForwards.emplace_back(name, &routine);
    } else {
        OpenScope(routine, heading);
        // Runs inside the new scope, so nested constants, variables and routines belong to this
        // routine, and forwards made there must be completed before its `begin`.
        ParseDeclarations();
        ParseBody();
        FScopes.pop_back();
        routine.FindNumberResult();
    }
    Expect(";");
}

// Gives either the waiting routine of a matching forward heading or a new one. For a completed
// forward, the signature and default values of the first heading stay in force, while OpenScope
// takes the parameter names from the second.
CRoutine& CCompiler::DeclareRoutine(const CToken& name, TfsSignature signature)
{
    // Looks at the current level alone, so a nested routine hides an outer one of the same name
    // instead of completing it. A missing name gives a null pointer, which the cast below passes
    // on as null.
    const TfsCustomVariable* declared = FScopes.empty()
                                            ? FEngine.FindLocal(signature.Name)
                                            : FScopes.back().Names.value(signature.Name.toUpper()).Item.get();
    if (const auto* earlier = dynamic_cast<const TfsProcVariable*>(declared);
        earlier && HaveSameShape(*earlier->Signature, signature) &&
        std::erase_if(FForwards, [&](const auto& forward) { return forward.second == &earlier->Routine; }))
        return earlier->Routine;

    CRoutine& routine = FProgram->Routines.emplace_back();
    if (signature.Result)
        routine.InitialValues[CRoutine::ResultSlot] = signature.Result->InitialValue();
    // Values are added in heading order because OpenScope numbers the parameters the same way from
    // FirstParamSlot.
    for (const TfsParamItem& param : signature.Params)
        routine.InitialValues.push_back(param.DefValue.value_or(Variant()));
    routine.Signature = std::make_shared<TfsSignature>(std::move(signature));
    Declare(name, std::make_shared<TfsProcVariable>(routine, FProgram));
    return routine;
}

void CCompiler::OpenScope(CRoutine& routine, const TfsSignature& heading)
{
    auto& names = FScopes.emplace_back(CScope{&routine}).Names;
    if (heading.Result)
        names["RESULT"] = {nullptr, CRoutine::ResultSlot, *heading.Result};
    int slot = CRoutine::FirstParamSlot;
    for (const TfsParamItem& param : heading.Params)
        names[param.Name.toUpper()] = {nullptr, slot++, param.Type, param.IsVarParam};
}

// Reads functions such as `Integer F() { return 1; }` until a "{" stands where a type would, then
// wants an empty block `{ }` and the end of the text.
void CCompiler::ParseCFunctions()
{
    while (!Accept("{")) {
        const TfsType result = ParseType();
        const CToken name = ExpectName();
        // The fixed sequence means that these functions take no parameters and consist of one
        // returned expression.
        for (const char* spelling : {"(", ")", "{", "return"})
            Expect(spelling);
        CRoutine& routine = DeclareRoutine(name, {name.Text.toString(), {}, result});
        // The scope holds no names, not even RESULT, so the assignment below addresses the result
        // slot directly.
        FScopes.push_back({&routine});
        routine.Body.push_back(
            MakeAssignment(LocalVariable({nullptr, CRoutine::ResultSlot, result}, 0), ParseExpression()));
        FScopes.pop_back();
        routine.FindNumberResult();
        Expect(";");
        Expect("}");
    }
    Expect("}");
    ExpectEndOfText();
}

} // namespace script
