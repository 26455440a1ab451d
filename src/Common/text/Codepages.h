#pragma once

#include "Common/text/ByteString.h"

#include <QString>

/// Text to and from bytes. Eight-bit text is Windows-1251 unless a code page is named; what a code page lacks
/// becomes its plain letter or "?". A TByteString or a QByteArray passes as a QByteArrayView.

enum TTextCodepage { tcpWin1251, tcpDos866, tcpKoi8u, tcpUtf8, tcpUtf16LE, tcpUtf16BE, tcpUnknown = 127 };

inline constexpr char str_utf8_file_begin_mark[] = {'\xEF', '\xBB', '\xBF'};
inline constexpr char str_unicode_file_begin_mark[] = {'\xFF', '\xFE'};
inline constexpr char str_inv_unicode_file_begin_mark[] = {'\xFE', '\xFF'};

/// Whether the conversions by TTextCodepage write І and і of DOS 866 as the Latin letters.
extern bool TextCodepage866_LatinIAsUkrainian;

TTextCodepage TextCodepageFromId(int id);
/// The code page's number, such as 1251; 0 for tcpUnknown.
int TextCodepageToId(TTextCodepage codepage);
/// The byte-order mark of a UTF form; empty for other code pages.
QByteArrayView TextCodepageMark(TTextCodepage codepage);

/// By the byte-order mark, else by the letters.
TTextCodepage str_DetectCodepage(QByteArrayView bytes);
/// Counts the bytes that are letters in one of the two code pages only.
void str_CountWinDosSpecificLetter(int& dosCount, int& winCount, const char* data, int length);
/// The code page whose count is more than twice the other's, or tcpUnknown.
TTextCodepage CodepageByLetterCounts(qint64 dosCount, qint64 winCount);

/// Both raise for tcpUnknown, except that with `useMark` it means: by the mark, else Windows-1251.
TByteString str_ToCodepage(QStringView text, TTextCodepage codepage, bool addMark = false);
QString str_FromCodepage(QByteArrayView bytes, TTextCodepage codepage, bool useMark = false);

TByteString str_ToWin1251(QStringView text);
TByteString str_ToWin1251(QByteArrayView bytes);
QString str_FromWin1251(QByteArrayView bytes);
void str_AppendWin1251(TByteString& dest, QStringView text);
void str_AppendWin1251(TByteString& dest, QByteArrayView bytes);

/// Both stop converting at a zero byte.
TByteString str_ToDos866(QStringView text, bool latinI);
QString str_FromDos866(QByteArrayView bytes, bool latinI);

TByteString str_ToKoi8u(QStringView text);
QString str_FromKoi8u(QByteArrayView bytes);

TByteString str_ToUtf8(QStringView text, bool addMark = false);
TByteString str_ToUtf8(QByteArrayView win1251, bool addMark = false);
void str_AppendUtf8(TByteString& dest, QStringView text);
void str_AppendUtf8(TByteString& dest, QByteArrayView win1251);
/// Raises EConvertError when the bytes are not well formed.
QString str_FromUtf8(QByteArrayView bytes, bool skipMark = false);
/// Replaces what is not well formed by U+FFFD. `errorPos` gets 0, or the number from 1 of the first bad character.
QString str_TryFromUtf8(QByteArrayView bytes, bool skipMark = false, int* errorPos = nullptr);
/// Decodes one character of up to three bytes and moves past it.
bool char_FromUtf8(QChar& ch, const char*& cur, const char* last);

TByteString str_ToUnicode(QStringView text, bool littleEndian, bool addMark = false);
TByteString str_ToUnicode(QByteArrayView win1251, bool littleEndian, bool addMark = false);
/// Appends the text as UTF-16LE.
void str_AppendUnicode(TByteString& dest, QStringView text);
/// Drops a mark of that byte order.
QString str_FromUnicode(QByteArrayView bytes, bool littleEndian);
