#pragma once

#include <QByteArray>
#include <QString>
#include <string_view>

/// The program's 8-bit code page, Windows-1251. A character that it lacks becomes its plain letter or "?".
QByteArray ToAnsi(QStringView text);
/// ToAnsi, behind what `bytes` holds.
void AppendAnsi(QByteArray& bytes, QStringView text);
/// AppendAnsi of a text in UTF-8, without making the text. False, with `bytes` as they were, when it is no valid UTF-8.
bool AppendAnsiOfUtf8(QByteArray& bytes, std::string_view text);
QString FromAnsi(QByteArrayView bytes);

/// UTF-16 little-endian behind its byte-order mark.
QByteArray ToUtf16File(QStringView text);

/// Reads a text file's bytes by their mark (which is dropped), else as UTF-8 when valid, else as Windows-1251.
QString DecodeTextFile(QByteArrayView bytes);
