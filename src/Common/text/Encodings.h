#pragma once

#include "Common/text/ByteString.h"

#include <QString>

/// Base64 without line breaks; a `pad` of 0 writes no padding.
QByteArray str_ToBase64(QByteArrayView data, char pad = '=');
/// Skips white space; raises EConvertError at a character outside the alphabet.
TByteString str_FromBase64(QByteArrayView text, char pad = '=');

QByteArray str_FromQuotedPrintable(QByteArrayView text);

/// Escapes the text as in a C string literal; the characters of `special` are always written by number.
QString str_ToCStyle(const QString& text, const QString& special = {});
QString str_FromCStyle(const QString& text);
/// Decodes a text that stands in double quotes; any other is returned as it is.
QString str_UnquoteCStyle(const QString& text);
/// Decodes the literal that starts at `cur` and leaves `cur` on its closing quote or on the terminator.
QString str_UnquoteCStyle(const QChar*& cur);

/// Encloses a text that holds any of `quoteChars` in the first of them, which inside is doubled or escaped.
QString str_QuoteIfNeed(const QString& text, const QString& quoteChars, bool cStyle = false);

/// Cyrillic in Latin letters; other characters beyond ASCII become "?".
QString str_Transliterate(const QString& text);
