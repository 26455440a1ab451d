#pragma once

#include "Common/text/Cyrillic.h"

/// A Latin or Cyrillic letter or the underscore. Digits are number characters.
inline bool IsIdentifierChar(QChar ch)
{
    return ch == u'_' || IsCyrOrLatLetter(ch);
}

/// A digit or the decimal point.
inline bool IsNumberChar(QChar ch)
{
    return (ch >= u'0' && ch <= u'9') || ch == u'.';
}
