/*
 * Turns the single bytes of RTF text into Unicode by way of the charset of their font. A charset
 * leads to a code page, and the page chooses between bullets for symbol fonts, UTF-8, Qt's decoder
 * and the ANSI routine.
 */
#include "platform/richtext/RtfCodePages.h"

#include "platform/runtime/Encoding.h"

#include <QStringDecoder>

int CodePageOfCharset(int charset)
{
    static const std::map<int, int> pages = {{2, SymbolCodePage}, {128, 932},  {129, 949},  {134, 936},  {136, 950},
                                             {161, 1253},         {162, 1254}, {163, 1258}, {177, 1255}, {178, 1256},
                                             {186, 1257},         {204, 1251}, {222, 874},  {238, 1250}};
    const auto found = pages.find(charset);
    return found == pages.end() ? 0 : found->second;
}

QChar ReplaceSymbol(char16_t code)
{
    // Codes outside this private range pass unchanged.
    return code >= 0xF000 && code <= 0xF0FF ? u'•' : code;
}

QString DecodeCodePage(const QByteArray& bytes, int codePage)
{
    if (codePage == SymbolCodePage) {
        QString text;
        // Byte 0xB7 becomes 0xF0B7 and so a bullet, while bytes below 0x80 stay ASCII characters.
        for (const uchar byte : bytes)
            text += ReplaceSymbol(byte < 0x80 ? byte : 0xF000 + byte);
        return text;
    }
    if (codePage == 65001)
        return QString::fromUtf8(bytes);
    if (codePage != 1251) {
        // Qt may lack a converter for the page; then the bytes fall through to the ANSI routine.
        QStringDecoder decoder(("cp" + QByteArray::number(codePage)).constData());
        if (decoder.isValid())
            return decoder.decode(bytes);
    }
    return FromAnsi(bytes);
}
