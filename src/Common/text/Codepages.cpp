#include "Common/text/Codepages.h"

#include "Common/localization/Localization.h"
#include "platform/runtime/Encoding.h"
#include "platform/runtime/Exception.h"

#include <QtEndian>

bool TextCodepage866_LatinIAsUkrainian = true;

namespace {

/// In the order of TTextCodepage.
constexpr std::array<int, 6> CodepageIds = {1251, 866, 21866, 65001, 1200, 1201};

/// A mark with nothing behind it is not taken for one.
bool HasMark(QByteArrayView bytes, TTextCodepage codepage)
{
    const QByteArrayView mark = TextCodepageMark(codepage);
    return bytes.size() > mark.size() && bytes.startsWith(mark);
}

QByteArrayView WithoutMark(QByteArrayView bytes, TTextCodepage codepage)
{
    return HasMark(bytes, codepage) ? bytes.sliced(TextCodepageMark(codepage).size()) : bytes;
}

TTextCodepage CodepageByMark(QByteArrayView bytes, TTextCodepage def)
{
    for (const TTextCodepage codepage : {tcpUtf8, tcpUtf16LE, tcpUtf16BE}) {
        if (HasMark(bytes, codepage))
            return codepage;
    }
    return def;
}

TByteString Marked(const QByteArray& bytes, TTextCodepage codepage, bool addMark)
{
    return addMark ? TextCodepageMark(codepage).toByteArray() + bytes : bytes;
}

[[noreturn]] void RaiseUnsupported()
{
    throw Exception(Localize("Unsupported codepage"));
}

/// The number, from 1, of the first character that cannot be decoded; 0 when there is none.
int FirstBadCharacter(QByteArrayView bytes)
{
    QChar ch;
    int number = 1;
    for (const char* cur = bytes.begin(); cur < bytes.end(); ++number) {
        if (!char_FromUtf8(ch, cur, bytes.end()))
            return number;
    }
    return 0;
}

} // namespace

TTextCodepage TextCodepageFromId(int id)
{
    const auto found = std::ranges::find(CodepageIds, id);
    return found == CodepageIds.end() ? tcpUnknown : TTextCodepage(found - CodepageIds.begin());
}

int TextCodepageToId(TTextCodepage codepage)
{
    return size_t(codepage) < CodepageIds.size() ? CodepageIds[codepage] : 0;
}

QByteArrayView TextCodepageMark(TTextCodepage codepage)
{
    switch (codepage) {
    case tcpUtf8:
        return QByteArrayView::fromArray(str_utf8_file_begin_mark);
    case tcpUtf16LE:
        return QByteArrayView::fromArray(str_unicode_file_begin_mark);
    case tcpUtf16BE:
        return QByteArrayView::fromArray(str_inv_unicode_file_begin_mark);
    default:
        return {};
    }
}

TTextCodepage str_DetectCodepage(QByteArrayView bytes)
{
    if (const TTextCodepage marked = CodepageByMark(bytes, tcpUnknown); marked != tcpUnknown)
        return marked;
    int dosCount = 0, winCount = 0;
    str_CountWinDosSpecificLetter(dosCount, winCount, bytes.data(), int(bytes.size()));
    return CodepageByLetterCounts(dosCount, winCount);
}

TByteString str_ToCodepage(QStringView text, TTextCodepage codepage, bool addMark)
{
    switch (codepage) {
    case tcpWin1251:
        return str_ToWin1251(text);
    case tcpDos866:
        return str_ToDos866(text, TextCodepage866_LatinIAsUkrainian);
    case tcpKoi8u:
        return str_ToKoi8u(text);
    case tcpUtf8:
        return str_ToUtf8(text, addMark);
    case tcpUtf16LE:
    case tcpUtf16BE:
        return str_ToUnicode(text, codepage == tcpUtf16LE, addMark);
    default:
        RaiseUnsupported();
    }
}

