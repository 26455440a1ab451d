#pragma once

#include <QString>
#include <QStringList>

/// Trimming removes the codes up to 32 only: a no-break space stays.
QString Trim(const QString& text);
QString TrimLeft(const QString& text);
QString TrimRight(const QString& text);

/// Equality without regard to letter case, in any alphabet.
bool SameText(QStringView left, QStringView right);
/// The order of a Ukrainian dictionary, with and without regard to case.
int AnsiCompareStr(QStringView left, QStringView right);
int AnsiCompareText(QStringView left, QStringView right);

/// The text between quotes, with the quotes inside it doubled. Not for SQL, where a backslash matters too.
QString QuotedStr(const QString& text, QChar quote = u'\'');

/// Splits at CR LF, LF or CR. A break at the very end opens no further line.
QStringList SplitLines(QStringView text);
