#include "Evaluation.h"

TEST(GeneralFunctions, SpellNumbersMoneyAndDates)
{
    ExpectValues({
        {"NumberInWords(0, 0)", ""},
        {"NumberInWords(0.5, 0)", ".50"},
        {"NumberInWords(2.05, 0)", "два.05"},
        {"NumberInWords(-5, 0)", "мінус п'ять"},
        {"NumberInWords(21, 1) + '/' + NumberInWords(1021, 2)", "двадцять одна/одна тисяча двадцять одне"},
        {"NumberInWords(2.999, 0)", "три.00"},
        {"NumberInWords(-0.5, 0)", "мінус.50"},
        {"NumberInWords(-0.999, 0)", "мінус один.00"},
        {"MoneyInWords(1234.67)", "одна тисяча двісті тридцять чотири гривень 67 коп"},
        {"MoneyInWords(0)", "гривень 00 коп"},
        {"MoneyInWords(-1) + MoneyToStr(-1e300)", "-???? грн-???? грн"},
        {"MoneyToStr(0.05) + '/' + MoneyToStr(9.999) + '/' + MoneyToStr(-0.001)",
         "0 грн 05 коп/10 грн 00 коп/0 грн 00 коп"},
        {"ChooseNumberEndString(-3, 'a', 'b', 'c') + ChooseNumberEndString(21.7, 'a', 'b', 'c') + "
         "ChooseNumberEndString(112, 'a', 'b', 'c')",
         "bac"},
        {"DateInWords(EncodeDate(2024, 3, 5))", "05 березня 2024 р."},
        {"DateAddMonth(EncodeDate(2024, 3, 31) + 0.5, -1)", "29.02.2024"},
    });
}

TEST(GeneralFunctions, GiveNothingForWhatCannotBeSpelt)
{
    ExpectValues({
        {"NumberInWords(dc_price, 0) + MoneyInWords(dc_price) + MoneyToStr(dc_price)", ""},
        {"NumberInWords(-1e15, 0) + MoneyInWords(1e15) + MoneyToStr(dc_price * 2 - dc_price * 2)", ""},
        {"ChooseNumberEndString(dc_price, 'a', 'b', 'c')", "c"},
        {"DateInWords(dc_date)", ""},
        {"DateAddMonth(dc_date, 1)", "<no date>"},
        {"DateAddMonth(EncodeDate(9999, 12, 1), 1)", "<no date>"},
        {"DateAddMonth(EncodeDate(1, 1, 1), -1)", "<no date>"},
        {"DateAddMonth(Date, 2147483647)", "<no date>"},
    });
}

TEST(GeneralFunctions, RoundTestAndCalculate)
{
    ExpectValues({
        {"RoundTo(1.005, 2) + RoundTo(1250, -2) + Floor(-1.5) + Ceil(1.2)", "1301,01"},
        {"IsEmpty(Null) and IsEmpty(Unassigned) and IsEmpty('') and IsEmpty(dc_term) and IsNull(Null)", "True"},
        {"IsEmpty(0) or IsEmpty(False) or IsEmpty(' ') or IsEmpty([]) or IsNull(Unassigned)", "False"},
        {"Calc('2+3*4')", "14"},
        {"Calc('7/2')", "3,5"},
        {"Calc('2+')", "<unassigned>"},
        {"Calc('dc_persons_count == 2 ? Floor(2.5) : 0')", "2"},
        {"Calc('1/0')", "error: " + TranslateMessage("Division by zero")},
    });
    EXPECT_TRUE(Evaluated("Floor('abc')").startsWith("error: "));
}

TEST(GeneralFunctions, WorkOnTexts)
{
    ExpectValues({
        {"FIOPart('Шевченко Тарас Григорович', -1) + FIOPart('А Бв Г', 2)", "Шевченко Т.Г.Бв"},
        {"Format('%d%d%d%d%d', [MemoRowCount('a'#10'b'), MemoRowCount('a'#13#10), MemoRowCount(#10), "
         "MemoRowCount(''), MemoRowCount('a'#10#13)])",
         "21101"},
        {"MemoRowBeginPos('xxx'#10'yy', 1) * 10 + MemoRowBeginPos('xxx'#10'yy', -1)", "46"},
        {"MemoRow('x'#13#10'yy', 0) + '|' + MemoRow('x'#13#10'yy', 1) + '|' + MemoRow('x', 1) + MemoRow('x', -1)",
         "x|yy|"},
        {"FormatExpression(' -a+b*(c-d)%  2.5 ', Null)", "- a + b * (c - d) % 2,5"},
        {"FormatExpression('aaa+bbb+ccc+ddd', 10)", "aaa +\r\nbbb +\r\nccc + ddd"},
        {"FormatExpression('aaaaaaa+b', 6)", "aaaaaaa\r\n+ b"},
        {"FormatExpression('aaaaaaaaaaaa+b', 6)", "aaaaaaaaaaaa + b"},
        {"ReplaceAll('a-A-a', 'a', 'bb') + RepeatStr('xy', 2) + RepeatStr('z', -1)", "bb-A-bbxyxy"},
        {"RepeatStr('ab', 2000000000)", "error: " + TranslateMessage("The text is too long")},
        {"StrsetUnite('a|B', 'b| c') + StrsetUnite('', '')", "a| B| c"},
        {"StrFindOneOfChar('abc', 'xc') * 10 + StrFindOneOfChar('abc', '')", "30"},
        {"StrCountParts('a|b|c', '') * 10 + StrCountParts('a;\"b;c\"', ';', '\"')", "32"},
        {"StrGetPart('a|b', 1) + StrGetPart('a;\"b;c\"', 1, ';', '\"')", "b\"b;c\""},
        {"StringOfChar('ab', 2) + StringOfChar('c', -1) + SystemDecimalSeparator", "aa,"},
        {"Length(StringOfChar('a', 40000))", "32767"},
    });
}
