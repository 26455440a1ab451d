/*
 * Checks the text helpers one family at a time: shared byte strings, Ukrainian collation and case
 * mapping, pointer scanning, padding, number words, person names, stored passwords, delimited
 * fields and SQL LIKE patterns. The tests build their own values and pass nothing to each other.
 * Many walk a table of inputs with expected results, so a new case is usually one more row. The
 * byte string and position tests instead carry one value from step to step, so the order of their
 * lines matters.
 */
#include "Common/text/ByteString.h"
#include "Common/text/Cyrillic.h"
#include "Common/text/NumberWords.h"
#include "Common/text/ParseUtils.h"
#include "Common/text/PersonName.h"
#include "Common/text/SplitString.h"
#include "Common/text/SqlLike.h"
#include "Common/text/StoredPassword.h"
#include "Common/text/StringRoutines.h"
#include "support/main/Testing.h"

TEST(ByteString, SharesUntilItsLengthChanges)
{
    // The length is given because the zero byte in the middle would otherwise end the literal
    // after "a".
    TByteString a("a\0c", 3);
    TByteString b;
    // Appending to an empty string takes over the other's buffer, and setting a length that is
    // already in force does not detach, so both data pointers stay equal.
    b += a;
    a.SetLength(3);
    EXPECT_EQ(a.data(), b.data());
    // Growing moves `a` to a buffer of its own with the new byte zeroed, hence 61006300, and
    // leaves `b` as the sole owner of the old one.
    a.SetLength(4);
    EXPECT_TRUE(b.IsUnique());
    EXPECT_EQ(a.ToByteArray().toHex(), "61006300");
    EXPECT_FALSE(a == b);

    // Each pass appends the string to itself, so the source is the very buffer being extended. Ten
    // doublings turn 3 bytes into 3 * 1024.
    for (int i = 0; i < 10; ++i)
        b += b;
    EXPECT_EQ(b.ToByteArray(), QByteArray("a\0c", 3).repeated(1024));
    b.SetLength(1);
    // Index 1 is one past the single byte. Non-const access may read the terminating zero there,
    // while the const overload, chosen through std::as_const, raises at the same index.
    EXPECT_EQ(b.At(1), 0);
    EXPECT_EQ(MessageRaisedBy([&] { std::as_const(b).At(1); }), "TByteString: index out of range");
    EXPECT_EQ(MessageRaisedBy([&] { b.SetLength(-1); }), "TByteString: length must be non-negative");
    b.SetLength(0);
    EXPECT_TRUE(b.IsEmpty() && !b.data() && b == EmptyByteStr);

    const TByteString left = TByteString::FromStr("ab");
    const TByteString joined = left + TByteString("c");
    EXPECT_EQ(std::pair(left.ToByteArray(), joined.ToByteArray()), std::pair(QByteArray("ab"), QByteArray("abc")));
    TByteString shared = joined;
    // The literal is measured up to its zero byte, so only "d" is added. `joined` must keep "abc"
    // although it shared its buffer until this append.
    shared += "d\0e";
    EXPECT_EQ(std::pair(joined.ToByteArray(), shared.ToByteArray()), std::pair(QByteArray("abc"), QByteArray("abcd")));
    shared.Assign("xy");
    EXPECT_EQ(shared.ToByteArray(), "xy");
    shared.Assign({});
    EXPECT_TRUE(shared.IsEmpty());
}

TEST(Cyrillic, OrdersByTheUkrainianAlphabet)
{
    // Neighbours are compared one character at a time, and a strict rise at each step proves the
    // whole order. The mixed case shows that case is folded: by code point 'Б' (U+0411) would
    // precede 'а' (U+0430).
    const QString order = "9aZаБвГґДеЁєЖзИіЇйКлМнОпРсТуФхЦчШщЪыЬэЮя";
    for (int i = 1; i < order.size(); ++i)
        EXPECT_LT(StrLICompCyr(order.mid(i - 1), order.mid(i), 1), 0) << order.mid(i - 1, 2);
    EXPECT_EQ(StrLICompCyr(u"ґанок", u"ҐАНОК", 99), 0);
    // The last argument caps the characters compared: with 3 the longer string is greater, with 2
    // both are "ab" and equal.
    EXPECT_GT(StrLICompCyr(u"abc", u"ab", 3), 0);
    EXPECT_EQ(StrLICompCyr(u"abc", u"ab", 2), 0);

    // The search returns a pointer into this string's own buffer, so the checks compare addresses
    // and the string has to stay alive and unchanged.
    const QString city = "Київ";
    EXPECT_EQ(StrIPosCyr(city, u"ИЇ"), city.constData() + 1);
    EXPECT_EQ(StrIPosCyr(city, u""), city.constData());
    EXPECT_EQ(StrIPosCyr(city, u"вК"), nullptr);
}

