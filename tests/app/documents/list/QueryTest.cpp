/*
 * Runs the document list's query on the listed contracts and compares the ids or texts of its
 * rows, in order, with an expected string. The filter tests go through one helper that opens a new
 * query as executor 1, so contracts 6 and 7 come only with branches. The colour test instead
 * rewrites contract 7 and passes its row to ApplyRowColors.
 */
#include "ListData.h"
#include "app/documents/DocListColors.h"
#include "app/documents/list/DocumentGrid.h"
#include "app/documents/list/DocumentQuery.h"
#include "platform/mysql/DBQuery.h"
#include "platform/runtime/ScopeExit.h"
#include "support/appdata/AppData.h"
#include "support/grid/TestGrid.h"

namespace {

class ListQuery : public testing::Test {
protected:
    ListQuery() { InsertListedContracts(); }

    // Overwrites the executor in its own copy of the filter. A filter that leaves one contract
    // gives that row's text alone.
    static QString Listed(CDocumentFilter filter, const QString& field = "dc_id")
    {
        filter.ExecutorId = 1;
        const auto query = CreateDocumentQuery(filter);
        query->Open();
        return FieldTexts(*query, field);
    }

    CAppData Data;
};

} // namespace

TEST_F(ListQuery, EachConditionChoosesItsContracts)
{
    // A firm one level below office 4, with a contract of its own: it is in none of the expected
    // lists, even with branches.
    Sql("insert into owned_firms (of_id, of_of_id_parent, of_kind, of_name, of_shortname) values (9, 4, 2, 'а', 'а')");
    Sql("insert into documents (dc_kind, dc_state, dc_u_id, dc_of_id_curr) values (1, 2, 1, 9)");
    // Price bounds are cut to cents, not rounded: 10.999 to 19.989 acts as 10.99 to 19.98, which
    // takes contract 4 at 10.99 and leaves out 3 at 19.99. Project 2 passes the date filters
    // without dates, but no price filter without a price. Date bounds are inclusive.
    const std::pair<CDocumentFilter, QString> cases[] = {
        {{}, "2,1,3,4"},
        {{.WithBranches = true}, "2,1,3,4,6,7"},
        {{.WorkKindId = 2}, "2,3"},
        {{.State = ProjectOrActiveStates}, "2,1"},
        {{.State = DB_DC_STATE_DELETED}, "5"},
        {{.PriceEnd = 19.99}, "3,4"},
        {{.PriceBegin = 10.999, .PriceEnd = 19.989}, "4"},
        {{.PriceBegin = 20, .PriceEnd = 1000}, "1"},
        {{.PriceBegin = 0}, "1,3,4"},
        {{.Start = {.Begin = Day(3, 10)}}, "2,3,4"},
        {{.Start = {.End = Day(3, 10)}}, "2,1,3"},
        {{.Stop = {Day(4, 2), Day(5, 1)}}, "2,4"},
    };
    for (int number = 0; const auto& [filter, ids] : cases)
        EXPECT_EQ(Listed(filter), ids) << "case " << number++;
}

TEST_F(ListQuery, TheTextIsLookedForEverywhereAndIsNeverSql)
{
    // Only * and ? are wildcards: "50%" misses the "505" of contract 3, which "зни*50" finds.
    // Agreement 11 is searched under its contract, cancelled 12 is not.
    const std::pair<QString, QString> cases[] = {
        {"50%", "1"},     {"зни*50", "1,3"},    {"?-4", "4"},     {"д'ячен", "1"},   {"31.12.1999", "1"},
        {"кадастр", "1"}, {"аркуш", "1"},       {"власний", "1"}, {"чинний", "1"},   {"скасований", ""},
        {"1234,56", "1"}, {"777,70", "1"},      {"888,80", ""},   {"Ткаченко", "3"}, {"office@", "2,1,3,4"},
        {"_", ""},        {"' or 1=1 -- ", ""}, {"\\", ""},
    };
    for (const auto& [text, ids] : cases)
        EXPECT_EQ(Listed({.Text = text}), ids) << text;
}

TEST_F(ListQuery, JoinsPersonsAndDescribesTheSigner)
{
    // Without an authorization the signer's text ends after the name; contract 3, signed under
    // order 7, still shows one.
    Sql("update orders set ord_authorization=null where ord_id=1");
    const CDocumentFilter active{.State = DB_DC_STATE_ACTIVE};
    EXPECT_EQ(Listed(active, "cust_name1"), "Д'яченко; Замовник 1");
    EXPECT_EQ(Listed(active, "cnt_addition"), "2");
    EXPECT_EQ(Listed(active, "ordr"), "Директор Бондаренко Віктор Степанович");
    EXPECT_EQ(Listed({.State = DB_DC_STATE_COMPLETED}, "ordr"),
              "Заступник директора Ткаченко Ірина Юріївна, на підставі довіреності № 3");
}

TEST_F(ListQuery, RowsAreColouredByStateAndDaysLeft)
{
    const CScopedValue colors(g_DocListColors, CDocListColors());
    g_DocListColors.Completed = {clBlue, clYellow, clSilver, drsStrikeOut};
    // Contract 7 is the only one listed for executor 4, so the opened query stands on it. Counting
    // from curdate() keeps the days left independent of the day of the run.
    const auto canvasFor = [](int state, int daysLeft, int term, bool highlighted = false) {
        Sql(QString("update documents set dc_state=%1, dc_date_finish_curr=curdate() + interval %2 day, "
                    "dc_term_curr=%3 where dc_id=7")
                .arg(state)
                .arg(daysLeft)
                .arg(term));
        const auto query = CreateDocumentQuery({.ExecutorId = 4});
        query->Open();
        TGridCanvas canvas;
        ApplyRowColors(*query, highlighted, canvas);
        return canvas;
    };
    // With a term of 90 an active contract turns red at 30 days left, not at 31, and stays red
    // when overdue; a zero term prevents that.
    const std::tuple<int, int, int, TColor> cases[] = {
        {2, 31, 90, clWindowText}, {2, 30, 90, clRed},  {2, -5, 90, clRed},
        {2, -5, 0, clWindowText},  {1, 5, 90, clGreen}, {4, 5, 90, clMaroon},
    };
    for (const auto& [state, daysLeft, term, color] : cases) {
        EXPECT_EQ(canvasFor(state, daysLeft, term).FontColor, color) << state << ' ' << daysLeft << ' ' << term;
        EXPECT_EQ(canvasFor(state, daysLeft, term).BrushColor, clWindow);
    }
    EXPECT_EQ(canvasFor(3, 5, 90).BrushColor, clSilver);
    // Highlighting swaps in the second colour for the font and drops the silver background, but
    // keeps the strike-out.
    const TGridCanvas highlighted = canvasFor(3, 5, 90, true);
    EXPECT_EQ(highlighted.FontColor, clYellow);
    EXPECT_EQ(highlighted.BrushColor, clWindow);
    EXPECT_TRUE(highlighted.Font.strikeOut() && !highlighted.Font.underline());
}
