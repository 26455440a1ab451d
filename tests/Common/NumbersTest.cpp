/*
 * Checks the conversion of numbers, dates and variants to and from text, and also rounding and
 * narrowing, digests, the program version, the failure message of EXPECTATION and time
 * measurement. Most tests run a table of inputs against expected results, and the digests are
 * compared with those of outside programs. The locale tests build locales of their own with
 * localedef and make the C library find them through LOCPATH; one of them starts this test program
 * again under each language and compares the printed texts. Time channels and named counters are
 * shared by the process, so those tests depend on the order of their calls.
 */
#include "platform/runtime/Numbers.h"
#include "Common/ApplicationVersion.h"
#include "Common/DateRoutines.h"
#include "Common/Expectation.h"
#include "Common/VariantRoutines.h"
#include "Common/digests/Crc.h"
#include "Common/digests/Md5.h"
#include "Common/numbers/Int64Routines.h"
#include "Common/numbers/NumberText.h"
#include "Common/numbers/NumericRoutines.h"
#include "Common/options/OptionsStores.h"
#include "Common/timing/PerformanceCounter.h"
#include "Common/timing/TimeMeasure.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/ScopeExit.h"
#include "platform/runtime/Stream.h"
#include "platform/runtime/Variant.h"
#include "support/main/Testing.h"

#include <QLocale>
#include <QTemporaryDir>
#include <QThread>
#include <cfloat>
#include <clocale>
#include <iostream>

TEST(NumberText, ReadsEitherSeparator)
{
    // Comma and point both serve as the decimal separator, but not together: "1.234,5" is refused
    // and gives the default 7, just like a text that is no number.
    const std::pair<QString, double> cases[] = {{"0,25", 0.25}, {"0.25", 0.25}, {"-1.5e3", -1500},
                                                {"", 7},        {"abc", 7},     {"1.234,5", 7}};
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(str_ToDoubleDef(text, 7), expected) << text;
    EXPECT_THROW(str_ToDouble("x"), EConvertError);
}

TEST(NumberText, DoesNotFollowTheLocaleOfTheCLibrary)
{
    const QTemporaryDir locales;
    // The German locale is compiled under the name "comma" into a temporary folder, so the test
    // does not depend on the locales installed on the machine.
    OutputOf("localedef", {"-i", "de_DE", "-f", "ISO-8859-1", locales.filePath("comma")});
    qputenv("LOCPATH", QFile::encodeName(locales.path()));
    // The name is copied into a string because later calls of setlocale may overwrite the buffer
    // it points to.
    const CScopeExit restore([before = std::string(std::setlocale(LC_ALL, nullptr))] {
        qunsetenv("LOCPATH");
        std::setlocale(LC_ALL, before.c_str());
    });
    // Both checks make sure that the comma is really in force. Without it the expectations below
    // would hold for any code.
    ASSERT_TRUE(std::setlocale(LC_ALL, "comma"));
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");

    // A conversion led by the C locale would stop at the point and give 1234.
    EXPECT_EQ(str_ToDouble("1234.5"), 1234.5);
    EXPECT_EQ(FloatToStrTrimmed(1234.5, 3), "1234.5");
    EXPECT_EQ(FloatToStr(1234.5, InvariantFormatSettings()), "1234.5");
    EXPECT_EQ(Variant(*TDecimal::Parse("1234.5")).ToDouble(), 1234.5);
    EXPECT_EQ(FormatDateTime("d mmmm yyyy", EncodeDate(2026, 3, 1)), "1 березень 2026");
}

