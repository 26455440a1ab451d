#include "Common/localization/LocalizationManager.h"

#include "platform/runtime/Exception.h"

namespace {

TBasicLocalizationManager* CurrentBasicManager = nullptr;

class TGlobalLocalizationManager : public TLocalizationManager {
public:
    TGlobalLocalizationManager()
    {
        SetBasicLocalizationManager(this);
        SetMessageTranslator(::Localize);
    }
    ~TGlobalLocalizationManager() override
    {
        SetMessageTranslator(nullptr);
        SetBasicLocalizationManager(nullptr);
    }
};

} // namespace

void SetBasicLocalizationManager(TBasicLocalizationManager* manager)
{
    CurrentBasicManager = manager;
}

TBasicLocalizationManager* GetBasicLocalizationManager()
{
    return CurrentBasicManager;
}

TLocalizationManager* GetLocalizationManager()
{
    static TGlobalLocalizationManager manager;
    return &manager;
}

QString Localize(const QString& text)
{
    return GetLocalizationManager()->Localize(text);
}

QString Localize(const QString& text, const QString& defaultText)
{
    return GetLocalizationManager()->Localize(text, defaultText);
}

const char16_t* Localize_c_str(const char16_t* text)
{
    return GetLocalizationManager()->Localize_c_str(text);
}
