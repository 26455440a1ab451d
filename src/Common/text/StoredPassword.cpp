#include "Common/text/StoredPassword.h"

#include "Common/text/Encodings.h"
#include "platform/runtime/Encoding.h"
#include "platform/runtime/Exception.h"

#include <bit>

namespace {

// Stored passwords depend on these values.
constexpr std::array<int, 5> Rotations = {3, 1, 5, 2, 6};
constexpr std::uint8_t ByteAtKeyEnd = 0xA7;
constexpr char Prefix[] = "~1";

std::uint8_t KeyByte(const QByteArray& key, qsizetype position)
{
    const qsizetype place = position % (key.size() + 1);
    return place < key.size() ? key[place] : ByteAtKeyEnd;
}

int Rotation(qsizetype position)
{
    return Rotations[position % Rotations.size()];
}

} // namespace

QByteArray EncryptStoredPassword(const QByteArray& password, const QByteArray& key)
{
    QByteArray bytes = password.first(qstrnlen(password.constData(), password.size()));
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char(std::rotl(std::uint8_t(bytes[i]), Rotation(i)) ^ KeyByte(key, i));
    return Prefix + str_ToBase64(bytes);
}

QByteArray DecryptStoredPassword(const QByteArray& stored, const QByteArray& key, bool requireScrambled)
{
    if (!stored.startsWith('~') && !requireScrambled)
        return stored;
    if (!stored.startsWith(Prefix))
        throw Exception("Unknown crypt method");

    QByteArray bytes = str_FromBase64(stored.sliced(qstrlen(Prefix))).ToByteArray();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char(std::rotr(std::uint8_t(bytes[i] ^ KeyByte(key, i)), Rotation(i)));
    return bytes;
}

QString ScramblePassword(const QString& password, const QString& key)
{
    const QByteArray bytes = ToAnsi(password);
    if (FromAnsi(bytes) != password)
        throw Exception("Пароль неможливо зберегти: у ньому є символи поза латинською абеткою та кирилицею.");
    return FromAnsi(EncryptStoredPassword(bytes, ToAnsi(key)));
}

QString UnscramblePassword(const QString& stored, const QString& key)
{
    return FromAnsi(DecryptStoredPassword(ToAnsi(stored), ToAnsi(key)));
}
