#pragma once

#include <QString>

/// The text between apostrophes, escaped so that the server reads exactly this text. The literal also cannot end an
/// SQL comment, in which a stored text may well declare a parameter.
QString QuoteSqlText(QString text);

/// Puts the literal in place of the characters from `start` up to `end` and returns the position behind it. The
/// comparison in front is adjusted to the value: "= null" becomes "is null", and "is 5" becomes "=5".
qsizetype ReplaceWithSqlLiteral(QString& sql, qsizetype start, qsizetype end, QString literal);

bool IsSqlNull(const QString& literal);
