// The party picker over 50,000 parties: filtering its list anew, against the same search on the server.

#include "Controls/edits/EditExt.h"
#include "app/data/Sql.h"
#include "app/reference/parties/MorvekSelectCustomerFrm.h"
#include "support/appdata/AppData.h"

#include "support/Benchmark.h"

#include <QTest>

namespace {

constexpr int PartyCount = 50'000;
const QStringList Searches = {"петренко", "№ 4711", "ТОВ «БУД", "такого немає"};

void CreateParties()
{
    Sql(QString("insert into documents (dc_id, dc_kind, dc_state, dc_of_id, dc_of_id_curr, dc_u_id, dc_wk_id) "
                "select seq, 1, 2, 1, 1, 1, 1 from seq_1_to_%1")
            .arg(PartyCount));
    Sql("insert into customers (cust_dc_id, cust_side, cust_index, cust_kind, cust_name, cust_address, cust_code) "
        "select dc_id, 1, 0, 1 + dc_id % 2, concat(elt(1 + dc_id % 5, 'ТОВ «Будівельна спілка»', "
        "'Петренко Василь Іванович', 'ФГ «Золотий колос»', 'Коваль Оксана Петрівна', 'ПП «Агротехсервіс»'), "
        "' № ', dc_id), concat('м. Київ, вул. Каштанова, ', dc_id % 300), 30000000 + dc_id from documents");
}

} // namespace

int main(int argc, char** argv)
{
    const QApplication application(argc, argv);
    const CAppData data;
    CreateParties();
    TSelectCustomerForm picker;
    picker.LoadCustomers(1);
    picker.show();
    Check(picker.DataSet.GetRecordCount() == PartyCount && QTest::qWaitForWindowExposed(&picker, 60'000),
          "the picker is not ready");

    std::vector<int> listed, found;
    const auto filterList = [&] {
        listed.clear();
        for (const QString& text : Searches) {
            picker.findChild<TEditExt*>("CustNameEdit")->SetText(text);
            picker.ApplyFilter();
            picker.repaint();
            listed.push_back(picker.DataSet.GetRecordCount());
        }
    };
    // The server's best case: one table, and only the ids of the matches come back.
    const auto searchServer = [&] {
        found.clear();
        for (const QString& text : Searches) {
            found.push_back(DBSelect("select cust_id from customers where cust_name like :name",
                                     {{"name", QString('%' + text + '%')}})
                                ->GetRecordCount());
        }
    };
    const int result = CompareTimes("picker", 1.0, filterList, searchServer);
    Check(listed == found, "the picker and the server find different parties");
    return result;
}
