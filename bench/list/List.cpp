// The contract list with 50,000 contracts, from Execute to the painted grid: against the bare connector running the
// same SQL ("list"), and running the list's SQL with a subquery for each party column ("list/part").

#include "Common/options/OptionsStores.h"
#include "CommonForms/ServerWaitNote.h"
#include "app/data/DataModule.h"
#include "app/data/Sql.h"
#include "app/documents/list/DocumentQuery.h"
#include "app/documents/list/MorvekFramDocuments.h"
#include "support/appdata/AppData.h"
#include "support/database/TestServer.h"

#include "support/BareClient.h"
#include "support/Benchmark.h"

#include <QTest>

namespace {

constexpr int ContractCount = 50'000;

/// Each has a customer, every fifth a third party and every tenth an agreement.
void InsertContracts()
{
    Sql(QString("insert into documents (dc_id, dc_kind, dc_number, dc_date, dc_date_finish_curr, dc_term_curr, "
                "dc_of_id_curr, dc_price_curr, dc_u_id, dc_state, dc_ord_id, dc_wk_id, dc_comment) "
                "select seq, 1, concat('ЗУ-01-', seq), curdate() - interval seq % 3000 day, "
                "curdate() + interval 365 - cast(seq % 3000 as signed) day, 365, 1, seq * 1.37, 1, 1 + seq % 4, 1, "
                "1 + seq % 5, concat('Коментар до договору ', seq) from seq_1_to_%1")
            .arg(ContractCount));
    Sql("insert into customers (cust_dc_id, cust_side, cust_index, cust_kind, cust_name, cust_address, cust_phone, "
        "cust_email) select dc_id, seq, 0, 2, concat('ТОВ «Замовник ', dc_id, '»'), concat('м. Київ, вул. Довга, ', "
        "dc_id), concat('(044) ', dc_id), concat('office', dc_id, '@example.org') "
        "from documents join seq_1_to_2 where seq=1 or dc_id % 5=0");
    Sql("insert into documents (dc_kind, dc_dc_id_main, dc_u_id, dc_state) "
        "select 2, dc_id, 1, 2 from documents where dc_id % 10=0");
    SqlRows("analyze table documents, customers");
}

} // namespace

int main(int argc, char** argv)
{
    const QApplication application(argc, argv);
    // Ours waits for the server as the program does, on the connection's own thread.
    InstallServerWaitNote();
    const CAppData data;
    InsertContracts();
    TOptionsMemory options;
    g_MemOptions = &options;

    TFrameDocuments frame;
    frame.Setup();
    frame.LoadSettings({});
    frame.resize(1366, 700);
    frame.show();
    Check(QTest::qWaitForWindowExposed(&frame, 60'000), "the window did not appear");
    const auto load = [&] {
        frame.Execute();
        frame.repaint();
        Check(frame.GetDataSet()->GetRecordCount() == ContractCount, "rows are missing");
    };
    load();

    CBareClient bare(DBDM->MainDatabase);
    const auto bareSql = [](const TDBQuery& query) { return QString(query.GetSQL()).replace(":of_id", "1"); };
    const CDocumentFilter shown{.ExecutorId = 1};
    Check(CreateDocumentQuery(shown)->GetSQL() == frame.GetDataSet()->GetSQL(), "the list shows another filter");
    const auto part = CreateDocumentQuery(shown, {}, TPartyColumns::Subqueries);
    part->Open();
    for (int index = 0; index < part->GetFieldCount(); ++index) {
        const TField* field = frame.GetDataSet()->GetField(index);
        Check(field->GetFieldName() == part->GetField(index)->GetFieldName() &&
                  field->GetDataType() == part->GetField(index)->GetDataType() &&
                  field->GetSize() == part->GetField(index)->GetSize(),
              "a field differs from the subqueries' one");
    }
    const QString sql = bareSql(*frame.GetDataSet()), partSql = bareSql(*part);
    part->Close();
    // Both sides wait mostly for the server, whose time varies by a third from round to round on a busy machine,
    // so the medians need more rounds than usual to tell a few hundredths apart.
    constexpr int listRounds = 15;
    return CompareTimes("list", load,
                        {{"", 1.03, [&] { bare.Store(sql, ContractCount); }},
                         {"part", 0.50, [&] { bare.Store(partSql, ContractCount); }}},
                        listRounds);
}
