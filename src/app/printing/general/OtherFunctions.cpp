#include "app/printing/general/OtherFunctions.h"

#include "Common/DBNull.h"
#include "Common/DateRoutines.h"
#include "Common/VariantRoutines.h"
#include "Common/localization/Localization.h"
#include "Common/numbers/NumericRoutines.h"
#include "Common/text/PersonName.h"
#include "Common/text/SplitString.h"
#include "Common/text/StringRoutines.h"
#include "app/printing/general/TextFunctions.h"
#include "app/printing/general/WordFunctions.h"
#include "platform/script/Script.h"

namespace {

struct CArguments {
    const Variant& operator[](int index) const { return Caller[index]; }

    const TfsMethodHelper& Caller;
    TfsScript& Script;
};
using TArguments = const CArguments&;

/// Unassigned for a formula that does not compile.
Variant Calc(TfsScript& parent, const QString& formula)
{
    TfsScript script;
    script.Parent = &parent;
    script.ExtendedCharset = true;
    script.SyntaxType = TfsSyntax::C;
    script.Lines = "Variant Calc() { return " + formula + "; } {}";
    return script.Compile() ? script.CallFunction("Calc") : Variant();
}

/// The null date when either date lies outside the calendar.
TDateTime DateAddMonth(TDateTime date, int months)
{
    const TDateParts parts = DecodeDate(date);
    const int64_t year = (int64_t{parts.Year} * 12 + parts.Month - 1 + months) / 12;
    return IsCalendarDate(date) && year >= 1 && year <= 9999 ? DateAddMonths(date, months) : DB_NULL_DATE;
}

QChar FirstCharacter(const Variant& value)
{
    const QString text = value.ToString();
    return text.isEmpty() ? QChar() : text.front();
}

QChar Separator(const Variant& value)
{
    return FirstCharacter(value).isNull() ? u'|' : FirstCharacter(value);
}

struct CFunction {
    const char* Declaration;
    const char* Category;
    const char* Help;
    Variant (*Compute)(TArguments arguments);
};

constexpr CFunction Functions[] = {
    {"function RoundTo(Val: Extended; Prec:Integer): Extended", "ctMath",
     "Возвращает <Val> округленное до <Prec> знаков после запятой. Prec может быть отрицательным.",
     [](TArguments a) -> Variant { return RoundToDigits(a[0].ToDouble(), a[1].ToInt()); }},
    {"function Floor(Val: Extended): Extended", "ctMath", "Возвращает <Val> округленное вниз до ближайшего целого.",
     [](TArguments a) -> Variant { return std::floor(a[0].ToDouble()); }},
    {"function Ceil(Val: Extended): Extended", "ctMath", "Возвращает <Val> округленное вверх до ближайшего целого.",
     [](TArguments a) -> Variant { return std::ceil(a[0].ToDouble()); }},
    {"function ChooseNumberEndString(Val: Extended; StrEnd1:String; StrEnd2_4:String; StrEnd5:String): String",
     "ctConv", "Выбирает из трех вариантов окончание подходящее для числа Val",
     [](TArguments a) -> Variant {
         return ChooseNumberEndString(a[0].ToDouble(), a[1].ToString(), a[2].ToString(), a[3].ToString());
     }},
    {"function NumberInWords(Val: Extended, Gender:Integer): String", "ctConv",
     "Возвращает число прописью на рідной мові. Gender - 0-мужской, 1-женский, 2-средний",
     [](TArguments a) -> Variant { return NumberInWords(a[0].ToDouble(), a[1].ToInt()); }},
    {"function DateInWords(Val: Extended): String", "ctConv", "Возвращает дату прописью на рідной мові",
     [](TArguments a) -> Variant { return DateInWords(a[0].ToDateTime()); }},
    {"function MoneyInWords(Val: Extended): String", "ctConv", "Возвращает деньги прописью на рідной мові",
     [](TArguments a) -> Variant { return MoneyInWords(a[0].ToDouble()); }},
    {"function MoneyToStr(Val: Extended): String", "ctConv", "Возвращает деньги в виде строки '1234 грн 67 коп'",
     [](TArguments a) -> Variant { return MoneyToStr(a[0].ToDouble()); }},
    {"function SystemDecimalSeparator(): Char", "ctConv",
     "Возвращает системный разделитель целой и дробной части числа",
     [](TArguments) -> Variant { return QString(FormatSettings().DecimalSeparator); }},
    {"function IsEmpty(Val: Variant): Boolean", "Special", "Проверяет значение пусто оно или нет",
     [](TArguments a) -> Variant { return IsEmptyValue(a[0]); }},
    {"function IsNull(Val:Variant): Boolean", "Special", "Возвращает True если Val - Null",
     [](TArguments a) -> Variant { return a[0].IsNull(); }},
    {"function Calc(Str: String): Extended", "Special", "Вычисляет значение формулы в строке. Формат выражения - C++",
     [](TArguments a) -> Variant { return Calc(a.Script, a[0].ToString()); }},
    {"function FIOPart(FIO: String; Operation: Integer): String", "Special",
     "Возвращает часть строки <FIO> в зависиости от значения <Operation>: 1:Фамилия,2:Имя,3:Отчество,-1:Фамилия "
     "И.О.,-2:И.О.",
     [](TArguments a) -> Variant { return GetPersonNamePart(a[0].ToString(), a[1].ToInt()); }},
    {"function MemoRowCount(Str: String): Integer", "Strings", "Возвращает количество строк в Str",
     [](TArguments a) -> Variant { return MemoRowCount(a[0].ToString()); }},
    {"function MemoRowBeginPos(Str: String; LineNo:Integer): Integer", "Strings",
     "Возвращает количество букв в <Str> до начала строки №<LineNo>. Например MemoRowBeginPos('xxx\\nyy',1)==3",
     [](TArguments a) -> Variant { return MemoRowBeginPos(a[0].ToString(), a[1].ToInt()); }},
    {"function MemoRow(Str: String; LineNo:Integer): String", "Strings", "Возвращает строку №<LineNo> из <Str>",
     [](TArguments a) -> Variant { return MemoRow(a[0].ToString(), a[1].ToInt()); }},
    {"function FormatExpression(Str:String; Width:Integer): String", "ctString",
     "Возвращает <Текст> подправленный для представления Арифметических формул, расчитаный для показа в поле шириной "
     "<Width> символов",
     [](TArguments a) -> Variant { return FormatExpression(a[0].ToString(), a[1].IsNull() ? 0 : a[1].ToInt()); }},
    {"function ReplaceAll(SourceStr, SearchStr, ReplStr: String): String", "ctString",
     "Возвращает <SourceStr> в котором все вхождения <SearchStr> заменены на <ReplStr>",
     [](TArguments a) -> Variant { return ReplaceAll(a[0].ToString(), a[1].ToString(), a[2].ToString()); }},
    {"function RepeatStr(Str: String; Times:Integer): String", "ctString",
     "Возвращает строку состоящую из <Times> строк <Str>",
     [](TArguments a) -> Variant { return RepeatStr(a[0].ToString(), a[1].ToInt()); }},
    {"function StrsetUnite(Strset1, Strset2: String): String", "ctString",
     "Возвращает результат объединения наборов строк <Strset1> и <Strset2>. Строки в наборах отделены '|'. Пробелы в "
     "начале-конце каждой строки игнорируются",
     [](TArguments a) -> Variant { return StrsetUnite(a[0].ToString(), a[1].ToString()); }},
    {"function StrFindOneOfChar(Str1, StrChars: String): Integer", "ctString",
     "Ищет одну из букв строки StrChars в строке Str1, возвращает найденую позицию или 0 - если ничего не найдено",
     [](TArguments a) -> Variant { return StrFindOneOfChar(a[0].ToString(), a[1].ToString()); }},
    {"function DateAddMonth(Val: Extended, Month:Integer): Extended", "ctDate",
     "Смещает (вперед или назад) дату на целое число месяцев",
     [](TArguments a) -> Variant { return DateAddMonth(a[0].ToDateTime(), a[1].ToInt()); }},
    {"function StrCountParts(Str: String; Separator: Char='|'; QuoteChars: String=''): Integer", "ctString",
     "Возвращает количество подстрок, разделённых указанным символом. Separator - символ разделителя. QuoteChars - "
     "набор символов для закавычивания строк, включающих разделители.",
     [](TArguments a) -> Variant { return str_CountParts(a[0].ToString(), Separator(a[1]), a[2].ToString()); }},
    {"function StrGetPart(Str: String; part_number: Integer; Separator: Char='|'; QuoteChars: String=''): String",
     "ctString",
     "Возвращает подстроку по номеру из списка строк, разделённых указанным символом. Подстоки нумеруются с нуля. "
     "Separator - символ разделителя. QuoteChars - набор символов для закавычивания строк, включающих разделители.",
     [](TArguments a) -> Variant {
         return str_GetPart(a[0].ToString(), a[1].ToInt(), Separator(a[2]), a[3].ToString());
     }},
    {"function StringOfChar(Ch: Char; Count: Integer): String", "ctString",
     "Возвращает строку составленную из Count повторов символа Ch (до 32767 символов).",
     [](TArguments a) -> Variant { return QString(std::clamp(a[1].ToInt(), 0, 32767), FirstCharacter(a[0])); }},
};

} // namespace

TfsOtherFunctions::TfsOtherFunctions(TfsScript& script) : TfsRTTIModule(script)
{
    for (const CFunction& function : Functions)
        Script.AddMethod(
            function.Declaration,
            [this, &function](const QString&, TfsMethodHelper& caller) {
                return function.Compute({caller, Script});
            },
            function.Category, Localize(function.Help));
}
