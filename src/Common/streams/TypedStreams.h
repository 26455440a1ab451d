#pragma once

#include "Common/text/ByteString.h"

#include <QString>

class TStream;

/// Strings stored as a 32-bit count and that many bytes or UTF-16LE units. Bad data gives false, never an exception;
/// a record cut short in a stream still gives the target its new length, with the characters that came. A large
/// length that the rest of the stream cannot hold is refused instead, before anything is allocated for it.
/// A budget is the number of bytes that may still be read or written: it is checked, except when saving to a stream,
/// and goes down by the bytes moved. The memory functions advance their pointer.

int SizeInStreamByteString(const TByteString& value);
bool LoadFromStreamByteString(TStream& stream, TByteString& value, int* budget = nullptr);
bool SaveToStreamByteString(TStream& stream, const TByteString& value, int* budget = nullptr);
bool GetFromMemoryByteString(const char*& memory, TByteString& value, int* budget = nullptr);
bool PutToMemoryByteString(char*& memory, const TByteString& value, int* budget = nullptr);

/// The forms that take a QString read the bytes as Windows-1251.
int SizeInStreamAnsiString(const QByteArray& value);
bool LoadFromStreamAnsiString(TStream& stream, QByteArray& value, int* budget = nullptr);
bool LoadFromStreamAnsiString(TStream& stream, QString& value, int* budget = nullptr);
bool SaveToStreamAnsiString(TStream& stream, const QByteArray& value, int* budget = nullptr);
bool GetFromMemoryAnsiString(const char*& memory, QByteArray& value, int& budget);
bool GetFromMemoryAnsiString(const char*& memory, QString& value, int& budget);
bool PutToMemoryAnsiString(char*& memory, const QByteArray& value, int& budget);

int SizeInStreamUnicodeString(const QString& value);
bool LoadFromStreamUnicodeString(TStream& stream, QString& value, int* budget = nullptr);
bool SaveToStreamUnicodeString(TStream& stream, const QString& value, int* budget = nullptr);
bool GetFromMemoryUnicodeString(const char*& memory, QString& value, int& budget);
bool PutToMemoryUnicodeString(char*& memory, const QString& value, int& budget);

/// A wide string has the record of a Unicode one.
inline int SizeInStreamWideString(const QString& value)
{
    return SizeInStreamUnicodeString(value);
}

inline bool LoadFromStreamWideString(TStream& stream, QString& value, int* budget = nullptr)
{
    return LoadFromStreamUnicodeString(stream, value, budget);
}

inline bool SaveToStreamWideString(TStream& stream, const QString& value, int* budget = nullptr)
{
    return SaveToStreamUnicodeString(stream, value, budget);
}
