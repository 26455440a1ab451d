#include "support/grid/TestGrid.h"
#include "support/input/Input.h"
#include "support/main/Testing.h"
#include "support/shell/RunningProgram.h"

#include "Common/options/Options.h"
#include "Controls/buttons/ButtonPict.h"
#include "Controls/combo/ComboBoxExt.h"
#include "Controls/grid/DBGridExt.h"
#include "Frames/params/FramDataSetParams.h"
#include "app/queries/MorvekFramCustomQueries.h"
#include "app/reference/firms/MorvekFramOwnedFirms.h"
#include "app/reference/firms/MorvekSelectOwnedFirmFrm.h"
#include "app/reference/operators/MorvekFramUsers.h"
#include "app/reference/operators/MorvekSelectUserFrm.h"
#include "params/CustomParamEditor.h"
#include "params/SqlLiterals.h"
#include "platform/mysql/DBQuery.h"
#include "platform/runtime/Encoding.h"
#include "platform/runtime/Text.h"

#include <QListView>
#include <QPointer>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {

class CStatisticsTab {
public:
    explicit CStatisticsTab(TTestData data = TTestData::Firm) : Program(data, {}) {}

    /// The name is also the caption.
    static void Store(const QString& name, const QString& text, const QString& options = {})
    {
        Sql("insert into custom_queries (cq_name, cq_caption, cq_text, cq_options, cq_flags) values (" +
            QuoteSqlText(name) + "," + QuoteSqlText(name) + "," + QuoteSqlText(text) + "," + QuoteSqlText(options) +
            ", 0)");
    }

    void Start(const QString& login = "admin")
    {
        Program.Start(login);
        Program.MainForm().ActivateTab(MainTab::Statistics);
        Activate(&Program.MainForm());
    }

    TFrameCustomQueries& Frame() const { return *Find<TFrameCustomQueries>(&Program.MainForm(), "FrameStatistics"); }
    TFrameDataSetParams& Panel() const { return *Frame().FrameDSParams; }
    void Set(const QString& name, const QString& value) const { Panel().Editors.FindByName(name)->SetValue(value); }

    /// Clicks the query in the open list.
    void Select(const QString& caption) const
    {
        auto* list = Frame().QueriesCombo->findChild<QListView*>(QString(), Qt::FindDirectChildrenOnly);
        const QModelIndex item = list->model()->index(Frame().QueriesCombo->Items.IndexOf(caption), 0);
        list->scrollTo(item);
        Click(list, list->visualRect(item).center());
    }

    /// Runs the query and gives a field's values.
    QString Run(const QString& field)
    {
        Click(Frame().ExecuteToolButton);
        const TDBQuery* result = Frame().GetDataSet();
        return result && result->GetActive() ? FieldTexts(*result, field) : "<no result>";
    }

    CRunningProgram Program;
};

QString Column(const QString& query)
{
    return SqlRows(query).join(u',');
}

} // namespace

TEST(StatisticsTab, DemoQueriesAgreeWithPlainSql)
{
    CStatisticsTab tab(TTestData::Demo);
    tab.Start("odesa");
    const QString contracts = " from documents where dc_kind = 1 and dc_of_id_curr in (3, 5) and ";

    tab.Select("Договори за видами робіт");
    EXPECT_EQ(tab.Run("contracts"),
              Column("select count(*)" + contracts + "dc_state in (2, 3) and year(dc_date) = year(curdate()) " +
                     "group by dc_wk_id order by (select wk_name from work_kinds where wk_id = dc_wk_id)"));

    tab.Select("Договори за філіями");
    tab.Run("completed");
    double thousands = 0;
    for (TDataSet* result = tab.Frame().GetDataSet(); !result->GetEof(); result->Next())
        thousands += result->FieldByName("completed")->GetAsFloat();
    EXPECT_GT(thousands, 0);
    EXPECT_NEAR(thousands * 1000, Column("select sum(dc_price_curr)" + contracts + "dc_state = 3").toDouble(), 0.01);
    Choose(Find<QComboBox>(&tab.Panel(), "kind"), "Землеустрій");
    const QString byBranch = " group by dc_of_id_curr order by dc_of_id_curr desc";
    EXPECT_EQ(tab.Run("contracts"),
              Column("select count(*)" + contracts + "dc_state in (2, 3) and dc_wk_id = 1" + byBranch));
    Click(Find(&tab.Panel(), "dated"));
    tab.Set("period", "01.01.1990&31.12.1990");
    EXPECT_EQ(tab.Run("contracts"), "0,0");

    tab.Select("Договори, що закінчуються");
    EXPECT_FALSE(Find(&tab.Panel(), "days")->isVisible());
    Choose(Find<QComboBox>(&tab.Panel(), "term"), "іншого строку");
    Retype(Find(&tab.Panel(), "days"), "400");
    Type(Find(&tab.Panel(), "least"), "20000,5");
    const QString ending = Column("select dc_number" + contracts + "dc_state = 2 and dc_price_curr >= 20000.5 and " +
                                  "datediff(dc_date_finish_curr, curdate()) between 0 and 400 " +
                                  "order by dc_date_finish_curr, dc_number");
    EXPECT_FALSE(ending.isEmpty());
    EXPECT_EQ(tab.Run("dc_number"), ending);

    tab.Select("Пошук договорів за сторонами");
    const QStringList numbers = SqlRows("select dc_number" + contracts + "dc_state = 3 order by dc_date desc limit 2");
    Type(Find(&tab.Panel(), "numbers"), numbers.join(u'\n'));
    QStringList found = tab.Run("dc_number").split(u',');
    found.removeDuplicates();
    EXPECT_EQ(found, numbers);

    tab.Select("Робота оператора за місяцями");
    EXPECT_EQ(tab.Run("contracts"), Column("select sum(dc_kind = 1) from documents where dc_u_id = 3 and dc_state < 5 "
                                           "and dc_date > curdate() - interval 1 year group by left(dc_date, 7)"));

    tab.Set("operator", "1||\"Я\"");
    tab.Program.Dialogs.ExpectMessage("Ви не маєте права");
    EXPECT_EQ(tab.Run("contracts"), "<no result>");
}