/// A helper of AreTheSameUnderAnyLang, run by it in a process of its own: the locale that the process was given,
/// then every number and date text that users see or settings keep.
TEST(NumberText, DISABLED_ShowTheTextsOfThisProcess)
{
    const TDateTime moment = ComposeDateTime(EncodeDate(2026, 3, 1), EncodeTime(14, 5, 9));
    TOptionsMemory options;
    options.WriteFloat("S", "", "f", -1234.5);
    options.WriteDateTime("S", "", "d", moment);
    // Each element becomes one line of output. The stored options have several lines, which are
    // joined with "|", so the count stays at seven.
    const QStringList texts = {
        Format("%n|%d|%.2f|%g|%s|%m", 1234.5, -1000, 2.345, 0.1, moment, 1234.5),
        FloatToStr(-1234.5) + '|' + FloatToStrF(1234.5, ffNumber, 15, 2) + '|' + FormatFloat("#,##0.00", 1234567.891),
        FloatToStr(StrToFloat(u"1,5")) + '|' + FloatToStr(StrToFloatDef(u"1.5", 0)) + '|' +
            FloatToStr(str_ToDoubleDef("2.25", 0)),
        DateTimeToStr(moment) + '|' + FormatDateTime("dddd d mmmm yyyy hh:nn:ss", moment) + '|' +
            DateToStr(StrToDate("01.03.2026")),
        Variant(1234.5).ToString() + '|' + VariantToStr(TDecimal{123456, 2, true}) + '|' + str_FromDouble(2.5, 3, 0) +
            '|' + FloatToStrTrimmed(1234.5, 2),
        options.SaveToText().trimmed().replace("\r\n", "|"),
        FloatToStr(options.ReadFloat("S", "", "f", 0)) + '|' + DateTimeToStr(options.ReadDateTime("S", "", "d", {})),
    };
    // The first line shows the decimal points that the C library and Qt see, which tells the
    // caller which locale took hold. The words "locale" and "end" mark the part to cut out of the
    // test runner's own output.
    std::cout << "locale " << std::localeconv()->decimal_point << QLocale::system().decimalPoint().toStdString() << "\n"
              << texts.join('\n').toStdString() << "\nend\n";
}

TEST(NumberText, AreTheSameUnderAnyLang)
{
    const QTemporaryDir locales;
    const QStringList languages = {"de_DE", "uk_UA", "ar_EG", "fa_IR"};
    for (const QString& language : languages)
        OutputOf("localedef", {"-i", language, "-f", "UTF-8", locales.filePath(language + ".UTF-8")});
    // The variables are set in this process, and the programs started from here inherit them.
    qputenv("LOCPATH", QFile::encodeName(locales.path()));
    const CScopeExit restore([] {
        for (const char* variable : {"LOCPATH", "LANG", "LC_ALL"})
            qunsetenv(variable);
    });

    const auto textsUnder = [](const QString& lang) {
        qputenv("LANG", lang.toUtf8());
        qputenv("LC_ALL", lang.toUtf8());
        // Runs this very program again with just the helper test, which is disabled and therefore
        // needs the second flag. A new process is needed because the locale is picked up at its
        // start.
        const QByteArray output = OutputOf(QCoreApplication::applicationFilePath(),
                                           {"--gtest_filter=NumberText.DISABLED_ShowTheTextsOfThisProcess",
                                            "--gtest_also_run_disabled_tests", "--gtest_brief=1"});
        const qsizetype start = output.indexOf("locale ");
        return output.sliced(start, output.indexOf("\nend\n") - start).split('\n');
    };
    const QByteArrayList plain = textsUnder("C");
    // Seven texts and the locale line. This must stop the test if it fails, as lines are taken by
    // index below.
    ASSERT_EQ(plain.size(), 8);
    // One point comes from the C library and one from Qt.
    EXPECT_EQ(plain[0], "locale ..");
    // Texts for users have a decimal comma and a no-break space between thousands, even under the
    // plain C locale, and 2.345 with two decimals becomes 2,35.
    EXPECT_EQ(plain[1], "1\u00A0234,50|-1000|2,35|0,1|01.03.2026 14:05:09|1\u00A0234,50 грн");
    // Stored settings keep the decimal point instead, so that a file written under one language
    // can be read under another.
    EXPECT_EQ(plain[6], "[S]|f=-1234.5|d=01.03.2026 14:05:09");
    for (const QString& language : languages) {
        const QByteArrayList texts = textsUnder(language + ".UTF-8");
        ASSERT_EQ(texts.size(), plain.size()) << language;
        // The process did take the language, or the comparison would prove nothing.
        EXPECT_NE(texts[0], plain[0]) << language;
        // The first line is left out, as it has to differ; all the texts after it must match byte
        // for byte.
        EXPECT_EQ(texts.sliced(1), plain.sliced(1)) << language;
    }
}

