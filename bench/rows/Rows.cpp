// A list of 200,000 rows: from the query to the painted grid ("rows"), and a click on a title ("sort").

#include "Controls/grid/DBGridExt.h"
#include "CustomForms/FramCustomQry.h"
#include "platform/mysql/DBQuery.h"
#include "support/database/ContractRows.h"
#include "support/database/TestServer.h"

#include "support/Benchmark.h"

#include <QTest>
#include <mysql.h>

namespace {

constexpr int RowCount = 200'000;
constexpr int CustomerColumn = 2;
const QString ListSql = "select * from contracts";

void Check(bool condition, const char* what)
{
    if (!condition)
        throw std::runtime_error(what);
}

class TListFrame : public TFrameCustomQry {
public:
    explicit TListFrame(TDBConnection& connection) : FConnection(connection) {}
    void SaveSettings(const QString&) override {}
    void LoadSettings(const QString&) override {}

    void Load()
    {
        Execute();
        repaint();
        Check(GetDataSet()->GetRecordCount() == RowCount, "rows are missing");
    }

    void ClickCustomerTitle()
    {
        const TRect title = DBGrid->CellRectEx(CustomerColumn, 0, true);
        const QPoint point(title.Left + 10, title.Top + 5);
        QWidget* header = DBGrid->childAt(point);
        QTest::mouseClick(header, Qt::LeftButton, {}, header->mapFrom(DBGrid, point));
        repaint();
        Check(GetDataSet()->GetIndexFieldNames().startsWith("customer"), "the click did not sort");
    }

protected:
    bool ParamsValid() override { return true; }
    void FillQuery(TDBQuery*) override
    {
        const TDBQuery query(FConnection, ListSql);
        SetQuery(&query);
    }

private:
    TDBConnection& FConnection;
};

/// The connector alone. Like the grid, it keeps a result until the next is asked for.
class CBareClient {
public:
    explicit CBareClient(const CConnectionParams& params)
    {
        mysql_options(FLink.get(), MYSQL_SET_CHARSET_NAME, "utf8");
        Check(mysql_real_connect(FLink.get(), qPrintable(params.Server), qPrintable(params.UserName), "",
                                 qPrintable(params.Database), params.Port, nullptr, 0),
              "no connection");
    }

    void Store(const QString& sql)
    {
        FResult.reset();
        Check(mysql_query(FLink.get(), qPrintable(sql)) == 0, "the query failed");
        FResult.reset(mysql_store_result(FLink.get()));
        Check(mysql_num_rows(FResult.get()) == RowCount, "rows are missing");
    }

private:
    std::unique_ptr<MYSQL, decltype(&mysql_close)> FLink{mysql_init(nullptr), mysql_close};
    std::unique_ptr<MYSQL_RES, decltype(&mysql_free_result)> FResult{nullptr, mysql_free_result};
};

} // namespace

int main(int argc, char** argv)
{
    const QApplication application(argc, argv);
    const auto connection = CTestServer::Instance().CreateDatabase("bench");
    CreateContractRows(*connection, RowCount);
    CBareClient bare(connection->Params);
    TListFrame frame(*connection);
    frame.resize(1200, 800);
    frame.show();
    Check(QTest::qWaitForWindowExposed(&frame, 60'000), "the window did not appear");

    if (QApplication::arguments().value(1) != "sort")
        return CompareTimes(
            "rows", 1.5, [&] { frame.Load(); }, [&] { bare.Store(ListSql); });

    // Every click is timed as the first one on freshly loaded rows.
    return CompareTimes(
        "sort", 1.0, [&] { frame.ClickCustomerTitle(); }, [&] { bare.Store(ListSql + " order by customer"); }, 7,
        [&] { frame.Load(); });
}
