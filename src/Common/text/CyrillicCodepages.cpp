#include "Common/text/Codepages.h"

#include "platform/runtime/Encoding.h"

// DOS 866 and KOI8-U are converted by way of Windows-1251. The tables differ from the standard code pages in the
// signs, and stored files depend on them.

namespace {

using TSigns = std::array<std::uint8_t, 64>; ///< for the bytes 0x80-0xBF
using TTable = std::array<std::uint8_t, 256>;

// clang-format off
constexpr TSigns WinToDosSigns = {
    0xB0, 0xB1, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6, 0xB7, 0xB8, 0xB9, 0xBA, 0xBB, 0xBC, 0xBD, 0xBE, 0xBF,
    0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xCA, 0xCB, 0xCC, 0xCD, 0xCE, 0xCF,
    0xD0, 0xF6, 0xF7, 0xD1, 0xFD, 0xD2, 0xD3, 0xFE, 0xF0, 0xFF, 0xF2, 0xD4, 0xD5, 0xD6, 0xD7, 0xF4,
    0xF8, 0xFB, 0xF9, 0xFA, 0xD8, 0xD9, 0xDA, 0xDB, 0xF1, 0xFC, 0xF3, 0xDC, 0xDD, 0xDE, 0xDF, 0xF5,
};
constexpr TSigns WinToKoiSigns = {
    0x80, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8A, 0x8B, 0x8C, 0x8D, 0x8E, 0x8F,
    0x3F, 0x91, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x3F, 0x9B, 0x3F, 0x9D, 0x3F, 0x9F,
    0x9A, 0xA1, 0xA2, 0x3F, 0x3F, 0xBD, 0x3F, 0x3F, 0xB3, 0xBF, 0xB4, 0xAB, 0xAC, 0x3F, 0xAE, 0xB7,
    0x9C, 0xB1, 0xB6, 0xA6, 0xAD, 0xB5, 0x3F, 0x3F, 0xA3, 0xB9, 0xA4, 0xBB, 0xBC, 0x3F, 0xBE, 0xA7,
};
constexpr TSigns KoiToWinSigns = {
    0x80, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8A, 0x8B, 0x8C, 0x8D, 0x8E, 0x8F,
    0x3F, 0x91, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0xA0, 0x9B, 0xB0, 0x9D, 0xB7, 0x9F,
    0x3F, 0xA1, 0xA2, 0xB8, 0xBA, 0x3F, 0xB3, 0xBF, 0xB3, 0x3F, 0x3F, 0xAB, 0xAC, 0xB4, 0xAE, 0x3F,
    0x3F, 0xB1, 0x3F, 0xA8, 0xAA, 0xB5, 0xB2, 0xAF, 0x3F, 0xB9, 0x3F, 0xBB, 0xBC, 0xA5, 0xBE, 0xA9,
};
// clang-format on

/// The letters at 0xC0-0xDF of KOI8-U; their capitals follow in the same order.
constexpr std::u16string_view KoiLetters = u"юабцдефгхийклмнопярстужвьызшэщчъ";

constexpr std::uint8_t WinUpperA = 0xC0, WinLowerA = 0xE0, WinUpperI = 0xB2, WinLowerI = 0xB3;

constexpr TTable TableWithSigns(const TSigns& signs)
{
    TTable table{};
    for (int byte = 0; byte < 0xC0; ++byte)
        table[byte] = byte < 0x80 ? byte : signs[byte - 0x80];
    return table;
}

constexpr TTable WinToDos = [] {
    TTable table = TableWithSigns(WinToDosSigns);
    for (int letter = 0; letter < 64; ++letter)
        table[WinUpperA + letter] = letter < 48 ? 0x80 + letter : 0xE0 + letter - 48;
    return table;
}();

constexpr TTable DosToWin = [] {
    TTable table{};
    for (int byte = 0; byte < 256; ++byte)
        table[WinToDos[byte]] = byte;
    table[0xF6] = WinUpperI;
    table[0xF7] = WinLowerI;
    return table;
}();

constexpr TTable KoiToWin = [] {
    TTable table = TableWithSigns(KoiToWinSigns);
    for (int place = 0; place < 32; ++place) {
        table[0xC0 + place] = WinLowerA + (KoiLetters[place] - u'а');
        table[0xE0 + place] = WinUpperA + (KoiLetters[place] - u'а');
    }
    return table;
}();

constexpr TTable WinToKoi = [] {
    TTable table = TableWithSigns(WinToKoiSigns);
    for (int byte = 0xC0; byte < 256; ++byte)
        table[KoiToWin[byte]] = byte;
    return table;
}();

enum class Extent { Whole, UpToZero };

QByteArray Recode(QByteArray bytes, const TTable& table, Extent extent)
{
    for (char& byte : bytes) {
        if (byte == 0 && extent == Extent::UpToZero)
            break;
        byte = char(table[std::uint8_t(byte)]);
    }
    return bytes;
}

bool IsWinLetter(std::uint8_t byte)
{
    constexpr std::string_view Signs =
        "\x82\x84\x91\x92\x93\x94\x96\x97\xA0\xA5\xA8\xA9\xAA\xAB\xAD\xAF\xB2\xB3\xB4\xB8\xB9\xBA\xBB\xBF";
    return byte >= WinUpperA || Signs.find(char(byte)) != Signs.npos;
}

bool IsDosLetter(std::uint8_t byte)
{
    return (byte >= 0x80 && byte <= 0xAF) || (byte >= 0xE0 && byte <= 0xF5) || byte == 0xFC;
}

} // namespace

TByteString str_ToDos866(QStringView text, bool latinI)
{
    TTable table = WinToDos;
    if (latinI) {
        table[WinUpperI] = 'I';
        table[WinLowerI] = 'i';
    }
    return Recode(ToAnsi(text), table, Extent::UpToZero);
}

QString str_FromDos866(QByteArrayView bytes, bool latinI)
{
    TTable table = DosToWin;
    if (latinI) {
        table['I'] = WinUpperI;
        table['i'] = WinLowerI;
    }
    return FromAnsi(Recode(bytes.toByteArray(), table, Extent::UpToZero));
}

TByteString str_ToKoi8u(QStringView text)
{
    return Recode(ToAnsi(text), WinToKoi, Extent::Whole);
}

QString str_FromKoi8u(QByteArrayView bytes)
{
    return FromAnsi(Recode(bytes.toByteArray(), KoiToWin, Extent::Whole));
}

void str_CountWinDosSpecificLetter(int& dosCount, int& winCount, const char* data, int length)
{
    dosCount = winCount = 0;
    for (int i = 0; i < length; ++i) {
        const bool dos = IsDosLetter(data[i]);
        if (dos != IsWinLetter(data[i]))
            ++(dos ? dosCount : winCount);
    }
}

TTextCodepage CodepageByLetterCounts(qint64 dosCount, qint64 winCount)
{
    if (2 * winCount < dosCount)
        return tcpDos866;
    return 2 * dosCount < winCount ? tcpWin1251 : tcpUnknown;
}
