/*
 * Runs a query frame against a database made by the test server and checks the grid, the status
 * texts, the sorting and the recovery after an error. The fixture stores each status text by its
 * panel and runs a first query from id 2, so a test body begins with fruits 2, 3 and 4 on show.
 * Later runs take the same path: text into the edit, then a click on the execute button.
 * Execute({}, false), by contrast, repeats the query without that click.
 */
#include "Controls/buttons/ButtonPict.h"
#include "Controls/grid/DBGridExt.h"
#include "CustomForms/FramCustomQry.h"
#include "platform/mysql/DBQuery.h"
#include "support/database/TestServer.h"
#include "support/input/Input.h"

namespace {

/// Lists the fruits whose id is at least the typed expression.
class TFruitFrame : public TFrameCustomQry {
public:
    TFruitFrame()
    {
        Connection->ExecSQL("create table fruit (id int, name varchar(20))");
        Connection->ExecSQL("insert into fruit values (1,'Яблуко'), (2,'Інжир'), (3,'Груша'), (4,'Айва')");
        SetParamControls(Row({"From", FromEdit}));
        // The frame learns of an edit here; the tests see it as ParamsChanged, which the next
        // successful run clears.
        connect(FromEdit, &QLineEdit::textChanged, this, [this] { ControlChange(FromEdit); });
    }
    void SaveSettings(const QString&) override {}
    void LoadSettings(const QString&) override {}

    const std::unique_ptr<TDBConnection> Connection = CTestServer::Instance().CreateDatabase("frames");
    QLineEdit* const FromEdit = Make<QLineEdit>(this, "FromEdit");

protected:
    // With an empty edit FillQuery would build "id>= order by id", which is no valid SQL, so the
    // run is refused beforehand.
    bool ParamsValid() override { return !FromEdit->text().isEmpty(); }
    void FillQuery(TDBQuery*) override
    {
        // The text goes in as part of the statement, so "nonsense" is read as a column name and
        // the server rejects it; the failure test relies on that.
        TDBQuery query(*Connection, "select * from fruit where id<:limit and id>=" + FromEdit->text() + " order by id");
        query.ParamByName("limit")->SetAsInteger(100);
        SetQuery(&query);
    }
};

class QueryFrame : public testing::Test {
protected:
    QueryFrame()
    {
        // Set before the first Run, so that its status texts are caught too.
        g_OnStatusText = [this](TStatusPanel panel, const QString& text) { Status[panel] = text; };
        Frame.resize(600, 400);
        Run("2");
    }
    // The hook captures this fixture, so it is cleared before Status is destroyed.
    ~QueryFrame() override { g_OnStatusText = {}; }

    void Run(const QString& from)
    {
        Frame.FromEdit->setText(from);
        Activate(&Frame);
        Click(Frame.ExecuteBtn);
    }
    QString CurrentName() const { return Frame.GetDataSet()->FieldByName("name")->GetAsString(); }

    CShownErrors Errors;
    std::map<TStatusPanel, QString> Status;
    TFruitFrame Frame;
};

TEST_F(QueryFrame, ShowsTheRowsTheirCountAndTheCurrentValue)
{
    EXPECT_TRUE(HasFocus(Frame.DBGrid));
    EXPECT_EQ(Status[spFound], "Знайдено:    3");
    // The cursor starts in the id column; one step right reaches the name, which the status then
    // shows.
    Press(Frame.DBGrid, Qt::Key_Right);
    EXPECT_EQ(Status[spCurrentValue], "Інжир");
    Press(Frame.DBGrid, Qt::Key_Down);
    EXPECT_EQ(Status[spCurrentValue], "Груша");

    Frame.GetDataSet()->SetFilter("id=4");
    Frame.GetDataSet()->SetFiltered(true);
    // The filter outlives the new run: four rows are loaded, only id 4 passes, and the full count
    // follows in brackets.
    Run("1");
    EXPECT_EQ(Status[spFound], "Знайдено:    1 (4)");

    Frame.CloseQuery();
    EXPECT_EQ(Status[spFound], "Знайдено:    0");
    EXPECT_EQ(Status[spCurrentValue], "");
}

TEST_F(QueryFrame, ARefreshKeepsTheOldFilterAndARefusedRunKeepsTheRows)
{
    Run("");
    EXPECT_TRUE(Frame.ParamsChanged && Frame.HasRows());

    Frame.Connection->ExecSQL("insert into fruit values (5,'Слива')");
    // The edit is empty now, yet the refresh still uses "2" and finds ids 2 to 5, four rows.
    Frame.Execute({}, false);
    EXPECT_EQ(Frame.GetDataSet()->GetRecordCount(), 4);
    EXPECT_TRUE(Frame.ParamsChanged);

    Run("5");
    EXPECT_EQ(CurrentName(), "Слива");
    EXPECT_FALSE(Frame.ParamsChanged);
}

TEST_F(QueryFrame, ATitleClickSortsUntilTheNextRun)
{
    const TRect title = Frame.DBGrid->CellRectEx(1, 0, true);
    const QPoint point(title.Left + 10, title.Top + 5);
    // The click has to go to the child widget under the title, with the point in that widget's own
    // coordinates.
    QWidget* header = Frame.DBGrid->childAt(point);
    Click(header, header->mapFrom(Frame.DBGrid, point));
    Frame.GetDataSet()->First();
    EXPECT_EQ(CurrentName(), "Айва");

    EXPECT_TRUE(Frame.LocateByFilter("id=3"));
    // Id 1 was not loaded by Run("2"), so the search fails and the cursor stays on the row found
    // before.
    EXPECT_FALSE(Frame.LocateByFilter("id=1"));
    EXPECT_EQ(CurrentName(), "Груша");

    // A refresh returns to the query's own order by id, so id 2 is first again.
    Frame.Execute({}, false);
    EXPECT_EQ(CurrentName(), "Інжир");
    EXPECT_EQ(Frame.DBGrid->GetOrderField(), "");
}

TEST_F(QueryFrame, AFailedQueryLeavesAnEmptyGridThatWorksAgain)
{
    Run("nonsense");
    EXPECT_EQ(Errors.Take().size(), 1);
    EXPECT_FALSE(Frame.HasRows());
    EXPECT_EQ(Status[spFound], "Знайдено:    0");
    // A wait cursor left behind by the failed run would show up here.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    Run("4");
    EXPECT_EQ(CurrentName(), "Айва");
}

} // namespace

TEST_F(QueryFrame, TheFilterControlsComeBackInPlaceOfTheCaption)
{
    QWidget* controls = Find(&Frame, "ParamControls");
    Frame.SetCaption("Фрукти");
    Frame.LblCaption->show();
    controls->hide();
    Frame.ExecuteBtn->hide();

    Frame.HookParamControls();
    // Asks about visibility relative to the frame, so the answer does not depend on the frame
    // itself being on screen.
    EXPECT_TRUE(Frame.FromEdit->isVisibleTo(&Frame));
    EXPECT_TRUE(Frame.LblCaption->isHidden());
    EXPECT_EQ(Frame.LblCaption->text(), "Фрукти");
    EXPECT_TRUE(Frame.ExecuteBtn->isHidden());
}
