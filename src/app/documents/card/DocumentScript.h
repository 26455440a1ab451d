#pragma once

#include <QString>
#include <functional>
#include <memory>

struct CDocumentDraft;
class CValueProcessorDoc;
class TFrameDataSetParams;
class TfsScript;
class Variant;

/// A card's compiled script, the global one followed by the work kind's. It answers the names and functions that the
/// card's parameter panels do not know, always from the draft as it stands.
class CDocumentScript {
public:
    explicit CDocumentScript(const CDocumentDraft& draft);
    ~CDocumentScript();

    /// Reloads the processor, and compiles when the text has changed; a text that does not compile raises once.
    void PrepareDocumentScript();
    /// Both give Unassigned for a name that nobody knows. `args` is an array, one argument, or Unassigned for none.
    Variant EvalScriptVariable(const QString& name);
    Variant CallScriptFunction(const QString& name, const Variant& args);
    /// Lets the panel ask those two.
    void Serve(TFrameDataSetParams& panel);

    /// Exists after the first preparation.
    CValueProcessorDoc& GetProcessor() { return *DocValueProcessor; }

    /// Gets what `set_dc_value` sets on a contract, the name in lower case; true when it took the value.
    std::function<bool(const QString& name, const Variant& value)> OnWriteBack;
    /// Preparing does nothing, so that the processor keeps the data that somebody else gave it.
    bool ScriptFrozen = false;
    bool ScriptWriteBackLocked = false;

private:
    void LoadProcessor();
    void Compile(const QString& text);
    void WriteBackScriptValue(const QString& name, const Variant& value);

    const CDocumentDraft& FDraft;
    std::unique_ptr<CValueProcessorDoc> DocValueProcessor;
    /// Calls the processor, so it ends first.
    std::unique_ptr<TfsScript> DocScript;
};
