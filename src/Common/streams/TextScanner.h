#pragma once

#include <QByteArray>

class TStream;

/// Reading 8-bit text from a stream byte by byte; a byte that does not fit is given back by seeking. A set is a
/// zero-terminated text or null, and the zero byte belongs to every set that is not empty. Each reader first passes
/// over the bytes of `skip`. Those that raise have their own name as the message.

/// Classes of bytes, to be joined with "|".
constexpr int AnyByteClass = 1;
constexpr int CapitalLetterClass = 2;
constexpr int SmallLetterClass = 4;
constexpr int DigitClass = 8;

/// Whether a byte was skipped.
bool SkipCharsFromStream(TStream& stream, const char* skip);

/// The next byte if it is one of those asked for, else 0.
char ReadCharFromStream(TStream& stream, const char* set, const char* skip = nullptr);
char ReadCharFromStream(TStream& stream, char ch, const char* skip = nullptr);
char ReadRequiredCharFromStream(TStream& stream, const char* set, const char* skip = nullptr);

/// The word if it comes next, else nothing.
QByteArray TryReadWordFromStream(TStream& stream, const QByteArray& word, const char* skip = nullptr);
QByteArray ReadRequiredWordFromStream(TStream& stream, const QByteArray& word, const char* skip = nullptr);

/// The run of bytes that are accepted and are no stop.
QByteArray ReadCharsFromStream(TStream& stream, const char* accepted, int acceptedClasses, const char* stop,
                               int stopClasses, const char* skip = nullptr);
QByteArray ReadCharsWhileInSetFromStream(TStream& stream, const char* accepted, int acceptedClasses,
                                         const char* skip = nullptr);
QByteArray ReadCharsUntilInSetFromStream(TStream& stream, const char* stop, int stopClasses,
                                         const char* skip = nullptr);

/// An optional "-" and digits, held to the range of int. Raises when there are no digits.
int ReadIntegerFromStream(TStream& stream, const char* skip = nullptr);
/// An optional "-", digits and a fraction behind one of `separators`. Raises when there are no digits.
double ReadFloatFromStream(TStream& stream, const char* separators, const char* skip = nullptr);

void WriteTextToStream(TStream& stream, const QByteArray& text);
/// With "." and `precision` digits behind it.
void WriteFloatToStream(TStream& stream, double value, int precision);
