#pragma once

#include <QString>

inline QString str_if(bool condition, const QString& a, const QString& b)
{
    return condition ? a : b;
}

/// Replaces every occurrence. A replacement shorter than the search text is searched again, so that none remains.
QString ReplaceAll(QString text, const QString& search, const QString& replacement);

/// Fills the text to the width before it (`align` -1), on both sides (0) or after it (1). PadString also cuts it.
QString PadString(const QString& text, int width, QChar fill, int align);
QString PadStringIfShorter(const QString& text, int width, QChar fill, int align);

/// Keep several lines on one, with "¶" for a line break.
void TextToSingleLine(QString& text);
void SingleLineToText(QString& text);
