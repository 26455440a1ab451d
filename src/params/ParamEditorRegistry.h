#pragma once

#include "params/ParamDescription.h"

class CCustomParamEditor;

/// A prototype is an editor without a panel, which only says whether it suits a description and makes new editors of
/// its class. The highest priority is asked first; of equal ones, the one registered last.
void RegisterParamEditorPrototype(CCustomParamEditor* prototype, int priority);
void UnregisterParamEditorPrototype(const CCustomParamEditor* prototype);
/// Null when none accepts the description.
CCustomParamEditor* FindParamEditorPrototype(const ParamDescription& description);

/// Keeps a prototype of the class registered for as long as it lives.
template <class Editor>
class CParamEditorPrototype {
public:
    explicit CParamEditorPrototype(int priority) { RegisterParamEditorPrototype(&FEditor, priority); }
    ~CParamEditorPrototype() { UnregisterParamEditorPrototype(&FEditor); }

private:
    Editor FEditor{nullptr};
};
