/*
 * Keeps an engine's tables of named items and compiles and runs script text against them. Compile,
 * Execute and Calculate do their work inside RunNotingErrors, which lends the action a position to
 * keep up to date and, on failure, fills the error fields before raising. Items live in a local
 * and a global table keyed by upper-case name, and an item's Owner tells which engine holds it.
 * Running code is held by a local shared pointer, so a script may clear or recompile its own
 * engine.
 */
#include "platform/script/Script.h"

#include "platform/runtime/ScopeExit.h"
#include "platform/runtime/Text.h"
#include "platform/script/Module.h"
#include "platform/script/compiler/Compiler.h"
#include "platform/script/library/Library.h"
#include "platform/script/run/Routine.h"

namespace {

/// Its message says where already, so an engine further out leaves it as it is.
DECLARE_EXCEPTION(ELocatedScriptError, EScriptError);

/// Faults of the script itself, as opposed to what a handler or the script's author wants to tell the user.
bool NeedsPosition(const std::exception& error)
{
    // Must come first: a located error is also an EScriptError, and would otherwise get a second
    // position on its way through an outer engine.
    if (dynamic_cast<const ELocatedScriptError*>(&error))
        return false;
    return dynamic_cast<const EScriptError*>(&error) || dynamic_cast<const EVariantError*>(&error) ||
           dynamic_cast<const EConvertError*>(&error) || dynamic_cast<const ERangeError*>(&error);
}

QString WithPosition(const QString& message, TfsPosition position)
{
    if (position.Line == 0)
        return message;
    return message + ' ' + TranslateMessage("(line %1, column %2)").arg(position.Line).arg(position.Column);
}

} // namespace

TfsScript::TfsScript() = default;

TfsScript::~TfsScript()
{
    // Items are shared and may outlive the engine, so none may keep pointing at it.
    for (const TItems* items : {&FLocalItems, &FGlobalItems})
        for (const auto& item : *items)
            item->Owner = nullptr;
}

void TfsScript::AddRTTI()
{
    // A filled global table means the functions and modules are there already.
    if (!FGlobalItems.isEmpty())
        return;
    // While this is set, Add files items in the global table, where Clear does not reach them.
    const CScopedValue addingGlobals(FAddingGlobals, true);
    script::AddStandardFunctions(*this);
    for (const TfsModuleFactory& create : RegisteredRTTIModules())
        FModules.push_back(create(*this));
}

void TfsScript::Clear()
{
    // The table is already empty while the old items are detached and released, so nothing can
    // find a half-removed one.
    for (const auto& item : std::exchange(FLocalItems, {}))
        item->Owner = nullptr;
    FProgram.reset();
}

void TfsScript::Add(std::shared_ptr<TfsCustomVariable> item)
{
    item->AddedBy = AddedBy;
    item->Owner = this;
    // The key ignores case: adding "LEFT" replaces "Left" in the same table, while an equal name
    // in the other table stays.
    auto& entry = (FAddingGlobals ? FGlobalItems : FLocalItems)[item->Name.toUpper()];
    // A replaced item loses its owner, which turns a later Remove of it into a no-op. Adding the
    // same item again must not clear the owner set just above.
    if (entry && entry != item)
        entry->Owner = nullptr;
    entry = std::move(item);
}

void TfsScript::Remove(TfsCustomVariable* item)
{
    // Passes over null, an item of another engine, and one that has been replaced or removed
    // before.
    if (!item || item->Owner != this)
        return;
    item->Owner = nullptr;
    // The key is taken first, since removing the entry may destroy the item. If the local table
    // has another item under this name, or none, the one to remove is the global.
    const QString key = item->Name.toUpper();
    (FLocalItems.value(key).get() == item ? FLocalItems : FGlobalItems).remove(key);
}

void TfsScript::AddMethod(const QString& declaration, TfsCallMethodEvent handler, const QString& category,
                          const QString& description)
{
    auto method = std::make_shared<TfsMethodVariable>(declaration, std::move(handler));
    method->Category = category;
    method->Description = description;
    Add(std::move(method));
}

void TfsScript::AddConst(const QString& name, const QString& typeName, Variant value)
{
    // TypeNamed raises for an unknown type name before the tables are touched.
    Add(std::make_shared<TfsVariable>(name, TypeNamed(typeName), std::move(value), true));
}

void TfsScript::AddEnum(const QString& typeName, const QStringList& members)
{
    const TfsType type{fvtEnum, typeName};
    // The type goes in as an item of its own, so that declarations can name it; the members then
    // get their index as value, so the third one is 2.
    Add(std::make_shared<TfsTypeVariable>(typeName, type));
    for (int ordinal = 0; ordinal < members.size(); ++ordinal)
        Add(std::make_shared<TfsVariable>(members[ordinal], type, ordinal, true));
}

TfsClassVariable& TfsScript::AddClass(const QString& name, const QString& ancestor)
{
    const auto added = std::make_shared<TfsClassVariable>(name, ancestor);
    Add(added);
    return *added;
}

void TfsScript::AddObject(const QString& name, TfsObject& object)
{
    // The class has to be registered by now, because its name is looked up as a type. The constant
    // does not keep the object alive.
    AddConst(name, object.ClassName(), object.ToVariant());
}

