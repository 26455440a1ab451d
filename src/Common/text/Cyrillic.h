#pragma once

#include <QString>

/// Letters, case and order for the Latin, Ukrainian and Russian alphabets; all other characters have no case here.

QChar UpperCharCyr(QChar ch);
QChar LowerCharCyr(QChar ch);
bool IsLatLetter(QChar ch);
bool IsCyrLetter(QChar ch);
bool IsCyrOrLatLetter(QChar ch);

/// Upper-case in place; StrUpperCyr takes a zero-terminated text or null.
QChar* StrUpperCyr(QChar* text);
void UpperCaseCyr(QString& text);

/// Keys put Cyrillic letters in the order of the Ukrainian alphabet, after the Latin ones.
char16_t CollationKeyCyr(QChar ch);
int CompareCharCyr(QChar a, QChar b);
/// Compares at most `maxLen` characters without regard to case.
int StrLICompCyr(QStringView a, QStringView b, qsizetype maxLen);
/// Where `sub` first stands in the text without regard to case; null when it does not, or the text is empty.
const QChar* StrIPosCyr(QStringView text, QStringView sub);

/// Turn Latin letters that look Cyrillic into the Cyrillic ones, and odd quotation marks into plain ones.
QChar LatinLookalikeToCyr(QChar ch);
/// Stops at `last`, unless that is null, or at a zero character.
QChar* ReplaceLatinLookalikesRange(QChar* first, QChar* last);
void ReplaceLatinLookalikes(QString& text);

enum class TCharType { Other, UpperLetter, LowerLetter, Digit, Punctuation, Space };
/// The class of a byte of Windows-1251 text.
TCharType GetCyrillicCharType(char byte);
