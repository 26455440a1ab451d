#pragma once

#include <QString>

/// Lines are numbered from 0 and end at a line feed; one at the very end opens no further line.
int MemoRowCount(const QString& text);
/// The number of characters before the line; the text's length for a line that is not there.
int MemoRowBeginPos(const QString& text, int line);
QString MemoRow(const QString& text, int line);

/// Sets a formula with single spaces around its signs and, unless `width` is 0, breaks it into lines of about that many
/// characters: between operands if it can, else before a sign.
QString FormatExpression(const QString& formula, int width);

QString RepeatStr(const QString& text, int times);
/// The distinct items, whatever their case, of two lists parted by "|": "a| b| c".
QString StrsetUnite(const QString& first, const QString& second);
/// Counted from 1; 0 when the text has none of the characters.
int StrFindOneOfChar(const QString& text, const QString& characters);
