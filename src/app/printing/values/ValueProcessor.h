#pragma once

#include "platform/runtime/StringList.h"
#include "platform/runtime/Variant.h"

class TfrxReport;
class TfsMethodHelper;
class TfsScript;

/// A source of named values and functions for templates and scripts. What a processor does not know it asks its
/// parent, so the variables of a parent win over its own.
class CValueProcessor {
public:
    /// The `AddedBy` of the script items that processors add.
    static constexpr int AddedByProcessor = 100;

    explicit CValueProcessor(CValueProcessor* parent = nullptr) : Parent(parent) {}
    CValueProcessor(const CValueProcessor&) = delete;
    CValueProcessor& operator=(const CValueProcessor&) = delete;
    virtual ~CValueProcessor() = default;

    /// Not owned; may be null.
    void SetParent(CValueProcessor* parent) { Parent = parent; }

    /// The name is trimmed and its case ignored. A name such as `f(1, *)` answers the matching calls of a function in
    /// its place.
    void SetVariable(const QString& name, const Variant& value);
    /// Among this processor's own variables only; Unassigned when there is none.
    Variant GetVariable(const QString& name) const;

    /// Fills a `value` that is still Unassigned when the chain knows the name.
    virtual void GetValue(const QString& name, Variant& value);
    /// Serves the script functions of the chain; Unassigned for a name that nobody knows.
    virtual Variant CallMethod(const QString& methodName, TfsMethodHelper& caller);

    /// Adds the functions of the whole chain, where the nearest processor keeps a name that two have, and with `addGet`
    /// the function `Get`. The script must not call them once the processor is gone: see `CScriptRegistration`.
    void RegisterInScript(TfsScript* script, bool addGet);
    void UnregisterFromScript(TfsScript* script, bool removeGet);

    /// Gives a report's script the chain's functions, and with `asValueSource` lets the chain answer its `OnGetValue`.
    void AttachToReport(TfrxReport* report, bool asValueSource);
    void DetachFromReport(TfrxReport* report, bool asValueSource);

protected:
    virtual void RegisterFunctions(TfsScript* script);
    virtual void UnregisterFunctions(TfsScript* script);

    /// Does nothing when the script has a local item of that name.
    void AddScriptMethod(TfsScript* script, const QString& name, const QString& declaration, const QString& category,
                         const QString& description);
    void RemoveScriptMethod(TfsScript* script, const QString& name);
    /// The value of the first variable whose name is a pattern of this call; Unassigned when there is none.
    Variant MatchCallVariable(const QString& methodName, const TfsMethodHelper& caller) const;
    void AddDeclaredName(const QString& name, int tag);

    /// The values that the processor has of its own. Look-ups do not consult the list.
    TStringList DeclaredNames;

private:
    using TVariable = std::pair<QString, Variant>;

    Variant CallGet(const TfsMethodHelper& caller);
    Variant FindVariable(const QString& lowerName) const;

    CValueProcessor* Parent;
    std::vector<TVariable> Variables;
};

/// Keeps a processor's chain, with `Get`, registered in a script while it lives. A null processor is allowed.
class CScriptRegistration {
public:
    CScriptRegistration(CValueProcessor* processor, TfsScript* script);
    CScriptRegistration(const CScriptRegistration&) = delete;
    CScriptRegistration& operator=(const CScriptRegistration&) = delete;
    ~CScriptRegistration();

private:
    CValueProcessor* FProcessor;
    TfsScript* FScript;
};

/// `defaultText` for Null and Unassigned, "-1" for true, "0" for false, else the value's text.
QString VariantToText(const Variant& value, const QString& defaultText = {});