TfsCustomVariable* TfsScript::Find(const QString& name) const
{
    const QString key = name.toUpper();
    for (const TfsScript* engine = this; engine; engine = engine->Parent)
        for (const TItems* items : {&engine->FLocalItems, &engine->FGlobalItems})
            if (const auto found = items->find(key); found != items->end())
                return found->get();
    return nullptr;
}

TfsCustomVariable* TfsScript::FindLocal(const QString& name) const
{
    return FLocalItems.value(name.toUpper()).get();
}

TfsCallable* TfsScript::FindFunction(const QString& name) const
{
    return dynamic_cast<TfsCallable*>(Find(name));
}

std::optional<TfsType> TfsScript::FindType(const QString& name) const
{
    // An added type wins over a built-in one of the same name.
    if (const auto* type = dynamic_cast<const TfsTypeVariable*>(Find(name)))
        return type->Type;
    return TfsType::BuiltIn(name);
}

TfsType TfsScript::TypeNamed(const QString& name) const
{
    if (auto type = FindType(name))
        return *type;
    RaiseScriptError("Unknown type \"%1\"", name);
}

int TfsScript::GetCount() const
{
    return static_cast<int>(FLocalItems.size() + FGlobalItems.size());
}

void TfsScript::DropProgram()
{
    // The local pointer keeps the list of declarations alive during the loop. Items replaced since
    // compiling have no owner any more and are passed over by Remove.
    if (const auto program = std::exchange(FProgram, nullptr))
        for (const auto& item : program->Declared)
            Remove(item.get());
}

bool TfsScript::Compile()
{
    // The old declarations have to go first, or compiling the same text again would report its
    // globals as already declared.
    DropProgram();
    NoteError({}, {}, false);
    // The second pointer keeps the program alive if a function called by an initializer clears or
    // recompiles this engine.
    const auto program = FProgram = std::make_shared<script::CProgram>();
    try {
        RunNotingErrors([&](TfsPosition& position) {
            script::CCompiler(*this, Lines, SyntaxType, program, position).CompileProgram();
            script::CRun run{*this, position};
            return program->Initializer.Call(run, {});
        });
        return true;
    } catch (const std::exception&) {
        // The failure is already in the error fields. Declarations made before the fault are taken
        // back here.
        DropProgram();
        return false;
    }
}

void TfsScript::Execute()
{
    // Holds the program for the whole run, even if the script replaces FProgram meanwhile.
    const auto program = FProgram;
    RunNotingErrors([&](TfsPosition& position) {
        if (!program)
            RaiseScriptError("The script is not compiled");
        script::CRun run{*this, position};
        return program->Main.Call(run, {});
    });
}

Variant TfsScript::CallFunction(const QString& name, std::vector<Variant> arguments)
{
    if (TfsCallable* function = FindFunction(name))
        return function->Call(std::move(arguments));
    return RunNotingErrors([&](TfsPosition&) -> Variant { RaiseScriptError("Unknown identifier \"%1\"", name); });
}

Variant TfsScript::Calculate(const QString& expression)
{
    if (Trim(expression).isEmpty())
        return Null();
    return RunNotingErrors([&](TfsPosition& position) {
        // A program of its own leaves FProgram as it is, so an expression can be calculated while
        // the compiled script is running.
        const auto program = std::make_shared<script::CProgram>();
        const auto code = script::CCompiler(*this, expression, SyntaxType, program, position).CompileExpression();
        // Forgets whatever place compiling left, so that a fault in evaluation is not reported
        // there.
        position = {};
        script::CRun run{*this, position};
        script::CFrame frame{run};
        return code->Evaluate(frame);
    });
}

Variant TfsScript::Evaluate(const QString& expression)
{
    try {
        Variant value = Calculate(expression);
        EvaluteRiseError = false;
        return value;
    } catch (const EAbort&) {
        // Has to precede the general handler, which would turn an abort into a result text.
        throw;
    } catch (const std::exception& error) {
        EvaluteRiseError = true;
        return MessageOf(error);
    }
}

Variant TfsScript::RunNotingErrors(const std::function<Variant(TfsPosition&)>& action)
{
    TfsPosition position;
    try {
        const script::CStackBudget budget;
        return action(position);
    } catch (const std::exception& error) {
        const bool locate = NeedsPosition(error) && position.Line != 0;
        NoteError(MessageOf(error), position, locate);
        if (locate)
            throw ELocatedScriptError(ErrorMsg);
        // The message of an inner engine's error already names its place, so the one NoteError
        // appended for this engine is dropped again.
        if (dynamic_cast<const ELocatedScriptError*>(&error))
            FErrorWithPosition = ErrorMsg;
        throw;
    }
}

void TfsScript::NoteError(const QString& message, TfsPosition position, bool located)
{
    FErrorWithPosition = WithPosition(message, position);
    ErrorMsg = located ? FErrorWithPosition : message;
    ErrorPos = position.Line == 0 ? QString() : QString("%1:%2").arg(position.Line).arg(position.Column);
}

QString TfsScript::GetErrorWithPosition() const
{
    return FErrorWithPosition;
}
