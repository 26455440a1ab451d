/*
 * Compiles the card's script and evaluates its variables and functions against the current draft.
 * A request first goes through PrepareDocumentScript, which hands the draft's data to the value
 * processor and recompiles if the text has changed; the script is then asked, and for a variable
 * that it leaves empty the processor is asked next. Values that a script sets travel back to the
 * card through WriteBackScriptValue. ScriptFrozen skips the preparation, so a request then works
 * with whatever was loaded before.
 */
#include "app/documents/card/DocumentScript.h"

#include "Frames/params/FramDataSetParams.h"
#include "app/documents/model/DocumentDraft.h"
#include "app/printing/document/ValueProcessorDoc.h"
#include "app/printing/values/ValueProcessorsLib.h"
#include "platform/script/Script.h"

#include <cmath>

namespace {

struct CArgumentClass {
    const char* TypeName;
    /// Absent for a value that fits no parameter.
    std::optional<TfsVarType> Type;
};

CArgumentClass ClassOf(const Variant& argument)
{
    switch (argument.Type()) {
    case varSmallint:
    case varInteger:
        return {"Integer", fvtInt};
    case varByte:
        return {"Byte", fvtInt};
    case varSingle:
        return {"Single", fvtFloat};
    case varDouble:
        return {"Double", fvtFloat};
    case varCurrency:
        return {"Currency", fvtFloat};
    case varDate:
        return {"TDateTime", fvtFloat};
    case varBoolean:
        return {"Boolean", fvtBool};
    default:
        if (argument.IsString() || argument.IsNullOrEmpty() || argument.Type() == varVariant)
            return {"Variant", fvtVariant};
        return {"Unknown", std::nullopt};
    }
}

// Accepts 5.0 and rejects 5.5 and 3000000000.0; NaN fails too, since it equals nothing.
bool IsWholeInt(double value)
{
    return value == std::trunc(value) && value >= std::numeric_limits<int>::min() &&
           value <= std::numeric_limits<int>::max();
}

// A floating-point argument may go to an integer parameter if TypesCompatible allows the pair and
// the value is whole: 12.0 passes and 12.5 raises.
void CheckScriptArgument(const TfsParamItem& param, const Variant& argument, const QString& function)
{
    const auto [typeName, type] = ClassOf(argument);
    if (type && TypesCompatible(param.Type.Kind, *type) &&
        (param.Type.Kind != fvtInt || type != fvtFloat || IsWholeInt(argument.ToDouble())))
        return;
    throw Exception("Несумісні типи '" + param.Type.Name + "','" + typeName + "' в аргументі '" + param.Name +
                    "' в функції " + function);
}

/// Raises a failure of `evaluate` anew, saying what was being computed.
template <class Evaluation>
Variant Computing(const QString& subject, Evaluation evaluate)
{
    // EAbort is caught first and goes on unchanged; the second handler would turn it into an
    // ordinary Exception with a message.
    try {
        return evaluate();
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& error) {
        throw Exception("Помилка при обчисленні " + subject + ":\n" + MessageOf(error));
    }
}

} // namespace

CDocumentScript::CDocumentScript(const CDocumentDraft& draft) : FDraft(draft) {}

// Defined here because unique_ptr needs the complete types to delete them, and the header only
// declares them.
CDocumentScript::~CDocumentScript() = default;

void CDocumentScript::PrepareDocumentScript()
{
    if (ScriptFrozen)
        return;
    LoadProcessor();
    if (!DocScript) {
        DocScript = std::make_unique<TfsScript>();
        DocScript->ExtendedCharset = true;
        DocScript->AddRTTI();
        DocValueProcessor->RegisterInScript(DocScript.get(), true);
    }
    // The empty main block is appended to whatever the draft gives, so the text has a program body
    // even when the draft has no script.
    if (const QString text = FDraft.GetDocumentScript() + "\r\nbegin end.\r\n"; text != DocScript->Lines)
        Compile(text);
}

