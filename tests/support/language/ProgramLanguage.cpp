/*
 * Loads the language into the localization manager on construction and unloads it on destruction;
 * objects must not overlap, as the first to go unloads it for both.
 */
#include "support/language/ProgramLanguage.h"

#include "support/main/Testing.h"

#include "Common/localization/LocalizationManager.h"

#include <QRegularExpression>

CProgramLanguage::CProgramLanguage()
{
    GetLocalizationManager()->SetLocalizationFromString(
        UkrainianLcid, QString::fromUtf8(ReadFileBytes(SourcePath("data/Ukrainian.lng"))));
}

CProgramLanguage::~CProgramLanguage()
{
    GetLocalizationManager()->SetLocalizationFromString(0, {});
}

bool HasRussianLetters(const QString& text)
{
    // Matching is case-sensitive, so both cases are listed.
    static const QRegularExpression letters("[ыЫэЭъЪёЁ]");
    return text.contains(letters);
}
