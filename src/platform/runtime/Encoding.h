#pragma once

#include <QByteArray>
#include <QString>

/// The program's 8-bit code page, Windows-1251. A character that it lacks becomes its plain letter or "?".
QByteArray ToAnsi(QStringView text);
/// ToAnsi, behind what `bytes` holds.
void AppendAnsi(QByteArray& bytes, QStringView text);
QString FromAnsi(QByteArrayView bytes);

/// UTF-16 little-endian behind its byte-order mark.
QByteArray ToUtf16File(QStringView text);

/// Reads a text file's bytes by their mark (which is dropped), else as UTF-8 when valid, else as Windows-1251.
QString DecodeTextFile(QByteArrayView bytes);
