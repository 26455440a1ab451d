/*
 * Checks which rows a filter expression selects, how LIKE patterns match and where sorted rows
 * land. Filters and orders go through the fixture, which sets the text and then switches it on,
 * and the result is read back as a string of ids. Pattern matching is also tested directly, with
 * the character by character route serving as reference for the one on folded text. The last tests
 * edit and add rows while a filter or order is in force, so stale results would show up.
 */
#include "Parties.h"

#include "platform/dataset/LikePattern.h"

namespace {

using FilterAndOrder = CParties;

TEST_F(FilterAndOrder, ExpressionsSelectRows)
{
    // AND binds tighter than OR. A comparison with null is not true even under not, so row 3 is
    // missing from "not price = 10.5" and row 5 from "name like '%%'". Texts compare by the
    // alphabet and not by character code: ґ comes before Ж although its code is higher. Two
    // columns may be compared with each other, as in price > id.
    const std::pair<const char*, const char*> cases[] = {{" ", "12345"},
                                                         {"id=2", "2"},
                                                         {"ID<>2", "1345"},
                                                         {"price <= -2 or price > id", "124"},
                                                         {"id=1 OR id=2 AND id=3", "1"},
                                                         {"(id=1 or id=2) and not (price = 10.5)", "2"},
                                                         {"not price = 10.5", "25"},
                                                         {"[name] = 'об''ЄКТ'", "3"},
                                                         {"name like '%''%' or name like 'ї_ак'", "13"},
                                                         {"name like '%%'", "1234"},
                                                         {"name < 'Ж'", "24"},
                                                         {"day >= '15.01.2020'", "14"},
                                                         {"day is null and name is not null", "3"},
                                                         {"id not in (1, 5)", "234"}};
    Data.SetFilterOptions({foCaseInsensitive});
    for (const auto& [expression, expected] : cases) {
        FilterBy(expression);
        EXPECT_EQ(Ids(), expected) << expression;
    }
    FilterBy("name like 'ї%' or name = 'ҐАНОК'");
    EXPECT_EQ(Ids(), "12");
    // Changing the options has to run the active filter again: neither lowercase ї% nor uppercase
    // ҐАНОК fits a name once case counts.
    Data.SetFilterOptions({});
    EXPECT_EQ(Ids(), "");
}

TEST_F(FilterAndOrder, ABadFilterOrOrderChangesNothing)
{
    FilterBy("id > 3");
    // The last text opens 100,000 brackets and must end in an exception, not in a stack overflow.
    // The message shows only its first 20 characters.
    for (const QString& expression : QStringList{"id", "id =", "nobody = 1", "(id = 1", "id = 1)", "name = 'a",
                                                 "id = 1.2.3", "name like 5", "id = 'один'", QString(100'000, u'(')})
        EXPECT_THROW(Data.SetFilter(expression), Exception) << expression.left(20);
    EXPECT_THROW(OrderBy("nobody Desc"), EDatabaseError);
    // The text is refused before it is stored, so both the old filter and the rows it selects are
    // still in place.
    EXPECT_EQ(Data.GetFilter(), "id > 3");
    EXPECT_EQ(Ids(), "45");
}

TEST_F(FilterAndOrder, PatternsBacktrack)
{
    // After a mismatch the last % has to take one more character and try again: %aab fits aaab
    // only from its second letter, and %ab fits abab only at the end. A % in the text itself is an
    // ordinary character.
    const std::tuple<const char*, const char16_t*, bool> cases[] = {
        {"%aab", u"aaab", true}, {"%a%a", u"a", false},  {"a%b%c", u"abcbc", true}, {"%_b", u"b", false},
        {"%ab", u"abab", true},  {"%ab", u"aba", false}, {"", u"", true},           {"", u"a", false},
        {"%", u"", true},        {"a_%%", u"ab", true},  {"%b%", u"a%", false},     {"_%_", u"ab", true}};
    for (const auto& [pattern, text, expected] : cases)
        EXPECT_EQ(CLikePattern(pattern, false).Matches(text), expected) << pattern;
}

// A text read for a filter is folded once and a "%x%" pattern searched for as a plain text: every answer must be
// the one that matching character by character gives.
TEST_F(FilterAndOrder, FoldedTextsMatchAsThePlainOnes)
{
    // Picked to part the two routes if anything can: single and doubled wildcards, a backslash,
    // letters such as ß and İ whose case forms are irregular, and characters that take two UTF-16
    // units.
    const QString patterns[] = {"%петренко%", "%ПЕТ%", "%№ 4711%", "%тов «буд%", "петр%", "%КО",   "_етр%",
                                "%е_р%",      "%%",    "%",        "",           "%\\%",  "%ґан%", "%Ї%",
                                "%i%",        "%ß%",   "%𝐀%",      "%_%_%",      "%%a%%", "a",     "%ab%ab%"};
    const QString texts[] = {
        "Петренко Василь", "ПЕТРЕНКО", "петр", "ҐАНОК", "Їжак", "a\\b", "",  "№ 4711", "ТОВ «Будівельна»",
        "STRASSE",         "straße",   "İ",    "I",     "𝐀",    "𝐚",    "a", "abab",   "aab"};
    int matches = 0;
    // One buffer serves all the calls, so a folded text is used before the next one is made.
    QString folded;
    for (const bool ignoreCase : {false, true}) {
        for (const QString& pattern : patterns) {
            const CLikePattern like(pattern, ignoreCase);
            for (const QString& text : texts) {
                const bool plain = like.Matches(text);
                // Folding is the caller's part and is done only when case is ignored; otherwise
                // the text goes in as it is.
                EXPECT_EQ(like.MatchesFolded(ignoreCase ? FoldCase(text, folded) : QStringView(text)), plain)
                    << pattern << " " << text << " " << ignoreCase;
                matches += plain;
            }
        }
    }
    // Two routes that never matched would agree as well, so a minimum of real matches is required.
    EXPECT_GT(matches, 60);
    // The pattern is folded by CLikePattern itself, but only when it was built to ignore case.
    EXPECT_TRUE(CLikePattern("%ПЕТ%", true).MatchesFolded(FoldCase(u"петро", folded)));
    EXPECT_FALSE(CLikePattern("%ПЕТ%", false).MatchesFolded(u"петро"));
}

TEST_F(FilterAndOrder, ATextFilterFollowsEditedRows)
{
    Data.SetFilterOptions({foCaseInsensitive});
    FilterBy("name like '%ЖА%'");
    EXPECT_EQ(Ids(), "1");
    // The edits are made with the filter off, so neither row leaves view halfway. Switching it on
    // again must judge the new names: 4 now fits and 1 no longer does.
    Data.SetFiltered(false);
    Data.Locate("id", 4);
    Data.Edit();
    Data.FieldByName("name")->SetAsString("Біржа");
    Data.Post();
    Data.First();
    Data.Edit();
    Data.FieldByName("name")->SetAsString("Їнак");
    Data.Post();
    Data.SetFiltered(true);
    EXPECT_EQ(Ids(), "4");
    // A row added under the filter is judged when it is posted and joins at once.
    Add(6, "жабка");
    EXPECT_EQ(Ids(), "46");
}

TEST_F(FilterAndOrder, OrdersKeepTheCurrentRecord)
{
    // Nulls come first in ascending order and last in descending. Equal prices of rows 1 and 4
    // keep their raw order both ways, unless a further field decides: day puts 4 before 1. A field
    // named a second time adds nothing, and an empty list restores the raw order.
    const std::pair<const char*, const char*> cases[] = {{"name", "52413"},
                                                         {"name Desc", "31425"},
                                                         {"price Asc", "32514"},
                                                         {"price desc", "14523"},
                                                         {"price Desc, day,price Asc", "41523"},
                                                         {"day Asc,name", "53241"},
                                                         {"", "12345"}};
    for (const auto& [fields, expected] : cases) {
        OrderBy(fields);
        EXPECT_EQ(Ids(), expected) << fields;
        EXPECT_EQ(Id(), 1);
    }
    // The current record moves to another row number with each order, yet that does not count as a
    // scroll.
    EXPECT_EQ(Scrolls, 0);
}

TEST_F(FilterAndOrder, PostedRowsTakeTheirPlaceOrGoOutOfSight)
{
    FilterBy("id <> 0");
    // Id 0 fails the filter, so this row is out of sight as soon as it is posted.
    Add(0, "Гора");
    Add(6, "Іван");
    EXPECT_EQ(Ids(), "123456");
    OrderBy("name");
    Add(7, "Дім");
    // The null name of 5 leads, and Дім goes between ґанок and Євген while staying the current
    // record.
    EXPECT_EQ(Ids(), "5274613");
    EXPECT_EQ(Id(), 7);

    Data.Edit();
    Data.FieldByName("name")->SetAsString("Яр");
    Data.Post();
    EXPECT_EQ(Ids(), "5246137");
    Data.Edit();
    Data.FieldByName("id")->SetAsInteger(0);
    Data.Post();
    // The edited row was last and now fails the filter, so the row that becomes last is current.
    EXPECT_EQ(Id(), 3);

    Data.SetOrdered(false);
    Data.SetFiltered(false);
    // With both switched off the hidden rows show again in the order they were added; the two
    // zeros are Гора and the former 7.
    EXPECT_EQ(Ids(), "12345060");
}

} // namespace
