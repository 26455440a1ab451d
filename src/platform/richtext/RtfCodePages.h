#pragma once

#include <QString>

/// Of the fonts whose bytes are pictures, not letters.
constexpr int SymbolCodePage = 42;

/// The code page of a font's `\fcharset`; 0 when the document's own applies.
int CodePageOfCharset(int charset);
/// An unknown code page is read as Windows-1251.
QString DecodeCodePage(const QByteArray& bytes, int codePage);
/// Symbol fonts are seldom installed, and serve mostly as list markers: their characters become bullets.
QChar ReplaceSymbol(char16_t code);
