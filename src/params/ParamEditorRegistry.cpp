/*
 * Keeps a list of prototypes, highest priority first, and returns the first one that accepts a
 * description. The list does not own the editors, so each must be unregistered before it is
 * destroyed.
 */
#include "params/ParamEditorRegistry.h"

#include "params/CustomParamEditor.h"

#include <algorithm>
#include <vector>

namespace {

struct CRegisteredPrototype {
    CCustomParamEditor* Editor;
    int Priority;
};

std::vector<CRegisteredPrototype> g_ParamEditorPrototypes;

} // namespace

void RegisterParamEditorPrototype(CCustomParamEditor* prototype, int priority)
{
    // An equal priority also ends the search: a new 3 added to 5, 3 goes before the old 3.
    const auto place = std::find_if(g_ParamEditorPrototypes.begin(), g_ParamEditorPrototypes.end(),
                                    [&](const CRegisteredPrototype& entry) { return entry.Priority <= priority; });
    g_ParamEditorPrototypes.insert(place, {prototype, priority});
}

void UnregisterParamEditorPrototype(const CCustomParamEditor* prototype)
{
    std::erase_if(g_ParamEditorPrototypes,
                  [&](const CRegisteredPrototype& entry) { return entry.Editor == prototype; });
}

CCustomParamEditor* FindParamEditorPrototype(const ParamDescription& description)
{
    for (const CRegisteredPrototype& entry : g_ParamEditorPrototypes)
        if (entry.Editor->Accepts(description))
            return entry.Editor;
    return nullptr;
}