QString str_FromCodepage(QByteArrayView bytes, TTextCodepage codepage, bool useMark)
{
    if (useMark && codepage == tcpUnknown)
        codepage = CodepageByMark(bytes, tcpWin1251);
    switch (codepage) {
    case tcpWin1251:
        return str_FromWin1251(bytes);
    case tcpDos866:
        return str_FromDos866(bytes, TextCodepage866_LatinIAsUkrainian);
    case tcpKoi8u:
        return str_FromKoi8u(bytes);
    case tcpUtf8:
        return str_FromUtf8(bytes, useMark);
    case tcpUtf16LE:
    case tcpUtf16BE:
        return str_FromUnicode(bytes, codepage == tcpUtf16LE);
    default:
        RaiseUnsupported();
    }
}

TByteString str_ToWin1251(QStringView text)
{
    return ToAnsi(text);
}

TByteString str_ToWin1251(QByteArrayView bytes)
{
    return {bytes.begin(), bytes.end()};
}

QString str_FromWin1251(QByteArrayView bytes)
{
    return FromAnsi(bytes);
}

void str_AppendWin1251(TByteString& dest, QStringView text)
{
    dest += str_ToWin1251(text);
}

void str_AppendWin1251(TByteString& dest, QByteArrayView bytes)
{
    dest += str_ToWin1251(bytes);
}

TByteString str_ToUtf8(QStringView text, bool addMark)
{
    return Marked(text.toUtf8(), tcpUtf8, addMark);
}

TByteString str_ToUtf8(QByteArrayView win1251, bool addMark)
{
    return str_ToUtf8(FromAnsi(win1251), addMark);
}

void str_AppendUtf8(TByteString& dest, QStringView text)
{
    dest += str_ToUtf8(text);
}

void str_AppendUtf8(TByteString& dest, QByteArrayView win1251)
{
    dest += str_ToUtf8(win1251);
}

QString str_FromUtf8(QByteArrayView bytes, bool skipMark)
{
    if (!bytes.isValidUtf8())
        throw EConvertError(Localize("Error decode text from UTF-8"));
    return str_TryFromUtf8(bytes, skipMark);
}

QString str_TryFromUtf8(QByteArrayView bytes, bool skipMark, int* errorPos)
{
    if (skipMark)
        bytes = WithoutMark(bytes, tcpUtf8);
    if (errorPos) {
        if (bytes.isValidUtf8())
            *errorPos = 0;
        else if (const int number = FirstBadCharacter(bytes))
            *errorPos = number;
    }
    // Qt drops a leading mark, which here is a character of the text.
    const QString text = QString::fromUtf8(bytes);
    return bytes.startsWith(TextCodepageMark(tcpUtf8)) ? QChar(QChar::ByteOrderMark) + text : text;
}

bool char_FromUtf8(QChar& ch, const char*& cur, const char* last)
{
    if (cur >= last)
        return false;
    const auto lead = std::uint8_t(*cur);
    const int length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : 0;
    if (length == 0 || last - cur < length)
        return false;

    char16_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        if (cur[i] == 0)
            return false;
        code = char16_t(code << 6 | (cur[i] & 0x3F));
    }
    ch = code;
    cur += length;
    return true;
}

TByteString str_ToUnicode(QStringView text, bool littleEndian, bool addMark)
{
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const quint16 unit = text[i].unicode();
        littleEndian ? qToLittleEndian(unit, bytes.data() + 2 * i) : qToBigEndian(unit, bytes.data() + 2 * i);
    }
    return Marked(bytes, littleEndian ? tcpUtf16LE : tcpUtf16BE, addMark);
}

TByteString str_ToUnicode(QByteArrayView win1251, bool littleEndian, bool addMark)
{
    return str_ToUnicode(FromAnsi(win1251), littleEndian, addMark);
}

void str_AppendUnicode(TByteString& dest, QStringView text)
{
    dest += str_ToUnicode(text, true);
}

QString str_FromUnicode(QByteArrayView bytes, bool littleEndian)
{
    bytes = WithoutMark(bytes, littleEndian ? tcpUtf16LE : tcpUtf16BE);
    QString text;
    text.reserve(bytes.size() / 2 + 1);
    for (qsizetype i = 0; i < bytes.size(); i += 2) {
        const std::uint8_t first = bytes[i];
        const std::uint8_t second = i + 1 < bytes.size() ? bytes[i + 1] : 0;
        text += QChar(littleEndian ? second << 8 | first : first << 8 | second);
    }
    return text;
}
