#pragma once

#include <QString>

/// Moving through stored texts. A quoted section runs from an apostrophe or a double quote to the next one of its
/// kind; a doubled quote inside it stands for one.

inline bool IsQuoteChar(QChar ch)
{
    return ch == u'\'' || ch == u'"';
}

/// The zero character behind the end.
inline QChar CharAt(QStringView text, qsizetype position)
{
    return position < text.size() ? text[position] : QChar();
}

/// The first position from here on that holds no space, tab, line break or no-break space.
qsizetype SkipBlanks(QStringView text, qsizetype position);

/// The next of the characters outside quoted sections, or the text's length.
qsizetype FindUnquoted(QStringView text, qsizetype position, QStringView characters);

/// Reads an ASCII letter or underscore and the letters, digits and underscores after it. Gives an empty text, and
/// does not move, at any other character.
QString ReadAsciiIdentifier(QStringView text, qsizetype& position);

/// Reads the inside of a quoted section into `value` and moves past its closing quote; false when the text ends first.
bool ReadToClosingQuote(QStringView text, qsizetype& position, QChar quote, QString& value);

/// What stands inside the quoted section that the text begins with; the text itself when it begins with none.
QString ExtractQuoted(const QString& text);
