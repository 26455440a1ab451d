#pragma once

#include <QString>

/// The program's own language file, data/Ukrainian.lng of the checkout, loaded for as long as the object lives;
/// afterwards no language is loaded, as before.
class CProgramLanguage {
public:
    CProgramLanguage();
    ~CProgramLanguage();
    CProgramLanguage(const CProgramLanguage&) = delete;
    CProgramLanguage& operator=(const CProgramLanguage&) = delete;
};

/// Whether the text holds a letter of Russian that Ukrainian does not have (ы, э, ъ, ё).
bool HasRussianLetters(const QString& text);