void CDocumentScript::LoadProcessor()
{
    std::vector<CDBCustomer> parties;
    const CDBDocument document = FDraft.CollectDocument(parties, FDraft.WorkKindHasNoProjects());
    std::vector<CDBEDocument> eDocuments;
    std::vector<QString> eDocParams;
    FDraft.CollectEDocuments(eDocuments, eDocParams);
    // An existing processor is refilled in place, which keeps its OnSetValue handler and the
    // object that the script has registered.
    if (DocValueProcessor) {
        DocValueProcessor->SetDocument(document, parties, FDraft.ExtParamsText, eDocuments, eDocParams);
    } else {
        DocValueProcessor = std::make_unique<CValueProcessorDoc>(document, parties, FDraft.ExtParamsText, eDocuments,
                                                                 eDocParams, GetValueProcessorsLib()->GetFirst());
        DocValueProcessor->OnSetValue = std::bind_front(&CDocumentScript::WriteBackScriptValue, this);
    }
    DocValueProcessor->SetVariable("is_creating_doc", FDraft.IsCreationMode());
}

void CDocumentScript::Compile(const QString& text)
{
    // Clear comes between the two registration calls, so the emptied script gets the processor's
    // names back before it compiles.
    DocValueProcessor->UnregisterFromScript(DocScript.get(), true);
    DocScript->Clear();
    DocValueProcessor->RegisterInScript(DocScript.get(), true);
    // Stored before compiling, so a text that fails equals Lines next time and is not compiled
    // again until it changes.
    DocScript->Lines = text;
    if (!DocScript->Compile())
        throw Exception(DocScript->ErrorMsg + "\nPosition:" + DocScript->ErrorPos);
}

Variant CDocumentScript::EvalScriptVariable(const QString& name)
{
    PrepareDocumentScript();
    if (!DocScript)
        return {};
    // The name may belong to a function; one with required parameters cannot be read as a
    // variable.
    if (const TfsCallable* function = DocScript->FindFunction(name); function && function->GetNumberOfRequiredParams())
        throw Exception("Недостатньо параметрів для обчислення змінної " + name);
    return Computing("змінної " + name, [&] {
        TfsCustomVariable* item = DocScript->Find(name);
        Variant value = item ? item->GetValue() : Variant();
        if (value.IsEmpty())
            DocValueProcessor->GetValue(name, value);
        return value;
    });
}

Variant CDocumentScript::CallScriptFunction(const QString& name, const Variant& args)
{
    PrepareDocumentScript();
    TfsCallable* function = DocScript ? DocScript->FindFunction(name) : nullptr;
    if (!function)
        return {};
    // An array gives its items, an unassigned value gives no arguments, and anything else becomes
    // a single one. With three parameters of which one is optional, two or three arguments pass
    // the count checks below.
    const std::vector<Variant> arguments = args.IsArray() ? args.Items() : std::vector(args.IsEmpty() ? 0 : 1, args);
    if (std::ssize(arguments) < function->GetNumberOfRequiredParams())
        throw Exception("Недостатньо параметрів для обчислення функції " + name);
    if (arguments.size() > function->GetParams().size())
        throw Exception("Забагато параметрів для обчислення функції " + name);
    for (size_t index = 0; index < arguments.size(); ++index)
        CheckScriptArgument(function->GetParams()[index], arguments[index], name);
    return Computing("функції " + name, [&] { return function->Call(arguments); });
}

// The handlers keep this object's address, so it must outlive their use by the panel.
void CDocumentScript::Serve(TFrameDataSetParams& panel)
{
    panel.OnGetValue = [this](TFrameDataSetParams*, const QString& name, Variant& value) {
        value = EvalScriptVariable(name);
    };
    panel.OnCallFunction = [this](TFrameDataSetParams*, const QString& name, const Variant& args, Variant& result) {
        result = CallScriptFunction(name, args);
    };
}

void CDocumentScript::WriteBackScriptValue(const QString& name, const Variant& value)
{
    // Once the value is taken, the draft may differ from what the processor holds, so the
    // processor is loaded again. A refused value causes no reload, and on an agreement the handler
    // is not asked at all.
    if (!ScriptWriteBackLocked && !FDraft.IsAgreement() && OnWriteBack && OnWriteBack(name.toLower(), value))
        PrepareDocumentScript();
}