TEST(NumberText, WritesTheDigitsThatAValueCarries)
{
    // Whole numbers need no decimals, however large, and NaN gives 0 too. A third never ends in
    // decimal, so its count stops at 15.
    const std::pair<double, unsigned> digits[] = {{0, 0},          {3, 0},        {0.1, 1},   {-0.5, 1},    {123.25, 2},
                                                  {1.23456789, 8}, {1.0 / 3, 15}, {1e300, 0}, {DBL_MAX, 0}, {NAN, 0}};
    for (const auto& [value, expected] : digits)
        EXPECT_EQ(str_CountDoublePrecDigit(value, 5), expected) << value;

    // The columns are value, decimals, flags and text. Flags 0 pads 2.5 to four decimals, flag 2
    // cuts the zeros at the end, and flag 1 writes the digits that the value carries, even beyond
    // the decimals asked for. The value 3 sets both.
    const std::tuple<double, int, unsigned, QString> texts[] = {{2.5, 4, 0, "2.5000"},
                                                                {2.5, 4, 2, "2.5"},
                                                                {2, 4, 2, "2"},
                                                                {-2.25, 4, 3, "-2.25"},
                                                                {0.1, 0, 1, "0.1"},
                                                                {1.0 / 3, 2, 1, "0.333333333333333"},
                                                                {0.5, -1, 0, "0.500000000000000000"}};
    for (const auto& [value, decimals, flags, expected] : texts)
        EXPECT_EQ(str_FromDouble(value, decimals, flags), expected);

    // Zeros are trimmed only behind the separator, so 100 must not shrink to 1. With the last
    // argument true, a zero becomes an empty text.
    EXPECT_EQ(FloatToStrTrimmed(100, 2), "100");
    EXPECT_EQ(FloatToStrTrimmed(100, 0), "100");
    EXPECT_EQ(FloatToStrTrimmed(2.5, 3), "2.5");
    EXPECT_EQ(FloatToStrTrimmed(0, 2, true), "");
}

TEST(NumericRoutines, StepsRoundsAndNarrows)
{
    // Steps around zero skip the denormal numbers: the neighbour of 0 is DBL_MIN, and a step from
    // a denormal lands on zero. At the top, DBL_MAX stays where it is instead of becoming
    // infinite.
    EXPECT_EQ(nextval(0), DBL_MIN);
    EXPECT_EQ(prevval(0), -DBL_MIN);
    EXPECT_EQ(nextval(DBL_MAX), DBL_MAX);
    // The step up from -DBL_MIN keeps the sign and gives a negative zero. Comparing with 0 would
    // not show this, hence the look at the class.
    EXPECT_EQ(valclass(nextval(-DBL_MIN)), FloatNegativeZero);
    EXPECT_EQ(valclass(nextval(-DBL_TRUE_MIN)), FloatPositiveZero);
    EXPECT_EQ(valclass(prevval(DBL_MIN)), FloatPositiveZero);
    EXPECT_EQ(valclass(std::numeric_limits<double>::signaling_NaN()), FloatSignallingNan);
    EXPECT_EQ(valclassl(NAN), FloatQuietNan);
    // The sine changes its sign at pi, so this shows that ML_PI lies just below the true value and
    // its next neighbour above it.
    EXPECT_TRUE(std::sin(ML_PI) > 0 && std::sin(nextvall(ML_PI)) < 0);

    // As doubles, 2.675 and 1.005 lie slightly below the written value, but still round up as they
    // read. Halves go upwards, so -2.5 becomes -2, and negative digits round in front of the
    // point: 1250 to hundreds is 1300.
    const std::tuple<double, int, double> roundings[] = {
        {2.675, 2, 2.68}, {1.005, 2, 1.01}, {-2.5, 0, -2}, {1250, -2, 1300}};
    for (const auto& [value, digits, expected] : roundings)
        EXPECT_EQ(RoundToDigits(value, digits), expected);

    EXPECT_EQ(CheckedInt64ToUint32(4294967295), 4294967295u);
    EXPECT_THROW(CheckedInt64ToUint32(-1), EConvertError);
    EXPECT_THROW(CheckedInt64ToInt32(2147483648), EConvertError);

    // The columns are value, unsigned result and signed result, with 7 as the default. The value
    // -1 fits only the signed type, 4294967295 only the unsigned one, and 4294967296 neither.
    const std::tuple<qint64, std::uint32_t, std::int32_t> narrowings[] = {{-1, 7, -1},
                                                                          {4294967295, 4294967295u, 7},
                                                                          {4294967296, 7, 7},
                                                                          {-2147483648, 7, INT32_MIN},
                                                                          {-2147483649, 7, 7}};
    for (const auto& [value, unsignedValue, signedValue] : narrowings)
        EXPECT_EQ(std::pair(Int64ToUint32Def(value, 7), Int64ToInt32Def(value, 7)),
                  std::pair(unsignedValue, signedValue))
            << value;

    int one = 1, two = 2;
    int *first = &one, *second = &two;
    SwapValues(first, second);
    EXPECT_EQ(std::pair(*first, *second), std::pair(2, 1));
    // Swapping a variable with itself must not lose its value.
    SwapValues(first, first);
    EXPECT_EQ(*first, 2);
}

