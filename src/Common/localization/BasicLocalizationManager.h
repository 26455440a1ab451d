#pragma once

#include <QString>

/// Translation for code that knows nothing of language files.
class TBasicLocalizationManager {
public:
    virtual ~TBasicLocalizationManager() = default;
    virtual QString LocalizeBasic(const QString& text) const = 0;
};

void SetBasicLocalizationManager(TBasicLocalizationManager* manager);
/// Null until the global manager exists.
TBasicLocalizationManager* GetBasicLocalizationManager();
