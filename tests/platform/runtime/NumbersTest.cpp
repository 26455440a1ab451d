/*
 * Pins down how numbers are read, written, formatted and rounded, with a decimal comma and a
 * no-break space between thousands as the default. The Try functions return no value for bad text,
 * while StrToInt and Format throw. The last test changes Qt's default locale and expects the same
 * texts.
 */
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/Format.h"
#include "support/main/Testing.h"

#include <QLocale>

TEST(Numbers, IntegersAreReadWholeOrNotAtAll)
{
    // Leading spaces are accepted, trailing ones are not. Hex fills all 32 bits, so 0xFFFFFFFF is
    // -1, whereas decimal 2147483648 is one above INT_MAX and is refused.
    const std::pair<QString, std::optional<int>> cases[] = {
        {" -12", -12},      {"+7", 7},   {"$ff", 255}, {"0xFFFFFFFF", -1}, {"-2147483648", INT_MIN},
        {"2147483648", {}}, {"12 ", {}}, {"", {}},     {"--1", {}},        {"1,0", {}}};
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(TryStrToInt(text), expected) << text;
    EXPECT_EQ(MessageRaisedBy([] { StrToInt(u"x"); }), "'x' is not a valid integer value");
}

TEST(Numbers, IntegersAreWrittenWithAllTheirDigits)
{
    // The magnitude of INT64_MIN does not fit in int64_t, so simply negating it before writing the
    // digits would overflow.
    const std::pair<int64_t, QString> cases[] = {
        {0, "0"}, {-7, "-7"}, {INT64_MAX, "9223372036854775807"}, {INT64_MIN, "-9223372036854775808"}};
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(IntToStr(value), expected) << value;
}

TEST(Numbers, FloatsAreReadWithTheGivenSeparatorOnly)
{
    // Unlike integers, floats may have spaces on both sides. The word "inf" and a number too large
    // for a double are both refused.
    const std::pair<QString, std::optional<double>> cases[] = {{" 1,5 ", 1.5}, {"+,5", 0.5}, {"-2e3", -2000},
                                                               {"1.5", {}},    {"inf", {}},  {"1e999", {}},
                                                               {"", {}},       {"1,2,3", {}}};
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(TryStrToFloat(text), expected) << text;
    EXPECT_EQ(StrToFloat(u"1.5", InvariantFormatSettings()), 1.5);
}

TEST(Numbers, GeneralFormHasFifteenDigits)
{
    // Rounding to 15 digits hides binary noise: 0.1 + 0.2 reads as 0,3. Exponents begin at 1E15
    // and below 0,00001.
    const std::pair<double, QString> cases[] = {
        {0, "0"},
        {0.1 + 0.2, "0,3"},
        {-1234.5, "-1234,5"},
        {1e15, "1E15"},
        {1e-5, "0,00001"},
        {9.5e-6, "9,5E-6"},
        {1e14, "100000000000000"},
        {2.0 / 3, "0,666666666666667"},
        // Digits beyond what the shortest form shows, and denormals, whose shortest form has fewer.
        {123456789012345678.0, "1,23456789012346E17"},
        {0.1 + 0.7, "0,8"},
        {5e-324, "4,94065645841247E-324"},
        {1.3577664124044803e-310, "1,35776641240448E-310"}};
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(FloatToStr(value), expected);
}

TEST(Numbers, PicturesRoundAsTheNumberReads)
{
    // Rounding works on the decimal digits: 2.675 is stored slightly below that value, yet gives
    // 2,68. A result that rounds to zero loses its minus, and with three sections it uses the
    // third, as 0.01 does under "0.0". Surplus digits go before the first placeholder, so "00-00"
    // turns 123456 into 1234-56. At 1e300 the picture gives way to the general form.
    const std::tuple<QString, double, QString> cases[] = {{"0.00", 2.675, "2,68"},
                                                          {"0.00", -0.001, "0,00"},
                                                          {",0.00", -1234567.995, "-1\u00A0234\u00A0568,00"},
                                                          {"#.##", 0.5, ",5"},
                                                          {"0.##", 3, "3"},
                                                          {"000", 7.5, "008"},
                                                          {"0", 0.5, "1"},
                                                          {"0.0;(0.0);'нуль'", -2, "(2,0)"},
                                                          {"0.0;(0.0);'нуль'", 0.01, "нуль"},
                                                          {"0.00E+00", 12345, "1,23E+04"},
                                                          {"00-00", 123456, "1234-56"},
                                                          {"0.00' грн.'", 9.999, "10,00 грн."},
                                                          {"", 1.25, "1,25"},
                                                          {"0.00", 1e300, "1E300"},
                                                          {"0.0000", 0.00126, "0,0013"}};
    for (const auto& [picture, value, expected] : cases)
        EXPECT_EQ(FormatFloat(picture, value), expected) << picture;
}

TEST(Numbers, FormatFillsItsFields)
{
    EXPECT_EQ(Format("Знайдено: %4d (%-3d) %.3d%%", 12, 5, -7), "Знайдено:   12 (5  ) -007%");
    // An explicit index also moves the running position: after argument 2, the star takes argument
    // 3 as the width and the field prints argument 4.
    EXPECT_EQ(Format("%1:s %0:.2s %2:x %*d", "абв", "где", -1, 3, 4), "где аб FFFFFFFF   4");
    // The precision of %e counts all significant digits, so three of them make 1234.5 into
    // 1,23E+003.
    EXPECT_EQ(Format("%f %.1n %g %.3e", 1.005, 12345.67, 0.5, 1234.5), "1,01 12\u00A0345,7 0,5 1,23E+003");
    EXPECT_THROW(Format("%d", "1"), EConvertError);
    EXPECT_THROW(Format("%d %d", 1), EConvertError);
}

TEST(Numbers, RoundingIsChecked)
{
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(-3.5), -4);
    EXPECT_THROW(Trunc(1e19), ERangeError);
    // MulDiv rounds halves away from zero, -2.5 to -3, unlike RoundHalfEven. An overflow is
    // reported as -1; plain truncation to 32 bits would have given -2 below.
    EXPECT_EQ(MulDiv(-5, 1, 2), -3);
    EXPECT_EQ(MulDiv(INT_MAX, 2, 1), -1);
}

TEST(Numbers, TextsDoNotFollowTheMachinesLocale)
{
    for (const char* name : {"en_US", "de_CH", "ar_EG"}) {
        QLocale::setDefault(QLocale(name));
        EXPECT_EQ(Format("%n %d %s", 1234.5, 1000, EncodeDate(2026, 3, 1)), "1\u00A0234,50 1000 01.03.2026") << name;
        EXPECT_EQ(StrToFloat(u"1,5"), 1.5) << name;
    }
    // The default locale belongs to the whole process, so it is set to C for the tests that run
    // afterwards.
    QLocale::setDefault(QLocale::c());
}