TEST(DateRoutines, AddMonthsAndSpellDates)
{
    // A day that the target month lacks becomes its last day: 31 January plus one month is 28
    // February in 2023. Negative counts cross years, so 5 January 2024 minus 13 months falls in
    // December 2022.
    const std::tuple<TDateTime, int, QString> cases[] = {
        {EncodeDate(2023, 1, 31), 1, "28 лютого 2023 р."},  {EncodeDate(2023, 1, 31), -1, "31 грудня 2022 р."},
        {EncodeDate(2024, 2, 29), 12, "28 лютого 2025 р."}, {EncodeDate(2024, 1, 5), -13, "05 грудня 2022 р."},
        {EncodeDate(2000, 3, 31), -1, "29 лютого 2000 р."}, {EncodeDate(2024, 1, 1), -12, "01 січня 2023 р."}};
    for (const auto& [date, months, expected] : cases)
        EXPECT_EQ(DateToLongText(DateAddMonths(date, months)), expected);
    // The time of day is dropped even when no month is added: 45000.75 becomes 45000.
    EXPECT_EQ(DateAddMonths(TDateTime(45000.75), 0).Val, 45000);
    EXPECT_THROW(DateAddMonths(Date(), INT_MAX), EConvertError);
    EXPECT_EQ(DaysInMonth(13, 2024), 0);
}

TEST(VariantRoutines, GiveDefaultsForNullAndBadTexts)
{
    EXPECT_EQ(VariantToIntDef(Null(), 7), 7);
    // A number followed by other characters is not read in part, so "12x" gives the default and
    // not 12.
    EXPECT_EQ(VariantToIntDef("12x", 7), 7);
    EXPECT_EQ(VariantToIntDef("12", 7), 12);
    EXPECT_EQ(VariantToDoubleDef("1.5", 7), 1.5);
    EXPECT_TRUE(VariantToBoolDef(Unassigned(), true));
    // The default covers a missing value only; a text that is neither true nor false raises.
    EXPECT_THROW(VariantToBoolDef("perhaps", true), EVariantError);
    // The fields are the digits, the number of decimals and the sign: 12345 with 2 and true is
    // -123,45.
    EXPECT_EQ(VariantToStr(TDecimal{12345, 2, true}), "-123,45");
    EXPECT_EQ(VariantToStr(TDecimal{12345, 0, false}), "12345");
}

