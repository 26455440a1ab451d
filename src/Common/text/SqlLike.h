#pragma once

#include <QString>

constexpr char16_t SqlLikeEscape = u'@';

/// Makes the text match itself in a LIKE whose escape is "@"; with `wildcards`, "*" and "?" become "%" and "_".
QString EscapeSqlLikePattern(const QString& text, bool wildcards = false);

/// Case-sensitive LIKE; an `escape` of 0 means none.
bool StringMatchesSQLLikePattern(const QString& text, const QString& pattern, QChar escape = {});
