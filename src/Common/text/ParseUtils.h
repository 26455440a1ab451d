#pragma once

#include <QString>

bool IsDigitChar(QChar ch);
/// Tab, space and no-break space.
bool IsSpaceChar(QChar ch);
/// A space character, LF or CR.
bool IsWhiteSpaceChar(QChar ch);

/// These move a position in a zero-terminated text, such as QString::constData().
void SkipSpaces(const QChar*& p);
void SkipWhiteSpaces(const QChar*& p);
void SkipToSpace(const QChar*& p);
void SkipToCharInSet(const QChar*& p, const QString& set);
/// Moves back until `p` is `start` or follows a character of the set.
void BackToCharInSet(const QChar*& p, const QChar* start, const QString& set);