TEST(StatisticsTab, ExecutorsAndOperatorsAreChosenInTheirDialogs)
{
    CStatisticsTab tab;
    tab.Store("a", "select :{firm t: i qor: sel sp: Eu restricted: 1} firm, :{user qor: sel sp: U} name");
    tab.Start("odesa");
    CDialogs& dialogs = tab.Program.Dialogs;
    dialogs.Expect<TSelectOwnedFirmForm>([](TSelectOwnedFirmForm& form) {
        QTreeWidgetItem* root = form.Frame->TreeView->topLevelItem(0);
        EXPECT_EQ(root->text(0), "Одеська філія");
        form.Frame->TreeView->setCurrentItem(root->child(0));
        Idle();
        ClickButton(form, "SelButton");
    });
    Click(Find(&tab.Panel(), "firmSelectButton"));
    dialogs.ExpectAndClick("TSelectOwnedFirmForm", "CancelBtn");
    Click(Find(&tab.Panel(), "firmSelectButton"));
    EXPECT_EQ(tab.Panel().GetParamValueText("firm"), "5||\"Ізмаїльське відділення\"");

    dialogs.Expect<TSelectUserForm>([](TSelectUserForm& form) {
        form.Frame->Execute();
        EXPECT_TRUE(form.Frame->LocateByFilter("u_id=3"));
        Idle();
        ClickButton(form, "SelButton");
    });
    Click(Find(&tab.Panel(), "userSelectButton"));
    EXPECT_EQ(tab.Run("firm"), "5");
    EXPECT_EQ(tab.Run("name"), "Єременко Марія Іванівна");
}

TEST(StatisticsTab, TextsReachTheServerAsTyped)
{
    CStatisticsTab tab;
    tab.Store("echo",
              "/* :{plain r: 2} */\u0402-- :plain\u0402\u0402select hex(:plain ) plain, hex(:{bound r: 2 sp: b}) bound,"
              " (select count(*) from users where u_name = :bound ) named");
    tab.Start();
    for (const QString text : {"a\\' or 1=1 -- ", "*/ select 1 /*", "100% :x @f{ \"Ґ\" \\", "1\r\nselect 2 -- ", ""}) {
        tab.Set("plain", text);
        tab.Set("bound", text);
        EXPECT_EQ(tab.Run("plain"), text.toUtf8().toHex().toUpper()) << text;
        EXPECT_EQ(tab.Run("bound"), text.toUtf8().toHex().toUpper()) << text;
    }
    tab.Set("bound", "Їжакевич Дар'я Сергіївна");
    EXPECT_EQ(tab.Run("named"), "1");
}

TEST(StatisticsTab, StaysUsableAfterABrokenQuery)
{
    CStatisticsTab tab;
    tab.Start();
    tab.Program.Dialogs.ExpectMessage("Не вибрано запит");
    EXPECT_EQ(tab.Run("n"), "<no result>");

    tab.Store("a", "select :{n t: i ini: 7 sp: u} n");
    tab.Store("b", "select :{n t: i l}");
    tab.Store("c", "@f{}");
    tab.Start();
    tab.Program.Dialogs.ExpectMessage(
        "Помилка в запиті:\nБракує двокрапки в описі параметра n\nЗверніться до адміністратора");
    tab.Select("b");
    tab.Select("c");
    EXPECT_EQ(tab.Run("n"), "<no result>");
    tab.Select("a");
    EXPECT_EQ(tab.Run("n"), "7");
    Retype(Find(&tab.Panel(), "n"), "\b");
    tab.Program.Dialogs.ExpectMessage("Неправильне значення");
    EXPECT_EQ(tab.Run("n"), "<no result>");
}

