/*
 * Turns a parameter's description text into its map of attributes and looks attributes up in that
 * map. The reader goes through the text once: the name first, then pairs of key and value, with
 * each step starting at the FPosition that the one before left. ForLanguage then merges the
 * localized keys into the plain ones. Malformed text raises an Exception, and the caller's map is
 * not changed until both stages are through.
 */
#include "params/ParamDescription.h"

#include "Common/localization/Localization.h"
#include "Common/text/ParseUtils.h"
#include "params/TextScanning.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/Text.h"

#include <QRegularExpression>

namespace {

class CDescriptionReader {
public:
    explicit CDescriptionReader(const QString& text) : FText(text) {}

    // "qty t: i lw: 50" gives "qty" under the empty key, "i" under "t" and "50" under "lw". The
    // position is not reset, so a reader serves for one call.
    ParamDescription Read()
    {
        ReadName();
        ParamDescription description{{QString(), FName}};
        while (SkipToText()) {
            const QString key = ReadKey();
            // An empty key counts as a repeat too, because the name already stands under it.
            if (description.contains(key))
                Fail("Повторное использование модификатора в описании параметра ");
            description[key] = ReadValue();
        }
        return description;
    }

private:
    [[noreturn]] void Fail(const char* message) const { throw Exception(Localize(message) + FName); }

    QChar Current() const { return CharAt(FText, FPosition); }

    bool SkipToText()
    {
        FPosition = SkipBlanks(FText, FPosition);
        return FPosition < FText.size();
    }

    QString TextFrom(qsizetype start) const { return FText.mid(start, FPosition - start); }

    // An empty text gives an empty name without an error, while "t: i" raises one, as its first
    // word contains a colon.
    void ReadName()
    {
        SkipToText();
        const qsizetype start = FPosition;
        while (FPosition < FText.size() && !IsSpaceChar(Current()))
            ++FPosition;
        FName = Trim(TextFrom(start));
        const auto isForbidden = [](QChar ch) { return QStringView(u":/\\.-+=\"'}{()").contains(ch); };
        if (std::any_of(FName.cbegin(), FName.cend(), isForbidden))
            throw Exception(Localize("Запрещенный символ в имени параметра:'") + FName + "'");
    }

    QString ReadKey()
    {
        // All up to the next colon is the key, so in "lhint: two words la: r" the value is "two"
        // and the next key is "words la". Longer values need quotes or parentheses.
        const qsizetype colon = FText.indexOf(u':', FPosition);
        if (colon < 0)
            Fail("Отсутствует двоеточие в описании параметра ");
        const QString key = Trim(FText.mid(FPosition, colon - FPosition)).toLower();
        FPosition = colon + 1;
        return key;
    }

    QString ReadValue()
    {
        SkipToText();
        const QChar first = Current();
        if (!IsQuoteChar(first) && first != u'(')
            return ReadWords();
        ++FPosition;
        SkipToText();
        return first == u'(' ? ReadBracketed() : ReadQuoted(first);
    }

    QString ReadQuoted(QChar quote)
    {
        QString value;
        if (!ReadToClosingQuote(FText, FPosition, quote, value))
            Fail("Не завершенная кавычками текстовая константа в описании параметра ");
        return value;
    }

    QString ReadBracketed()
    {
        const qsizetype start = FPosition;
        for (int depth = 1; FPosition < FText.size();) {
            const QChar ch = FText[FPosition++];
            // Nested pairs are counted, so "(a (b) c)" gives "a (b) c"; quotes do not shield a
            // parenthesis here.
            depth += (ch == u'(') - (ch == u')');
            if (depth == 0)
                return TextFrom(start).chopped(1);
        }
        Fail("Не закрытая скобка в описании параметра ");
    }

    /// A word, with each following word that begins with a parenthesis.
    QString ReadWords()
    {
        const qsizetype start = FPosition;
        for (;;) {
            while (FPosition < FText.size() && !IsWhiteSpaceChar(Current()))
                ++FPosition;
            // FPosition moves over the blanks only when a parenthesis follows, so "sum (a) lw: 5"
            // gives "sum (a)" without a blank at its end.
            const qsizetype next = SkipBlanks(FText, FPosition);
            if (CharAt(FText, next) != u'(' && CharAt(FText, next) != u')')
                return TextFrom(start);
            FPosition = next;
        }
    }

    const QString& FText;
    qsizetype FPosition = 0;
    QString FName;
};

struct CLocalizedKey {
    QString Base;
    int64_t LanguageId = 0;
};

// "lhint#419" gives "lhint" and 0x419 = 1049. A key with no mark, with nothing after it or with a
// zero gets the id 0, which ForLanguage leaves alone.
CLocalizedKey SplitLocalizedKey(const QString& key)
{
    const qsizetype mark = key.indexOf(u'#');
    if (mark < 0)
        return {key};
    static const QRegularExpression hexadecimal(R"(\A(?:\s*([+-]?)(?:0x)?([0-9a-f]+))?\z)");
    const QRegularExpressionMatch number = hexadecimal.match(key.mid(SkipBlanks(key, mark + 1)));
    if (!number.hasMatch())
        throw Exception(Localize("Ошибка записи locale id в имени параметра:'") + key + "'");
    bool fits = true;
    const int64_t id = number.hasCaptured(2) ? (number.captured(1) + number.captured(2)).toLongLong(&fits, 16) : 0;
    // An id too large for 64 bits becomes one that no int languageId can equal, so the key is
    // dropped and not refused.
    return {key.left(mark), fits ? id : std::numeric_limits<int64_t>::max()};
}

ParamDescription ForLanguage(const ParamDescription& written, int languageId)
{
    // The loop walks the original, so erasing from the copy cannot disturb it.
    ParamDescription description = written;
    for (const auto& [key, value] : written) {
        const CLocalizedKey localized = SplitLocalizedKey(key);
        if (localized.LanguageId == 0)
            continue;
        if (localized.LanguageId == languageId)
            description[localized.Base] = value;
        description.erase(key);
    }
    return description;
}

} // namespace

void ParseParamDescription(ParamDescription& description, const QString& text, int languageId)
{
    description = ForLanguage(CDescriptionReader(text).Read(), languageId);
}

// The beginning is enough: "int" means the same as "i". A missing "t" or an unlisted beginning,
// such as a bare "d", means PDT_String.
ParamDataType GetParamDataType(const ParamDescription& description)
{
    static constexpr std::pair<const char*, ParamDataType> prefixes[] = {
        {"i", PDT_Integer}, {"f", PDT_Float}, {"dt", PDT_Date}, {"dp", PDT_Period}, {"b", PDT_Boolean}};
    const QString written = GetAttribute(description, "t").toLower();
    for (const auto& [prefix, type] : prefixes)
        if (written.startsWith(QLatin1String(prefix)))
            return type;
    return PDT_String;
}

QString GetAttribute(const ParamDescription& description, const QString& key, const QString& fallback)
{
    // The fallback stands for a missing key only; a key with an empty value gives the empty text.
    const auto found = description.find(key);
    return found == description.end() ? fallback : found->second;
}
