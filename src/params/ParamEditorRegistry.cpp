#include "params/ParamEditorRegistry.h"

#include "params/editors/CheckBoxParamEditor.h"
#include "params/editors/CheckListParamEditor.h"
#include "params/editors/ChoiseParamEditor.h"
#include "params/editors/DateParamEditor.h"
#include "params/editors/DecorationParams.h"
#include "params/editors/PeriodParamEditor.h"
#include "params/editors/TextParamEditors.h"

namespace {

struct CRegisteredPrototype {
    CCustomParamEditor* Editor;
    int Priority;
};

std::vector<CRegisteredPrototype> g_ParamEditorPrototypes;

} // namespace

void RegisterParamEditorPrototype(CCustomParamEditor* prototype, int priority)
{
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

void RegisterStandardParamEditors()
{
    static CParamEditorPrototype<CEditParamEditor> edit(-50);
    static CParamEditorPrototype<CDateParamEditor> date(-45);
    static CParamEditorPrototype<CChoiseParamEditor> choice(-30);
    static CParamEditorPrototype<CPeriodParamEditor> period(-45);
    static CParamEditorPrototype<CMemoParamEditor> memo(-45);
    static CParamEditorPrototype<CCheckBoxParamEditor> checkBox(50);
    static CParamEditorPrototype<CLabelParam> label(-45);
    static CParamEditorPrototype<CSeparatorParam> separator(-45);
    static CParamEditorPrototype<CCheckListParamEditor> checkList(-30);
}
