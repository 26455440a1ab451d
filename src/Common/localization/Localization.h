#pragma once

#include <QString>

class TLocalizationManager;

/// The text in the current language, or the text itself when the language file has no line for it.
QString Localize(const QString& text);
QString Localize(const QString& text, const QString& defaultText);
/// The translation, valid until another language is loaded, or the very pointer given.
const char16_t* Localize_c_str(const char16_t* text);

/// The one manager, created on first use with no language loaded.
TLocalizationManager* GetLocalizationManager();
