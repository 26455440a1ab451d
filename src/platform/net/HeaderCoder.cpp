#include "platform/net/HeaderCoder.h"

#include "platform/runtime/Exception.h"
#include "platform/runtime/Text.h"

namespace {

/// Keeps an encoded word within the 76 characters of a line, also behind the header's name.
constexpr qsizetype BytesPerWord = 36;

std::vector<const TIdHeaderCoder*> g_Coders;

QByteArray BytesOf(const QString& text, const QString& charSet)
{
    if (SameText(charSet, u"UTF-8"))
        return text.toUtf8();
    for (const TIdHeaderCoder* coder : g_Coders)
        if (coder->CanHandle(charSet))
            return coder->Encode(charSet, text);
    throw Exception(TranslateMessage("Unsupported codepage"));
}

} // namespace

void RegisterHeaderCoder(const TIdHeaderCoder* coder)
{
    g_Coders.push_back(coder);
}

void UnregisterHeaderCoder(const TIdHeaderCoder* coder)
{
    std::erase(g_Coders, coder);
}

QByteArray EncodeHeaderWords(const QString& text, const QString& charSet)
{
    // Character by character, since a word must not end inside one.
    QByteArrayList words(1);
    for (const char32_t character : text.toUcs4()) {
        const QByteArray bytes = BytesOf(QString::fromUcs4(&character, 1), charSet);
        if (words.back().size() + bytes.size() > BytesPerWord)
            words.emplaceBack();
        words.back() += bytes;
    }
    for (QByteArray& word : words)
        word = "=?" + charSet.toLatin1() + "?B?" + word.toBase64() + "?=";
    return words.join("\r\n ");
}