TEST(Digests, AgreeWithOtherImplementations)
{
    const QTemporaryDir folder;
    const QString file = folder.filePath("data");
    // MD5 works in blocks of 64 bytes and appends one byte and a length of eight. So 55 bytes
    // still fit one block, 56 need a second, and 63 and 64 lie at the block's edge; the last size
    // runs over many blocks.
    for (const int size : {0, 55, 56, 63, 64, 100'003}) {
        QByteArray data(size, 0);
        // The added i / 256 keeps the pattern from repeating every 256 bytes, so that blocks mixed
        // up or read twice would change the digest.
        for (int i = 0; i < size; ++i)
            data[i] = char(i * 31 + i / 256);
        WriteFileBytes(file, data);
        // md5sum prints the 32 digits first and the file name after them.
        const QString expected = OutputOf("md5sum", {file}).left(32);
        EXPECT_EQ(MD5FileHex(file), expected);
        TMemoryStream stream;
        stream.WriteBytes(data);
        // The stream is passed on straight after writing, with no rewind, and the digest must
        // still cover it from its start.
        EXPECT_EQ(MD5StreamHex(stream), expected);

        // The sum is built in two steps, a third of the data and then the rest, and must equal the
        // sum that zlib finds in one go. For size 0 both parts are empty.
        std::uint32_t crc = CalcCrc32(data.data(), size / 3);
        UpdateCrc32(crc, data.data() + size / 3, size - size / 3);
        EXPECT_EQ(crc,
                  OutputOfPython("import sys, zlib; print(zlib.crc32(sys.stdin.buffer.read()))", {}, data).toUInt());
    }
    EXPECT_EQ(MD5FileHex(folder.filePath("missing")), "");
    EXPECT_EQ(CalcCrc64("123456789", 9), 0xE9C6D914C4B8D9CA);
    // The password is digested as UTF-16 with the low byte first: "1" gives 31 00 and "я", U+044F,
    // gives 4F 04. The length is passed along because the data contains a zero byte.
    EXPECT_EQ(PasswordDigest("1я").toULongLong(nullptr, 16), CalcCrc64("1\0\x4F\x04", 4));
    EXPECT_EQ(PasswordDigest(""), "0000000000000000");
}

TEST(ApplicationVersion, HasTextAndNumber)
{
    CApplicationVersion version(2, 3, 15, 412);
    version.FileFlags = CApplicationVersion::PreReleaseFlag;
    EXPECT_EQ(version.GetVersionString(), "2.3.15 (412) beta");
    // Two parts get four digits each: 2 * 10000000 + 3 * 10000 + 15 is 20030015. The build number
    // 412 is not part of it, so builds of one version compare as equal.
    EXPECT_EQ(version.GetVersionNumber(), 20030015);
    // A build number of 0 is left out of the text, brackets included.
    EXPECT_EQ(CApplicationVersion(0, 0, 0, 0).GetVersionString(), "0.0.0");
    EXPECT_EQ(CApplicationVersion("/no/such/file").GetVersionString(), "-.-.-");
    EXPECT_EQ(CApplicationVersion("/no/such/file").GetVersionNumber(), -1);
    EXPECT_TRUE(g_ApplicationVersion.IsValid() && g_ApplicationVersion.FileTime > 0);
}

namespace {

// Gives the failing condition a home whose name is known. The unnamed namespace, the return type
// and the parameter list all have to be stripped from the function name that the message shows.
struct CScale {
    static const char* Weigh(int grams)
    {
        EXPECTATION(grams > 0);
        return "";
    }
};

} // namespace

TEST(Expectation, NamesTheConditionAndItsPlace)
{
    // A condition that holds must pass without raising.
    CScale::Weigh(1);
    const QStringList lines = MessageRaisedBy([] { CScale::Weigh(0); }).split('\n');
    // The lines are read by index below, so a message of another length has to end the test here.
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0], "An unexpected error has occurred.");
    EXPECT_EQ(lines[2], "grams > 0");
    EXPECT_TRUE(lines[3].endsWith("NumbersTest.cpp"));
    EXPECT_EQ(lines[5], "Function: CScale::Weigh");
}

