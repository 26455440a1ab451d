/*
 * Checks how parameters written into SQL text are read, replaced and laid out for editing.
 * Descriptions are parsed first on their own and then inside whole statements by the scanner,
 * whose exact error texts are part of what is checked. Later tests put a literal in place of a
 * marker, split choice lists, match date spans to named periods and place editors in a window.
 * Tables of input and expected result stream the input on failure, which shows the row that broke.
 */
#include "support/main/Testing.h"

#include "params/ParamEditorFreeSpace.h"
#include "params/SqlLiterals.h"
#include "params/SqlParamNames.h"
#include "params/SqlScanner.h"
#include "params/editors/ChoiceList.h"
#include "params/editors/PeriodKinds.h"
#include "platform/runtime/StringList.h"

namespace {

// Fills a fresh description on each call, so nothing is left over from an earlier text.
ParamDescription Parsed(const QString& text, int languageId = 0)
{
    ParamDescription description;
    ParseParamDescription(description, text, languageId);
    return description;
}

} // namespace

TEST(ParamDescription, ReadsWordsQuotesAndBrackets)
{
    // The leading word goes under the empty key and modifier names are lowered, so T: becomes t. A
    // doubled quote inside quotes gives one, and quoted text loses leading spaces but keeps
    // trailing ones. Brackets are stripped only where they open the value: x( keeps its bracket
    // and does not swallow onch:. With language 0, l#419 is left out while k#0 and k# stay under
    // the keys as written.
    const std::pair<QString, ParamDescription> cases[] = {
        {" \t", {{"", ""}}},
        {"period T: dp l: (Report period)\r\n sp:u",
         {{"", "period"}, {"t", "dp"}, {"l", "Report period"}, {"sp", "u"}}},
        {"a l: 'It''s' hint: \"  x  \"", {{"", "a"}, {"l", "It's"}, {"hint", "x  "}}},
        {"a chs: (1|one, (2)|two)", {{"", "a"}, {"chs", "1|one, (2)|two"}}},
        {"a l: x( onch: Check (1) ) o:", {{"", "a"}, {"l", "x("}, {"onch", "Check (1) )"}, {"o", ""}}},
        {"a k#0: x k#: y l#419: z", {{"", "a"}, {"k#0", "x"}, {"k#", "y"}}},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(Parsed(text), expected) << text;

    // Locale ids are hexadecimal with or without 0x, and a space may follow the #. The caption for
    // the asked language is stored under plain l; 0x409 has none here, so Period stays.
    const QString translated = "p l: Period l#0x419: ru l# 422: uk";
    for (const auto& [language, caption] : {std::pair{0x419, "ru"}, {0x422, "uk"}, {0x409, "Period"}})
        EXPECT_EQ(Parsed(translated, language), (ParamDescription{{"", "p"}, {"l", caption}}));

    // Type names ignore case, and a name that is not known, such as date, falls back to a string
    // without an error.
    const std::pair<QString, ParamDataType> types[] = {{"int", PDT_Integer}, {"F", PDT_Float},   {"DT", PDT_Date},
                                                       {"dp", PDT_Period},   {"b", PDT_Boolean}, {"date", PDT_String}};
    for (const auto& [text, type] : types)
        EXPECT_EQ(GetParamDataType(Parsed("a t: " + text)), type) << text;
}

TEST(SqlScanner, NamesWhatIsWrongWithAText)
{
    // A bare name takes in the closing bracket of (:p), which is then refused as a character. In
    // :{a l: '}' the brace is inside quotes, so the description never ends. A parameter first used
    // bare may not be described later.
    const std::pair<QString, QString> cases[] = {
        {"(:p)", "Запрещенный символ в имени параметра:'p)'"},
        {":{a\nt: i}", "Запрещенный символ в имени параметра:'a\nt:'"},
        {":{a t}", "Отсутствует двоеточие в описании параметра a"},
        {":{a T: i t: f}", "Повторное использование модификатора в описании параметра a"},
        {":{a l: ((x)}", "Не закрытая скобка в описании параметра a"},
        {":{a l#42z: x}", "Ошибка записи locale id в имени параметра:'l#42z'"},
        {":{a l: '}'", "Не найдено завершающей скобки в определении параметра"},
        {":p :{p t: i}", "Повторное описание параметра :{p t: i}"},
        {"@@sql_mode", "Не найдено тело функции @sql_mode"},
        {"@f {a", "Не найдено завершающей скобки в определении функции @f"},
    };
    for (const auto& [text, message] : cases)
        EXPECT_EQ(MessageRaisedBy([&] { ScanSqlText(text, 0); }), message) << text;
    // The doubled quote counts as a character of the text, so the constant is still open at the
    // end.
    EXPECT_EQ(MessageRaisedBy([] { Parsed("a l: 'x''"); }),
              "Не завершенная кавычками текстовая константа в описании параметра a");
}

TEST(SqlScanner, FindsEachParameterOnceOutsideQuotesAndFunctions)
{
    // Markers inside either kind of quotes or a function body are passed over, as are @1, a lone
    // colon and the final @. Using a again without a description is allowed, and so is :{ b }
    // after :b. Function names are lowered, so @f replaces the body of @F.
    const QString text = "select 'a:b''@c', \":d\", @1 :{a l: '}'} : :b,:a\n@F{x=':y'} @f {z=2} :{ b } @";
    // The old entry has to vanish, since the names replace the list and are not added to it.
    TStringList names{"old"};
    GetDataSetParamNames(names, text);
    EXPECT_EQ(names.Lines(), (QStringList{"a", "b"}));
    EXPECT_EQ(ScanSqlText(text, 0).Functions, (std::map<QString, QString>{{"f", "z=2"}}));
}

TEST(SqlLiterals, AdjustOnlyAWholeComparison)
{
    // A null turns "= " into " is ", giving two spaces in "a  is null", and a value turns "is "
    // into "=". Operators that merely end in = stay as they are, and so do words that end in is,
    // such as basis and a_is.
    const std::tuple<QString, QString, QString> cases[] = {
        {"a = ", "null", "a  is null"}, {"a =\r\n", "NULL", "a  is NULL"}, {"a = ", "5", "a = 5"},
        {"a IS ", "5", "a =5"},         {"(a)is ", "5", "(a)=5"},          {"a is ", "null", "a is null"},
        {"a >= ", "null", "a >= null"}, {"a <= ", "null", "a <= null"},    {"a != ", "null", "a != null"},
        {"basis ", "5", "basis 5"},     {"a_is ", "5", "a_is 5"},          {"", "null", "null"}};
    for (const auto& [before, literal, expected] : cases) {
        QString sql = before + ":p and b";
        // The result is the position just past the literal in the changed text: for "a = " and
        // null it is 10, where the marker had ended at 6.
        EXPECT_EQ(ReplaceWithSqlLiteral(sql, before.size(), before.size() + 2, literal), expected.size()) << before;
        EXPECT_EQ(sql, expected + " and b");
    }
}

TEST(ChoiceList, PairsCaptionsWithValues)
{
    // An entry without a bar is its own value. Quotes protect commas and bars but drop the line
    // break, and a doubled quote is halved only inside them. An unclosed quote runs to the end,
    // and an empty text still gives one empty entry.
    const std::tuple<QString, QStringList, QStringList> cases[] = {
        {" a, b ", {"a", "b"}, {"a", "b"}},
        {"North|1,\r\nSouth | 2,3", {"North", "South", "3"}, {"1", "2", "3"}},
        {"'x,|\ny'|1,it''s,'it''s'", {"x,|y", "it''s", "it's"}, {"1", "it''s", "it's"}},
        {"All|,'open, still", {"All", "open, still"}, {"", "open, still"}},
        {"", {""}, {""}}};
    for (const auto& [text, captions, values] : cases) {
        EXPECT_EQ(ParseChoiceList(text, PDT_String).Captions, captions) << text;
        EXPECT_EQ(ParseChoiceList(text, PDT_String).Values, values) << text;
    }
    // Dates are rewritten in full form without their time, and the empty entry after the last
    // comma is accepted for a date too.
    EXPECT_EQ(ParseChoiceList("1.2.2024 10:00,", PDT_Date).Values, (QStringList{"01.02.2024", ""}));
    for (const ParamDataType type : {PDT_Integer, PDT_Float, PDT_Date})
        EXPECT_EQ(MessageRaisedBy([&] { ParseChoiceList("x", type); }),
                  "Одно или несколько значений параметра выбора не совпадают с типом параметра");
}

TEST(PeriodKinds, CoverASpanWithTheShortestKind)
{
    const QStringList captions = PeriodKindCaptions();
    // Kinds with an empty caption are gaps in the numbering and are skipped; the others must be
    // recognised again from their own period.
    for (int kind = 0; kind < captions.size(); ++kind)
        EXPECT_TRUE(captions[kind].isEmpty() || KindOfPeriod(PeriodOfKind(kind, 2024)) == kind) << kind;
    EXPECT_EQ(PeriodOfKind(captions.indexOf("грудень"), 2024).ToText(), "01.12.2024&01.01.2025");
    EXPECT_EQ(PeriodOfKind(captions.indexOf("II квартал"), 2024).ToText(), "01.04.2024&01.07.2024");
    EXPECT_EQ(PeriodOfKind(captions.indexOf("2 роки з"), 2024).ToText(), "01.01.2024&01.01.2026");

    // The end of a span is the day after its last one, so 15.12.2024&01.01.2025 is still December,
    // while an end of 02.01.2025 reaches into another year. Four years have no kind, which leaves
    // the caption empty.
    const std::pair<QString, QString> cases[] = {
        {"10.02.2024&20.02.2024", "лютий"},     {"10.02.2024", "лютий"},
        {"20.02.2024&02.03.2024", "I квартал"}, {"01.02.2024&15.03.2024", "I квартал"},
        {"01.02.2024&01.05.2024", "I квартал"}, {"10.02.2024&02.04.2024", "1 рік з"},
        {"15.12.2024&01.01.2025", "грудень"},   {"15.11.2024&02.01.2025", "1 рік з"},
        {"01.01.2020&01.01.2024", ""}};
    for (const auto& [text, caption] : cases)
        EXPECT_EQ(captions.value(KindOfPeriod(CPeriod::Parse(text))), caption) << text;
    // Unreadable text gives a period starting today; the tolerance of one day allows for midnight
    // passing between the two calls.
    for (const char* unreadable : {"soon", "01.02.2024&", "01.01.1500"})
        EXPECT_NEAR(CPeriod::Parse(unreadable).Start.Val, Date().Val, 1) << unreadable;
}

TEST(FreeSpace, FillsRowsAndThenTheStepsBesideTallEditors)
{
    CParamEditorFreeSpace space({500, 300});
    // Passes one size twice, which leaves an editor no room to stretch.
    const auto take = [&](int width, int height, bool startsRow = false, bool endsRow = false) {
        return space.Take({width, height}, {width, height}, startsRow, endsRow).topLeft();
    };
    EXPECT_EQ(take(150, 25), QPoint(0, 0));
    EXPECT_EQ(take(150, 25), QPoint(150, 0));
    // After two editors 300 of the 500 are taken, so a width of 250 has to open a new row.
    EXPECT_EQ(take(250, 40), QPoint(0, 25));
    EXPECT_EQ(take(100, 25), QPoint(250, 25));
    EXPECT_EQ(space.Corners, (std::vector<QPoint>{{0, 65}, {250, 50}, {350, 25}}));

    EXPECT_EQ(take(100, 80, true), QPoint(0, 65));
    EXPECT_EQ(take(100, 25, false, true), QPoint(100, 65));
    // The row was ended, so this one goes below its neighbour but stays beside the editor of
    // height 80. Its huge second width is cut to the 400 left.
    EXPECT_EQ(space.Take({100, 25}, {65535, 25}, false, false), QRect(100, 90, 400, 25));
    // The step beside the tall editor runs from 115 to 145, so a height of 31 misses it by one and
    // goes underneath, which makes 145 + 31 = 176 used.
    EXPECT_EQ(take(100, 31), QPoint(0, 145));
    EXPECT_EQ(space.UsedHeight(), 176);
}
