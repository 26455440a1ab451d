#include "Common/streams/TextFiles.h"
#include "Common/text/Encodings.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/FileStream.h"
#include "platform/runtime/Stream.h"
#include "support/main/Testing.h"

#include <QTemporaryDir>

namespace {

const QString Sample = "Шустрий ґедзь п'є й жує фініки, Їжак чекає на Єву";

QByteArray Hex(const TByteString& bytes)
{
    return bytes.ToByteArray().toHex();
}

} // namespace

TEST(Codepages, LettersAgreeWithPython)
{
    QString alphabet = "ЁёЄєЇї";
    for (char16_t letter = u'А'; letter <= u'я'; ++letter)
        alphabet += letter;
    const std::pair<TTextCodepage, QString> cases[] = {{tcpWin1251, "cp1251"},    {tcpDos866, "cp866"},
                                                       {tcpKoi8u, "koi8_u"},      {tcpUtf8, "utf-8"},
                                                       {tcpUtf16LE, "utf-16-le"}, {tcpUtf16BE, "utf-16-be"}};
    for (const auto& [codepage, name] : cases) {
        const QByteArray expected =
            OutputOfPython("import sys; sys.stdout.buffer.write(sys.stdin.buffer.read().decode().encode(sys.argv[1]))",
                           {name}, alphabet.toUtf8());
        EXPECT_EQ(Hex(str_ToCodepage(alphabet, codepage)), expected.toHex()) << name;
        EXPECT_EQ(str_FromCodepage(expected, codepage), alphabet) << name;
        EXPECT_EQ(TextCodepageFromId(TextCodepageToId(codepage)), codepage);
    }
    EXPECT_EQ(TextCodepageFromId(1252), tcpUnknown);
    EXPECT_EQ(MessageRaisedBy([] { str_FromCodepage("a", tcpUnknown); }), "Unsupported codepage");
}

TEST(Codepages, DosAndKoiHaveTheirOwnSigns)
{
    EXPECT_EQ(Hex(str_ToDos866(u"Біла ї", true)), "8169aba020f5");
    EXPECT_EQ(Hex(str_ToDos866(u"Іі±§©№", false)), "f9fafbfefffc");
    EXPECT_EQ(str_FromDos866("\x81i\xAB\xA0", true), "Біла");
    EXPECT_EQ(str_FromDos866("i\xF6\xF7\xF9\xFA", false), "iІіІі");
    EXPECT_EQ(Hex(str_ToDos866(QString::fromUtf16(u"А\0А", 3), false)), "8000c0");
    EXPECT_EQ(Hex(str_ToKoi8u(u"ҐґІі§")), "bdadb6a63f");
    EXPECT_EQ(str_FromKoi8u("\xA8"), "і");
}

TEST(Codepages, EightBitInputIsTakenAsWindows1251)
{
    const QByteArray win1251 = "\xB2\xE4 z";
    const QString text = "Ід z";
    EXPECT_EQ(str_ToWin1251(QByteArrayView(win1251)).ToByteArray(), win1251);
    EXPECT_EQ(Hex(str_ToUtf8(QByteArrayView(win1251), true)), Hex(str_ToUtf8(text, true)));
    EXPECT_EQ(Hex(str_ToUnicode(QByteArrayView(win1251), false)), Hex(str_ToUnicode(text, false)));

    TByteString appended("<");
    str_AppendWin1251(appended, text);
    str_AppendWin1251(appended, QByteArrayView(win1251));
    str_AppendUtf8(appended, text);
    str_AppendUtf8(appended, QByteArrayView(win1251));
    str_AppendUtf8(appended, QStringView());
    str_AppendUnicode(appended, u"Ї");
    EXPECT_EQ(appended.ToByteArray(), "<" + win1251 + win1251 + text.toUtf8() + text.toUtf8() + "\x07\x04");
}

