/*
 * Converts between UTF-16, UTF-8 and a single-byte code page, and detects the encoding of text
 * files. ASCII maps to itself, the top 64 bytes map by an offset, and the bytes between go through
 * a table that serves both directions. Characters without a byte are replaced by a near one or
 * "?", so writing to the code page can lose text but doesn't fail; `AppendAnsiOfUtf8` fails on
 * malformed input alone.
 */
#include "platform/runtime/Encoding.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {

/// The bytes 0x80 to 0xBF; those above them are the letters from U+0410 in order.
constexpr char16_t IrregularBytes[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};
constexpr int FirstIrregularByte = 0x80, FirstLetterByte = 0xC0;
constexpr char16_t FirstLetter = 0x410, LastLetter = 0x44F;

/// What stands in for a character that the code page lacks: a Latin letter without its accent or stroke, the plain
/// apostrophe for the one of Ukrainian spelling, and "?" for all else.
char NearestByte(QChar character)
{
    // These characters have no canonical decomposition for the loop below to use, so they are
    // looked up. The two strings run in parallel and must keep the same order and length.
    if (const qsizetype index = QStringView(u"ØøĐđĦħıŁłŦŧʼ").indexOf(character); index >= 0)
        return "OoDdHhiLlTt'"[index];
    // Repeats because a letter may carry two marks: U+1EA4 gives U+00C2 first and then "A".
    while (character.script() == QChar::Script_Latin && character.decompositionTag() == QChar::Canonical)
        character = character.decomposition().front();
    return character.unicode() < FirstIrregularByte ? character.toLatin1() : '?';
}

char ToAnsiByte(char16_t code)
{
    if (code < FirstIrregularByte)
        return static_cast<char>(code);
    // The letters are tested before the table, which saves them a search: U+0430 becomes 0xE0.
    if (code >= FirstLetter && code <= LastLetter)
        return static_cast<char>(code - FirstLetter + FirstLetterByte);
    // The position in the table gives the byte: U+20AC stands at index 8 and becomes 0x88.
    const auto* found = std::find(IrregularBytes, std::end(IrregularBytes), code);
    return found == std::end(IrregularBytes) ? NearestByte(code)
                                             : static_cast<char>(FirstIrregularByte + (found - IrregularBytes));
}

QChar FromAnsiByte(uchar byte)
{
    if (byte < FirstIrregularByte)
        return QChar(byte);
    return byte < FirstLetterByte ? QChar(IrregularBytes[byte - FirstIrregularByte])
                                  : QChar(FirstLetter + byte - FirstLetterByte);
}

} // namespace

QByteArray ToAnsi(QStringView text)
{
    QByteArray bytes;
    AppendAnsi(bytes, text);
    return bytes;
}

void AppendAnsi(QByteArray& bytes, QStringView text)
{
    const qsizetype start = bytes.size();
    // One byte for each UTF-16 unit, so a character made of a surrogate pair comes out as two "?".
    bytes.resize(start + text.size());
    std::transform(text.utf16(), text.utf16() + text.size(), bytes.begin() + start, ToAnsiByte);
}

// Gives the same bytes as `AppendAnsi` for the decoded text, without building a string in between.
// On malformed input it returns false and `bytes` has its former length and content.
bool AppendAnsiOfUtf8(QByteArray& bytes, std::string_view text)
{
    const qsizetype start = bytes.size();
    // No sequence gives more bytes than it has.
    bytes.resize(start + qsizetype(text.size()));
    char* out = bytes.data() + start;
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = in + text.size();
    // Also checks the end, so a sequence cut short is refused and not read past the text.
    const auto continuation = [&](int index) { return in + index < end && (in[index] & 0xC0) == 0x80; };
    while (in < end) {
        const unsigned char lead = *in;
        if (lead < 0x80) {
            *out++ = char(lead);
            ++in;
            continue;
        }
        char32_t code = 0;
        int length = 0;
        // Leads 0xC0 and 0xC1 are left out because they could only spell ASCII in two bytes.
        if (lead >= 0xC2 && lead < 0xE0 && continuation(1)) {
            code = char32_t(lead & 0x1F) << 6 | (in[1] & 0x3F);
            length = 2;
        } else if (lead >= 0xE0 && lead < 0xF0 && continuation(1) && continuation(2)) {
            code = char32_t(lead & 0x0F) << 12 | char32_t(in[1] & 0x3F) << 6 | (in[2] & 0x3F);
            // Refuses values that fit in two bytes, and surrogates, which UTF-8 may not contain.
            length = code >= 0x800 && (code < 0xD800 || code > 0xDFFF) ? 3 : 0;
        } else if (lead >= 0xF0 && lead < 0xF5 && continuation(1) && continuation(2) && continuation(3)) {
            code = char32_t(lead & 0x07) << 18 | char32_t(in[1] & 0x3F) << 12 | char32_t(in[2] & 0x3F) << 6 |
                   (in[3] & 0x3F);
            length = code >= 0x10000 && code <= 0x10FFFF ? 4 : 0;
        }
        // Reached as well by a stray continuation byte or an impossible lead, since no branch
        // above sets a length for them.
        if (length == 0) {
            bytes.truncate(start);
            return false;
        }
        in += length;
        // U+1F600 splits into 0xD83D and 0xDE00, and both become "?". The constant 0xD7C0 is
        // 0xD800 less the 0x40 that the offset of 0x10000 contributes after the shift.
        if (code < 0x10000) {
            *out++ = ToAnsiByte(char16_t(code));
        } else {
            // As the two halves of its UTF-16 form.
            *out++ = ToAnsiByte(char16_t(0xD7C0 + (code >> 10)));
            *out++ = ToAnsiByte(char16_t(0xDC00 | (code & 0x3FF)));
        }
    }
    // Drops the surplus room, as a two-byte letter has filled one byte.
    bytes.truncate(out - bytes.data());
    return true;
}

QString FromAnsi(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    std::transform(bytes.begin(), bytes.end(), text.begin(), FromAnsiByte);
    return text;
}

QByteArray ToUtf16File(QStringView text)
{
    QStringEncoder encoder(QStringConverter::Utf16LE);
    // The encoder writes no byte order mark by default, so it is put in front here;
    // `DecodeTextFile` recognises the file by it.
    return "\xFF\xFE" + QByteArray(encoder(text));
}

QString DecodeTextFile(QByteArrayView bytes)
{
    // The decoder would hand back a mark that stands alone, and a fresh options file is nothing else.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(bytes[0] == '\xFF' ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        // Rounds down to whole two-byte units, so an odd last byte is ignored: of 7 bytes, 4 are
        // decoded after the mark.
        return decoder(bytes.sliced(2, (bytes.size() - 2) / 2 * 2));
    }
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.sliced(3));
    // Without a mark, UTF-8 is tried first because text in the code page seldom forms valid
    // sequences, while `FromAnsi` accepts any bytes and so must come last.
    return bytes.isValidUtf8() ? QString::fromUtf8(bytes) : FromAnsi(bytes);
}
