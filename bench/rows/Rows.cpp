// A list of 200,000 rows: from the query to the painted grid ("rows"), and a click on a title ("sort").

#include "CommonForms/ServerWaitNote.h"
#include "Controls/grid/DBGridExt.h"
#include "CustomForms/FramCustomQry.h"
#include "platform/mysql/DBQuery.h"
#include "support/database/ContractRows.h"
#include "support/database/TestServer.h"

#include "support/BareClient.h"
#include "support/Benchmark.h"

#include <QTest>

namespace {

QStringList ColumnOf(const TDataSet& dataSet, const QString& field)
{
    QStringList texts;
    texts.reserve(dataSet.GetRowCount());
    for (int row = 0; row < dataSet.GetRowCount(); ++row) {
        const CRowScope scope(dataSet, row);
        texts << dataSet.FieldByName(field)->GetAsString();
    }
    return texts;
}

constexpr int RowCount = 200'000;
constexpr int CustomerColumn = 2;
const QString ListSql = "select * from contracts";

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

    /// The customers in the order that the grid shows them.
    QStringList Customers() const { return ColumnOf(*GetDataSet(), "customer"); }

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

} // namespace

int main(int argc, char** argv)
{
    const QApplication application(argc, argv);
    // Ours waits for the server as the program does, on the connection's own thread.
    InstallServerWaitNote();
    const auto connection = CTestServer::Instance().CreateDatabase("bench");
    CreateContractRows(*connection, RowCount);
    CBareClient bare(*connection);
    TListFrame frame(*connection);
    frame.resize(1200, 800);
    frame.show();
    Check(QTest::qWaitForWindowExposed(&frame, 60'000), "the window did not appear");

    // Both sides wait mostly for the server, whose time varies by a third from round to round on a busy machine,
    // so the medians need more rounds than usual to tell a tenth apart.
    constexpr int rowRounds = 21;
    if (QApplication::arguments().value(1) != "sort")
        return CompareTimes(
            "rows", 1.10, [&] { frame.Load(); }, [&] { bare.Store(ListSql, RowCount); }, rowRounds);

    // Every click is timed as the first one on freshly loaded rows.
    const int result = CompareTimes(
        "sort", 0.30, [&] { frame.ClickCustomerTitle(); },
        [&] { bare.Store(ListSql + " order by customer", RowCount); }, 7, [&] { frame.Load(); });
    // A quick order that differs from the server's would be no answer.
    TDBQuery ordered(*connection, "select customer from contracts order by customer");
    ordered.Open();
    Check(frame.Customers() == ColumnOf(ordered, "customer"), "the click and the server order the rows differently");
    return result;
}