TEST(Codepages, AreDetectedByMarkOrLetters)
{
    for (const TTextCodepage codepage : {tcpWin1251, tcpDos866, tcpUtf8, tcpUtf16LE, tcpUtf16BE}) {
        const TByteString bytes = str_ToCodepage(Sample.repeated(200), codepage, true);
        TMemoryStream stream(bytes.ToByteArray());
        EXPECT_EQ(str_DetectCodepage(bytes), codepage);
        EXPECT_EQ(DetectCodepageOfTextStream(&stream), codepage);
        const int64_t position = stream.GetPosition();
        EXPECT_TRUE(codepage != tcpWin1251 || position == 5 * 1024) << "a clear lead ends the reading";
        EXPECT_EQ(ReadTextFromStream(stream, codepage == tcpDos866 ? codepage : tcpUnknown), Sample.repeated(200));
        EXPECT_EQ(stream.GetPosition(), position);
    }
    EXPECT_EQ(str_DetectCodepage("plain"), tcpUnknown);
    EXPECT_EQ(str_DetectCodepage("\xEF\xBB\xBF"), tcpWin1251);
    EXPECT_EQ(DetectCodepageOfTextFile("/no/such/file"), tcpUnknown);
    const QTemporaryDir folder;
    const QString file = folder.filePath("text.txt");
    SaveFile(file, str_ToCodepage(Sample, tcpUtf16BE, true).ToByteArray());
    EXPECT_EQ(ReadTextFromFile(file, tcpUnknown), Sample);
    EXPECT_EQ(ReadTextFromFile(file, tcpUtf16BE), Sample);
    EXPECT_THROW(ReadTextFromFile(folder.filePath("none.txt"), tcpUtf8), EFOpenError);

    TMemoryStream marked("\xFF\xFEz");
    EXPECT_EQ(SkipCodepageMarkInStream(marked, tcpUtf8, true), tcpUtf8);
    EXPECT_EQ(marked.GetPosition(), 0);
}

TEST(Codepages, UnicodeFormsKeepMarksAndReportDamage)
{
    EXPECT_EQ(str_FromUtf8("\xEF\xBB\xBFz", true), "z");
    EXPECT_EQ(str_FromUtf8("\xEF\xBB\xBFz", false), QChar(0xFEFF) + QString("z"));
    for (const char* bad : {"a\xD0", "\xC0\x80", "\xED\xA0\x80", "\xFFz"})
        EXPECT_THROW(str_FromUtf8(bad), EConvertError) << bad;

    int errorPos = -1;
    EXPECT_EQ(str_TryFromUtf8("яa\xFFz", false, &errorPos), "яa\uFFFDz");
    EXPECT_EQ(errorPos, 3);
    EXPECT_EQ(str_FromUnicode("\xFF\xFE", true), QString(QChar(0xFEFF)));
    EXPECT_EQ(str_FromUnicode("\x04\x10\x04", false), "АЀ");
}

TEST(Encodings, Base64AgreesWithPython)
{
    QByteArray data;
    for (int byte = 255; byte >= 0; --byte)
        data += char(byte);
    for (const int size : {0, 1, 2, 254, 255, 256}) {
        QByteArray lines =
            OutputOfPython("import base64, sys; sys.stdout.buffer.write(base64.encodebytes(sys.stdin.buffer.read()))",
                           {}, data.first(size));
        EXPECT_EQ(str_FromBase64(lines.replace("\n", "\r\n")).ToByteArray(), data.first(size));
        EXPECT_EQ(str_ToBase64(data.first(size)), lines.replace("\r\n", ""));
    }
    EXPECT_EQ(str_ToBase64("Ma", 0), "TWE");
    EXPECT_EQ(str_FromBase64("TWE", 0).ToByteArray(), "Ma");
    EXPECT_TRUE(str_FromBase64("=========").IsEmpty());
    EXPECT_EQ(MessageRaisedBy([] { str_FromBase64("TWFu*AAA"); }), "Error decode text from Base64 - incorrect symbol");
}

TEST(Encodings, EscapesAndQuotes)
{
    EXPECT_EQ(str_FromQuotedPrintable("a=3Db=\r\nc=zz=d0=\rx="), "a=bczz\xD0x");
    EXPECT_EQ(str_FromCStyle(R"(\x41\u04161\1018\q\xz\t\x10416\)"), "AЖ1A8qxz\tЖ\\");
    EXPECT_EQ(str_ToCStyle("a\n\"\x01#Ж", "#Ж"), R"(a\n\"\001\043\u0416)");
    EXPECT_EQ(str_QuoteIfNeed("a\"b", "\""), R"("a""b")");
    EXPECT_EQ(str_QuoteIfNeed("a\"b", "\"", true), R"("a\042b")");
    EXPECT_EQ(str_QuoteIfNeed("ab", "\";"), "ab");
    EXPECT_EQ(str_UnquoteCStyle(QString(R"("a\tb")")), "a\tb");

    const QString source = R"("a\"b" rest)";
    const QChar* cur = source.constData();
    EXPECT_EQ(str_UnquoteCStyle(cur), "a\"b");
    EXPECT_EQ(cur - source.constData(), 5);
    EXPECT_EQ(str_Transliterate("Щука Їжак ґ€ ЪьЯ"), "Schuka Jizhak g? wqJa");
}