TEST(Cyrillic, MapsCaseAndLookalikes)
{
    QString text = "ґєіїёяzўé_";
    UpperCaseCyr(text);
    EXPECT_EQ(text, "ҐЄІЇЁЯZўé_");
    // "D" and "b" have no lookalike and stay Latin. The backtick and U+0092 become a plain
    // apostrophe, and U+0093 a double quote.
    text = "ABCEHIKMOPTX aceiopxy Db`\u0092\u0093";
    ReplaceLatinLookalikes(text);
    EXPECT_EQ(text, "АВСЕНІКМОРТХ асеіорху Db''\"");

    // The explicit length keeps the zero inside the string. Conversion stops there, so the last
    // "a" stays small.
    QString zeroEnded = QString::fromUtf16(u"aґ\0a", 4);
    EXPECT_EQ(StrUpperCyr(zeroEnded.data()), zeroEnded.data());
    EXPECT_EQ(zeroEnded, QString::fromUtf16(u"AҐ\0a", 4));
    EXPECT_EQ(StrUpperCyr(nullptr), nullptr);
    QString lookalikes = "OPOP";
    // The end pointer is exclusive: only characters 1 and 2 change. A null end, as in the second
    // call, runs to the terminator.
    EXPECT_EQ(ReplaceLatinLookalikesRange(lookalikes.data() + 1, lookalikes.data() + 3), lookalikes.data() + 1);
    EXPECT_EQ(lookalikes, "OРОP");
    ReplaceLatinLookalikesRange(lookalikes.data(), nullptr);
    EXPECT_EQ(lookalikes, "ОРОР");
    EXPECT_TRUE(IsCyrLetter(u'Ґ') && !IsCyrLetter(u'ў') && !IsCyrLetter(u'a') && !IsCyrOrLatLetter(u'_'));
    EXPECT_EQ(GetCyrillicCharType('\xA5'), TCharType::UpperLetter);
    EXPECT_EQ(GetCyrillicCharType('\xB9'), TCharType::Punctuation);
}

TEST(ParseUtils, MoveThePositionOverAndToCharacters)
{
    const QString text = " \t\r\nab c,d";
    const QChar* start = text.constData();
    const QChar* p = start;
    const auto at = [&] { return p - start; };
    // The offsets follow the text: four blanks, "ab" at 4, a space at 6, "c" at 7, a comma at 8.
    SkipWhiteSpaces(p);
    EXPECT_EQ(at(), 4);
    SkipToSpace(p);
    EXPECT_EQ(at(), 6);
    SkipToCharInSet(p, ";,");
    EXPECT_EQ(at(), 8);
    // Going back stops just after the character found: the space is at 6, so the position is 7.
    // With no match it ends at the start.
    BackToCharInSet(p, start, " ");
    EXPECT_EQ(at(), 7);
    BackToCharInSet(p, start, ";");
    EXPECT_EQ(at(), 0);
    SkipToCharInSet(p, ";");
    EXPECT_EQ(at(), text.size());
    SkipToSpace(p);
    EXPECT_EQ(at(), text.size());

    // A zero character also stops the backward search: it is at 1, so the position is 2 even
    // though the start was not reached.
    const QString withZero = QString::fromUtf16(u"a\0bc", 4);
    p = start = withZero.constData() + 4;
    BackToCharInSet(p, withZero.constData(), "x");
    EXPECT_EQ(p, withZero.constData() + 2);
    EXPECT_EQ(str_if(true, "a", "b") + str_if(false, "a", "b"), "ab");
}

