/*
 * Reads words, runs of characters and numbers from a stream with one byte of lookahead. Nearly
 * everything rests on a helper that reads a byte, tests it and seeks back by one if it does not
 * fit, so a reader stops in front of the first byte it refuses. Only the word reader compares a
 * whole block and returns to where the word would have begun. Bytes that were skipped or accepted
 * before a failure stay consumed.
 */
#include "Common/streams/TextScanner.h"

#include "Common/numbers/NumberText.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/Stream.h"

#include <cstring>

namespace {

bool IsEmptySet(const char* set)
{
    return !set || !*set;
}

bool IsIn(char ch, const char* set, int classes = 0)
{
    const int own = ch >= 'A' && ch <= 'Z'   ? CapitalLetterClass
                    : ch >= 'a' && ch <= 'z' ? SmallLetterClass
                    : ch >= '0' && ch <= '9' ? DigitClass
                                             : 0;
    // std::strchr also finds the terminator, so a zero byte matches a set with content; the check
    // for an empty set keeps it from matching "" too.
    return (classes & (AnyByteClass | own)) || (!IsEmptySet(set) && std::strchr(set, ch));
}

template <class Fits>
std::optional<char> TakeIf(TStream& stream, Fits fits)
{
    char ch;
    if (stream.Read(&ch, 1) != 1)
        return std::nullopt;
    if (fits(ch))
        return ch;
    stream.Seek(-1, soCurrent);
    return std::nullopt;
}

QByteArray ReadSign(TStream& stream, const char* skip)
{
    // Only the sign is preceded by skipping. With a space in `skip`, " -5" is read as a number,
    // but "- 5" finds no digits behind the sign.
    return ReadCharFromStream(stream, '-', skip) ? "-" : "";
}

QByteArray ReadDigits(TStream& stream)
{
    return ReadCharsWhileInSetFromStream(stream, nullptr, DigitClass);
}

} // namespace

bool SkipCharsFromStream(TStream& stream, const char* skip)
{
    bool skipped = false;
    // An empty set could match nothing; testing it first saves reading a byte and seeking back.
    while (!IsEmptySet(skip) && TakeIf(stream, [&](char ch) { return IsIn(ch, skip); }))
        skipped = true;
    return skipped;
}

char ReadCharFromStream(TStream& stream, const char* set, const char* skip)
{
    SkipCharsFromStream(stream, skip);
    // The bytes of `skip` are passed over even when `set` is empty and nothing can be returned.
    return IsEmptySet(set) ? 0 : TakeIf(stream, [&](char ch) { return IsIn(ch, set); }).value_or(0);
}

char ReadCharFromStream(TStream& stream, char ch, const char* skip)
{
    // A `ch` of 0 makes this an empty set, so nothing is taken then.
    const char set[] = {ch, 0};
    return ReadCharFromStream(stream, set, skip);
}

char ReadRequiredCharFromStream(TStream& stream, const char* set, const char* skip)
{
    if (const char ch = ReadCharFromStream(stream, set, skip))
        return ch;
    throw Exception("ReadRequiredCharFromStream");
}

QByteArray TryReadWordFromStream(TStream& stream, const QByteArray& word, const char* skip)
{
    SkipCharsFromStream(stream, skip);
    // Taken after the skipping, so a failed match gives back the bytes compared but not those
    // skipped.
    const int64_t start = stream.GetPosition();
    QByteArray next(word.size(), 0);
    if (stream.Read(next.data(), next.size()) == word.size() && next == word)
        return word;
    stream.SetPosition(start);
    return {};
}

QByteArray ReadRequiredWordFromStream(TStream& stream, const QByteArray& word, const char* skip)
{
    // An empty `word` raises too, because its match looks the same as no match.
    if (TryReadWordFromStream(stream, word, skip).isEmpty())
        throw Exception("ReadRequiredWordFromStream");
    return word;
}

QByteArray ReadCharsFromStream(TStream& stream, const char* accepted, int acceptedClasses, const char* stop,
                               int stopClasses, const char* skip)
{
    SkipCharsFromStream(stream, skip);
    // A stop wins over an accepted byte when both contain it.
    const auto fits = [&](char ch) { return IsIn(ch, accepted, acceptedClasses) && !IsIn(ch, stop, stopClasses); };
    QByteArray run;
    // The loop tests whether a byte was taken, not its value, so an accepted zero byte does not
    // end the run.
    while (const auto ch = TakeIf(stream, fits))
        run += *ch;
    return run;
}

QByteArray ReadCharsWhileInSetFromStream(TStream& stream, const char* accepted, int acceptedClasses, const char* skip)
{
    return ReadCharsFromStream(stream, accepted, acceptedClasses, nullptr, 0, skip);
}

QByteArray ReadCharsUntilInSetFromStream(TStream& stream, const char* stop, int stopClasses, const char* skip)
{
    return ReadCharsFromStream(stream, nullptr, AnyByteClass, stop, stopClasses, skip);
}

int ReadIntegerFromStream(TStream& stream, const char* skip)
{
    const QByteArray sign = ReadSign(stream, skip);
    const QByteArray digits = ReadDigits(stream);
    if (digits.isEmpty())
        throw Exception("ReadIntegerFromStream");
    // std::strtoll stops at the limits of long long, and the clamp then narrows to int:
    // "99999999999" gives INT_MAX. All digits are consumed in either case.
    return int(std::clamp<long long>(std::strtoll((sign + digits).constData(), nullptr, 10), INT_MIN, INT_MAX));
}

double ReadFloatFromStream(TStream& stream, const char* separators, const char* skip)
{
    const QByteArray sign = ReadSign(stream, skip);
    const QByteArray whole = ReadDigits(stream);
    // The separator is consumed even when no digit follows. An exponent is not read: "1e5" gives 1
    // and leaves "e5" in the stream.
    const QByteArray fraction = ReadCharFromStream(stream, separators) ? ReadDigits(stream) : QByteArray();
    if (whole.isEmpty() && fraction.isEmpty())
        throw Exception("ReadFloatFromStream");
    // The added zeros put a digit on both sides of the point: "-.5" becomes "-0.50" and "7"
    // becomes "07.0". Whichever separator was read, a point takes its place.
    return str_ToDouble(sign + '0' + whole + '.' + fraction + '0');
}

void WriteTextToStream(TStream& stream, const QByteArray& text)
{
    // A short write raises, but the bytes that did get through stay in the stream.
    if (stream.Write(text.constData(), text.size()) < text.size())
        throw Exception("WriteTextToStream");
}

void WriteFloatToStream(TStream& stream, double value, int precision)
{
    WriteTextToStream(stream, FloatToStrFixed(value, precision).toLatin1());
}
