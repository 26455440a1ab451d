#include "app/printing/values/ValueProcessorsLib.h"

#include "Common/MsgBoxExt.h"
#include "Common/localization/Localization.h"
#include "platform/script/Script.h"

CValueProcessorsLib::CValueProcessorsLib()
{
    FProcessors.push_back(std::make_unique<CValueProcessor>());
}

void CValueProcessorsLib::Add(std::unique_ptr<CValueProcessor> processor)
{
    if (!processor)
        return;
    FProcessors.back()->SetParent(processor.get());
    FProcessors.push_back(std::move(processor));
}

CValueProcessorsLib* GetValueProcessorsLib()
{
    static CValueProcessorsLib processors;
    return &processors;
}

void CheckProcessorRegistration(CValueProcessor& processor, const QString& className)
{
    TfsScript script;
    const int countBefore = script.GetCount();
    processor.RegisterInScript(&script, true);
    processor.UnregisterFromScript(&script, true);
    if (script.GetCount() != countBefore)
        MsgBoxExt(className + Localize(": Непарність реєстрацій/розреєстрацій функцій в обробнику звітів!"));
}