TEST(StringRoutines, ReplaceAndPad)
{
    // The rows fix how far replaced text is searched again. Removing "ab" from "aabb" joins a new
    // "ab", which goes too, yet "a" to "aa" must not grow without end, and "aab" may end as "aba".
    // An empty search string changes nothing.
    const std::array<QString, 4> replacements[] = {{"aaaa", "aa", "a", "a"},
                                                   {"aa", "a", "aa", "aaaa"},
                                                   {"aabb", "ab", "", ""},
                                                   {"aab", "ab", "ba", "aba"},
                                                   {"abc", "", "x", "abc"}};
    for (const auto& [text, search, replacement, expected] : replacements)
        EXPECT_EQ(ReplaceAll(text, search, replacement), expected) << text;

    // The last argument places the text: 0 centres it with the odd character on the right, -1 pads
    // on the left, and 2 is no valid choice and gives an empty string. PadString also cuts longer
    // text to the width; PadStringIfShorter does not.
    EXPECT_EQ(PadString("abc", 6, '*', 0), "*abc**");
    EXPECT_EQ(PadString("abc", 6, '*', -1), "***abc");
    EXPECT_EQ(PadString("abc", 6, '*', 2), "");
    EXPECT_EQ(PadString("abcdef", 3, '*', 1), "abc");
    EXPECT_EQ(PadStringIfShorter("abcdef", 3, '*', 1), "abcdef");

    // "\r\n" becomes one mark and a lone "\r" vanishes, so the way back yields "\n" and not the
    // original text.
    QString lines = "a\r\nb\rc";
    TextToSingleLine(lines);
    EXPECT_EQ(lines, "a¶bc");
    SingleLineToText(lines);
    EXPECT_EQ(lines, "a\nbc");
}

