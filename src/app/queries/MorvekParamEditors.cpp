#include "app/queries/MorvekParamEditors.h"

#include "app/queries/editors/RestrictedSelectEditors.h"
#include "app/queries/editors/WorkKindChoiseEditor.h"
#include "params/ParamEditorRegistry.h"
#include "params/editors/StandardEditors.h"

void RegisterMorvekParamEditors()
{
    RegisterStandardParamEditors();
    static CParamEditorPrototype<CWorkKindChoiseEditor> workKind(100);
    static CParamEditorPrototype<CCustomSelectParamEditor> select(110);
    static CParamEditorPrototype<CExecutorSelectParamEditor> executor(120);
    static CParamEditorPrototype<CUserSelectParamEditor> user(130);
}