TEST(StatisticsTab, SurvivesATimeOutUnderAHandlersMessage)
{
    CStatisticsTab tab;
    tab.Store("a", "select :{n t: i onch: message} n");
    tab.Start();
    const QPointer<QWidget> field = Find(&tab.Panel(), "n");
    tab.Program.Dialogs.Expect("MessageBox", [&](QDialog& box) {
        tab.Program.MainForm().PostMessage(WM_DO_AUTO_LOGOUT);
        Idle();
        EXPECT_FALSE(tab.Program.MainForm().IsTabAvailable(MainTab::Statistics));
        EXPECT_TRUE(field);
        ClickButton(box, "BtnOk");
    });
    Type(field, "5");

    Sql("delete from custom_queries");
    tab.Program.LogIn("odesa");
    EXPECT_EQ(tab.Panel().EditorCount(), 0);
}

TEST(StatisticsTab, RemembersEachQueryForEachOperator)
{
    CStatisticsTab tab;
    tab.Store("a", "select :{n t: i ini: 1} n");
    tab.Store("b", "select :{city sp: h} city, 2 other", "columns={ { other, 50, true, \"Інше\" } }");
    tab.Start();
    Retype(Find(&tab.Panel(), "n"), "5");
    tab.Select("b");
    for (const char* city : {"Київ", " Львів=1 "}) {
        Retype(Find(&tab.Panel(), "city"), city);
        tab.Run("city");
    }
    tab.Frame().DBGrid->ColumnByFieldName("city")->SetIndex(0);
    tab.Frame().DBGrid->ColumnByFieldName("city")->SetWidth(123);
    tab.Select("a");
    EXPECT_EQ(tab.Run("n"), "5");
    // Left again without a run, when the grid is empty.
    tab.Select("b");
    tab.Program.LogIn("odesa");
    EXPECT_EQ(tab.Frame().QueriesCombo->GetText(), "a");
    EXPECT_EQ(tab.Panel().GetParamValueText("n"), "1");
    tab.Program.LogIn("operator");
    EXPECT_EQ(tab.Panel().EditorCount(), 0);

    tab.Start();
    EXPECT_EQ(tab.Frame().QueriesCombo->GetText(), "b");
    EXPECT_EQ(Find<TComboBoxExt>(&tab.Panel(), "city")->Items.GetTexts(), (QStringList{" Львів=1 ", "Київ"}));
    EXPECT_EQ(tab.Run("city"), " Львів=1 ");
    EXPECT_EQ(tab.Frame().DBGrid->GetColumn(0)->GetWidth(), 123);
    EXPECT_EQ(tab.Frame().DBGrid->GetColumn(1)->GetTitle()->GetCaption(), "Інше");

    g_MemOptions->WriteInteger("HostFrameStatistics", "FrameLayout", "ParamPanelHeight", 222);
    g_MemOptions->WriteInteger("HostFrameStatistics", "FrameLayout", "LeftPanelWidth", 0);
    tab.Frame().LoadSettings("Host");
    tab.Start();
    EXPECT_EQ(tab.Frame().ParamPnl->height(), 222);
    EXPECT_EQ(tab.Frame().PanelLeft->width(), 30);
}

TEST(StatisticsTab, FormatsTheResultAndDescribesItForChartsAndExports)
{
    CStatisticsTab tab;
    tab.Store("Звіт",
              "select binary 'к' k, 1234.5 a, 2.5e0 b, 1234.5 ba, :{n t: i ini: 3 l: Число} + :{on t: b} + :{h sp: iP "
              "t: i ini: 0} c",
              "Columns={ { k, 50, true, \"Ключ\" }, { a, 50, true, \"Сума\" } }\r\nGRID_numerics= A : 2, b:13, c:\r\n"
              "chartx=K\r\nchartY=a, missing,,b");
    tab.Start();
    QString name, caption, x, xCaption, y, yCaptions;
    TDataSet* dataSet = nullptr;
    TStringList params;
    const auto chart = [&] {
        return tab.Frame().GetChartSettings(name, caption, x, xCaption, y, yCaptions, dataSet, &params);
    };
    EXPECT_FALSE(chart());

    tab.Run("k");
    QStringList cells;
    for (const auto& column : *tab.Frame().DBGrid->GetColumns())
        cells += column->GetDisplayText().simplified();
    EXPECT_EQ(cells, (QStringList{"к", "1 234,50", "2,500000000000", "1234,5", "3"}));
    ASSERT_TRUE(chart());
    EXPECT_EQ((QStringList{name, x, xCaption, y, yCaptions}), (QStringList{"Звіт", "K", "Ключ", "a|b", "Сума|b"}));
    EXPECT_EQ(dataSet, tab.Frame().GetDataSet());
    EXPECT_EQ(params.Lines(), (QStringList{"Число: 3", "on: ні"}));

    const QTemporaryDir folder;
    constexpr int WindowsTextFilter = 6;
    tab.Program.Dialogs.ExpectFile(folder.filePath("out.txt"), WindowsTextFilter);
    tab.Program.Run("ActSaveResults");
    EXPECT_EQ(SplitLines(DecodeTextFile(ReadFileBytes(folder.filePath("out.txt")))).mid(0, 5),
              (QStringList{"Звіт", "Витяг з Морвек станом на " + DateToStr(Date()) + ":", "Число: 3", "on: ні", ""}));
}