TEST(NumberWords, FollowGenderAndCount)
{
    // The second value selects the gender of the final unit: один, одна, одне; 3 is out of range
    // and gives nothing. Thousands keep their own feminine form, and groups of zeros add no word.
    // The lowest qint64 has no positive counterpart to spell out, so digits are expected.
    const std::tuple<qint64, int, QString> cases[] = {
        {0, 0, ""},
        {21, 0, "двадцять один"},
        {2001, 1, "дві тисячі одна"},
        {101, 2, "сто одне"},
        {-5, 0, "мінус п'ять"},
        {5, 3, ""},
        {2'000'000, 0, "два мільйона"},
        {112'012, 1, "сто дванадцять тисяч дванадцять"},
        {1'003'000'000'990, 0, "один трильйон три мільярди дев'ятсот дев'яносто"},
        {std::numeric_limits<qint64>::min(), 0, "-9223372036854775808"}};
    for (const auto& [number, gender, expected] : cases)
        EXPECT_EQ(NumberToWords(number, gender), expected);
    EXPECT_EQ(MoneyToWords(22), "двадцять дві гривень");

    // The last digit decides, except for the teens: 1001 takes the form for one, but 111 and 14
    // the form for many. The sign is ignored.
    const std::pair<int, QString> days[] = {{0, "днів"},   {1001, "день"}, {104, "дні"},
                                            {111, "днів"}, {14, "днів"},   {-2, "дні"}};
    for (const auto& [count, expected] : days)
        EXPECT_EQ(ChoosePluralForm(count, "день", "дні", "днів"), expected) << count;
}

TEST(PersonName, IsSpacedAndSplit)
{
    // An apostrophe is treated as a quotation mark only where it stands apart from a word, so
    // "п'ять" survives while "' б '" closes up.
    const std::pair<QString, QString> spacings[] = {
        {" Іванов  ,\tПетро ", "Іванов, Петро"}, {"Іванов І. П.", "Іванов І.П."},
        {"ТОВ\" Зоря \".", "ТОВ \"Зоря\"."},     {"ТОВ\"Фірма \" Зоря \"", "ТОВ \"Фірма\"Зоря\""},
        {"а ' б ' в п'ять", "а 'б' в п'ять"},    {"а( б )в - г", "а (б) в-г"}};
    for (const auto& [text, expected] : spacings)
        EXPECT_EQ(NormalizeTextSpacing(text), expected);
    EXPECT_EQ(NormalizeTextSpacing("а ?б", true), "а ?б");

    const QStringList parts = {"І.П.",     "Коваль І.П.", "Коваль Іван Петрович", "Коваль", "Іван",
                               "Петрович", "мол",         "Петрович мол",         ""};
    // Operations start at -2, hence the shift by two into `parts`. Operation 6 selects nothing and
    // gives an empty string.
    for (int operation = -2; operation <= 6; ++operation)
        EXPECT_EQ(GetPersonNamePart("Коваль  Іван Петрович мол", operation), parts[operation + 2]);
    EXPECT_EQ(GetPersonNamePart("Коваль І.П.", NamePatronymic), "П.");
    EXPECT_EQ(GetPersonNamePart("Коваль", NameSurnameAndInitials), "Коваль ..");
}

TEST(StoredPassword, KeepsItsStoredFormAndComesBack)
{
    // Settings files and packs in use hold this form.
    EXPECT_EQ(EncryptStoredPassword("secret", "key"), "~18K8VbjLG");
    // The keys are both shorter and longer than the passwords. Passing true refuses unmarked text,
    // so the round trip also shows that encryption adds its mark.
    for (const QByteArray key : {"", "k", "a longer key than the password"}) {
        for (const QByteArray password : {"", "a", "пароль ~1"})
            EXPECT_EQ(DecryptStoredPassword(EncryptStoredPassword(password, key), key, true), password);
    }
    // Unmarked text is returned as it is unless the third argument is true; an unknown mark such
    // as "~2" raises even without it.
    EXPECT_EQ(DecryptStoredPassword("plain", "key"), "plain");
    EXPECT_EQ(MessageRaisedBy([] { DecryptStoredPassword("plain", "key", true); }), "Unknown crypt method");
    EXPECT_EQ(MessageRaisedBy([] { DecryptStoredPassword("~2AAAA", "key"); }), "Unknown crypt method");
}

TEST(DelimitedFields, RespectQuotesAndOptions)
{
    // The two flags are merging of adjacent separators and backslash escapes. Merging still leaves
    // one empty field before leading separators. An escape works only inside quotes, so "c\\;d" is
    // split; a quote left open runs to the end of the text.
    const std::tuple<QString, bool, bool, QStringList> cases[] = {
        {"", false, false, {}},
        {"a;;b;", false, false, {"a", "", "b", ""}},
        {";;a;;b", true, false, {"", "a", "b"}},
        {"a;'b'';c';d", false, false, {"a", "'b'';c'", "d"}},
        {"'a\\';b';c\\;d", false, true, {"'a\\';b'", "c\\", "d"}},
        {"'a\\';b';c", false, false, {"'a\\'", "b';c"}},
    };
    for (const auto& [text, merge, escapes, fields] : cases) {
        EXPECT_EQ(str_CountParts(text, ';', "\"'", merge, escapes), fields.size()) << text;
        // The loop goes one past both ends, where QStringList::value gives an empty string and
        // str_GetPart must too.
        for (int index = -1; index <= fields.size(); ++index)
            EXPECT_EQ(str_GetPart(text, index, ';', "\"'", merge, escapes), fields.value(index)) << text;
    }

    // Opening and closing marks are paired by position, so "<" ends at ">". Semicolons inside
    // quotes or brackets do not split, which leaves two fields.
    const CSplitString addresses("\"A;B\" <a;b@c>;d@e", ';', "<'\"", ">'\"", false, false);
    EXPECT_EQ(addresses.Get(1), "d@e");
    EXPECT_EQ(addresses.Get(2, true), "");
    EXPECT_EQ(MessageRaisedBy([&] { addresses.Get(2); }), "CSplitString::Get: index is out of bounds");
}

TEST(DelimitedFields, AreReplacedAndDeleted)
{
    // A deleted field takes one separator with it. Index 3 is past the end and leaves the text
    // whole.
    const QStringList without = {"b,c", "a,c", "a,b", "a,b,c"};
    for (int index = 0; index < without.size(); ++index)
        EXPECT_EQ(str_DeletePart("a,b,c", index, ','), without[index]);
    EXPECT_EQ(str_DeletePart("a", 0, ','), "");
    EXPECT_EQ(str_ReplacePart("a,b,c", 1, "xy", ','), "a,xy,c");
    EXPECT_EQ(str_ReplacePart("a,b,c", 3, "xy", ','), "a,b,c");
}

TEST(SqlLike, MatchesAndEscapes)
{
    // '@' escapes the next character, and one at the end is ignored. "%ab_" must retry: the first
    // "ab" leaves text over, the second fits. The last row finishes quickly only if the matcher
    // does not try all ways to share 2000 letters among 100 "%".
    const std::tuple<QString, QString, bool> cases[] = {{"abc", "a_c", true},
                                                        {"abc", "abc%", true},
                                                        {"", "%%", true},
                                                        {"ab", "a_c", false},
                                                        {"ABC", "abc", false},
                                                        {"50%", "50@%", true},
                                                        {"500", "50@%", false},
                                                        {"a", "a@", true},
                                                        {"abcabd", "%ab_", true},
                                                        {"abcab", "%b%c", false},
                                                        {QString(2000, 'a'), QString("%a").repeated(100) + "b", false}};
    for (const auto& [text, pattern, matches] : cases)
        EXPECT_EQ(StringMatchesSQLLikePattern(text, pattern, '@'), matches) << pattern;
    // With true, "*" and "?" turn into "%" and "_", while those already in the text are escaped
    // and stay literal.
    EXPECT_EQ(EscapeSqlLikePattern("50%_a@b*?", true), "50@%@_a@@b%_");
    EXPECT_EQ(EscapeSqlLikePattern("*?"), "*?");
}