TEST(TimeMeasure, ChannelsAddUpAndIgnoreMisuse)
{
    // Eight channels are numbered 0 to 7, so 8 is the first number out of range.
    TM_Init(8);
    TM_Begin(5);
    QThread::msleep(5);
    const double first = TM_GetSeconds(5);
    EXPECT_GT(first, 0);
    // None of these has an open interval: reading the seconds has already closed that of channel
    // 5, 0 was never begun, and the others do not exist. The total below must still be exactly the
    // first reading.
    for (const int channel : {5, 0, -1, 8})
        TM_End(channel);
    TM_Begin(8);
    // Channel -1 stands for the sum of all channels.
    EXPECT_EQ(TM_GetSeconds(-1), first);
    // The new interval is added to the time already measured and does not replace it.
    TM_Next(5);
    EXPECT_GT(TM_GetSeconds(5), first);

    // Channels without any time are left out, so a single line remains.
    EXPECT_TRUE(TM_AllSecondsStr().startsWith("5:") && TM_AllSecondsStr().count('\n') == 1);
    EXPECT_EQ(TM_GetTicksStr(8), "0");
    EXPECT_EQ(TM_GetPreciseTicksStr(8), "");
    EXPECT_EQ(std::pair(TM_GetTicks(8), TM_GetSecondsStr(8)), std::pair(0, QByteArray("0")));
    EXPECT_EQ(TM_GetSecondsStr(5), FormatSecondsText(TM_GetSeconds(5)));
    // Asked for as text, -1 lists the channels instead of adding them up: eight values with seven
    // separators.
    EXPECT_EQ(TM_GetSecondsStr(-1).count(", "), 7);
    EXPECT_GE(TM_GetTicks(-1), TM_GetTicks(5));
    TM_ClearAll();
    EXPECT_EQ(std::pair(TM_GetTicks(-1), TM_AllSecondsStr()), std::pair(0, QByteArray()));
    // Even a size of 0 leaves eight channels, all of them cleared.
    TM_Init(0);
    EXPECT_EQ(TM_GetTicksStr(-1), "0, 0, 0, 0, 0, 0, 0, 0");

    // Four significant digits are kept whatever the magnitude, so 1234.56 loses its decimals and
    // 0.000123456 becomes 0.0001235.
    const std::pair<double, QByteArray> texts[] = {{1234.56, "1235"}, {12.3456, "12.35"}, {0.000123456, "0.0001235"}};
    for (const auto& [seconds, expected] : texts)
        EXPECT_EQ(FormatSecondsText(seconds), expected);
}

TEST(TimeMeasure, NamedCountersAreListedWhileTheyLive)
{
    // Counters made elsewhere in the process may already be listed, so the test notes the next
    // index instead of assuming 0.
    const int slot = PerformanceCounters()->GetCount();
    {
        TPerformanceCounter counter("load");
        EXPECT_EQ(PerformanceCounters()->GetElements(slot), &counter);
        for (const bool start : {false, true}) {
            // The guard ends the interval when it leaves its scope. In the first round nothing was
            // started, and that must not count, which leaves one interval after two rounds.
            const TPerformanceCounterLocalGuard guard(counter);
            if (start)
                counter.StartNext();
        }
        EXPECT_EQ(counter.GetIntervalCount(), 1u);
        counter.StartNext();
        // The counter is running at this moment; clearing must stop it as well as set its figures
        // to zero.
        PerformanceCounters()->ClearAll();
        EXPECT_EQ(std::tuple(counter.IsStarted(), counter.GetTicks(), counter.GetIntervalCount()),
                  std::tuple(false, 0u, 0u));
    }
    // The place of a destroyed counter stays in the list and gives null, so the indexes of other
    // counters do not shift. An index past the end gives null too.
    EXPECT_EQ(PerformanceCounters()->GetCount(), slot + 1);
    EXPECT_EQ(PerformanceCounters()->GetElements(slot), nullptr);
    EXPECT_EQ(PerformanceCounters()->GetElements(slot + 1), nullptr);
}
