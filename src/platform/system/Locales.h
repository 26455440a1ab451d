#pragma once

#include <QString>
#include <vector>

/// Languages by their numeric locale id (1058 is Ukrainian). Unknown ids give empty texts.

QString LanguageAbbreviation(unsigned lcid);
QString LanguageNativeName(unsigned lcid);

/// Known languages, best first: the system's, the user's, then all others.
std::vector<unsigned> PreferredLanguages();
