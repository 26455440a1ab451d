/*
 * Registers the editors through function-local statics, which C++ constructs on the first call and
 * keeps until the program ends. Later calls find them built and do nothing.
 */
#include "params/editors/StandardEditors.h"

#include "params/ParamEditorRegistry.h"
#include "params/editors/CheckBoxParamEditor.h"
#include "params/editors/CheckListParamEditor.h"
#include "params/editors/ChoiseParamEditor.h"
#include "params/editors/DateParamEditor.h"
#include "params/editors/DecorationParams.h"
#include "params/editors/PeriodParamEditor.h"
#include "params/editors/TextParamEditors.h"

void RegisterStandardParamEditors()
{
    // The edit field accepts every parameter, and it has the lowest number in this list. Keep that
    // in mind when adding an editor or changing a number.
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
