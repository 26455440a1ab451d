/*
 * Compares two ways of fetching the same result: the connector's own store_result on a plain link,
 * and TDBQuery on the fixture's link. Both are brought into one form, cells of raw bytes or an
 * error with its message, and must match cell by cell. The table mixes nulls, empty texts, zero
 * bytes, zero dates and rows of megabytes. A last test cuts the link while rows arrive and expects
 * no partial result.
 */
#include "ServerFixture.h"

#include "platform/mysql/MariaDBLibrary.h"

#include <future>
#include <optional>
#include <string>
#include <thread>

namespace {

/// Each row's cells: the bytes that the server sent, none for NULL.
using CCells = std::vector<std::vector<std::optional<std::string>>>;

// Holds either rows or an error. Rows gathered before a failure are not kept, so both sides can be
// compared even when a statement breaks off midway.
struct CResult {
    CCells Rows;
    int Error = 0;
    QString Message;
};

/// The first result of a statement as the connector stores it by itself, on a link of its own.
CResult StoredByTheConnector(const CConnectionParams& params, const QString& sql)
{
    // The deleter closes the link on each way out, including the early return for a failed
    // statement.
    const std::unique_ptr<MYSQL, void (*)(MYSQL*)> link(MariaDB().init(nullptr), MariaDB().close);
    const unsigned protocol = MYSQL_PROTOCOL_TCP;
    // Without this the connector would reach a server named localhost through a local socket and
    // ignore the port.
    MariaDB().options(link.get(), MYSQL_OPT_PROTOCOL, &protocol);
    MariaDB().options(link.get(), MYSQL_SET_CHARSET_NAME, "utf8");
    EXPECT_TRUE(MariaDB().real_connect(link.get(), qPrintable(params.Server), qPrintable(params.UserName),
                                       qPrintable(params.Password), qPrintable(params.Database), params.Port, nullptr,
                                       CLIENT_MULTI_RESULTS));
    CResult stored;
    const QByteArray statement = sql.toUtf8();
    MYSQL_RES* result = nullptr;
    if (MariaDB().real_query(link.get(), statement.constData(), statement.size()) == 0)
        result = MariaDB().store_result(link.get());
    // Besides a refused statement, this catches one that fails midway: store_result reads all rows
    // before it returns and gives null if an error arrives among them.
    if (!result) {
        stored.Error = int(MariaDB().error_number(link.get()));
        stored.Message = MariaDB().error(link.get());
        return stored;
    }
    const unsigned count = MariaDB().num_fields(result);
    while (const MYSQL_ROW values = MariaDB().fetch_row(result)) {
        // The lengths are needed because cells may contain zero bytes, as column b does with
        // 00ff0a; a plain C string would end there.
        const unsigned long* lengths = MariaDB().fetch_lengths(result);
        auto& row = stored.Rows.emplace_back();
        for (unsigned field = 0; field < count; ++field) {
            // A null pointer is NULL, while an empty text has a pointer and length 0; the optional
            // keeps the two apart.
            row.push_back(values[field] ? std::optional(std::string(values[field], lengths[field])) : std::nullopt);
        }
    }
    MariaDB().free_result(result);
    return stored;
}

CResult StoredByTheQuery(TDBConnection& link, const QString& sql)
{
    CResult stored;
    TDBQuery query(link, sql);
    try {
        query.Open();
    } catch (const EUnifiedDBException& error) {
        EXPECT_FALSE(query.GetActive()) << "a failed result must not be shown";
        stored.Error = error.GetErrorCode();
        stored.Message = error.GetServerMessage();
        return stored;
    }
    for (int row = 0; row < query.GetRowCount(); ++row) {
        const CRowScope scope(query, row);
        auto& cells = stored.Rows.emplace_back();
        for (int index = 0; index < query.GetFieldCount(); ++index) {
            const TField& field = *query.GetField(index);
            // The stored text is the cell as it was received. A field that offers none is read
            // through GetAsBytes instead, and there IsNull has to tell NULL from empty.
            if (const auto text = field.GetStoredText()) {
                // A view without data stands for NULL, a view with data and length 0 for an empty
                // text.
                cells.push_back(text->data() ? std::optional(std::string(*text)) : std::nullopt);
            } else {
                cells.push_back(field.IsNull() ? std::nullopt : std::optional(field.GetAsBytes().toStdString()));
            }
        }
    }
    return stored;
}

class ResultStore : public CServerFixture {
protected:
    void SetUp() override
    {
        // Zero dates, which the server may hold and the calendar may not.
        Link->ExecSQL("set sql_mode=''");
        Link->ExecSQL("create table t (id int primary key, s varchar(40), x mediumtext, b blob, bits bit(12), "
                      "flag bit(1), d date, dt datetime(3), tm time, n decimal(12,3), f double, u bigint unsigned)");
        // The divisors 7, 5, 3, 11 and 13 share no factor, so nulls and empty cells fall in
        // changing combinations: row 35 has a NULL s and an empty x, row 21 a NULL s and a NULL b.
        Link->ExecSQL("insert into t select seq, if(seq % 7, concat('рядок ', seq), null), "
                      "if(seq % 5, repeat('ґ', seq % 300), ''), if(seq % 3, unhex('00ff0a'), null), seq % 4096, "
                      "seq % 2, if(seq % 11, '2024-02-29' - interval seq day, '0000-00-00'), "
                      "'2001-02-03 04:05:06.789' + interval seq minute, if(seq % 13, '-100:02:03', null), "
                      "seq * -1.125, seq / 7, 18446744073709551615 - seq from seq_1_to_6000");
        // Rows far larger than the store's blocks, among small ones.
        Link->ExecSQL("insert into t (id, s, x) values (6001, '😀', repeat('ж', 1500000)), (6002, '', ''), "
                      "(6003, 'Ї', repeat('x', 3000000))");
        // The first result has three rows; the second must be read off the link although nobody
        // asks for it, or the next statement would fail.
        Link->ExecSQL("create procedure two() begin select id, s from t where id < 4; select 1; end");
    }
};

} // namespace

TEST_F(ResultStore, HoldsEveryRowAndErrorAsTheConnectorStoresThem)
{
    // In the statement with the subquery, rows up to id 5000 get one value; at 5001 the union
    // yields two, and the server breaks off after 5000 good rows. The order matters too, since the
    // last statement is meant to follow large, small and failed results.
    const char* statements[] = {
        "select * from t order by id",
        "select id, s from t where id < 0",
        "select s, s, null, 1.5e300, -0.0, '', x from t where id <= 3 or id > 6000",
        "call two()",
        "select * from t where false",
        // Fails once most rows have arrived, and before any.
        "select id, s, (select 1 union all select 1 from dual where t.id > 5000) from t order by id",
        "select * from missing",
        // Into the memory that the first one left.
        "select * from t order by id desc",
    };
    for (const char* sql : statements) {
        const CResult plain = StoredByTheConnector(Link->Params, sql);
        const CResult ours = StoredByTheQuery(*Link, sql);
        EXPECT_EQ(ours.Error, plain.Error) << sql;
        EXPECT_EQ(ours.Message, plain.Message) << sql;
        ASSERT_EQ(ours.Rows.size(), plain.Rows.size()) << sql;
        // An assertion rather than an expectation, so that one shifted row does not report
        // thousands of differences.
        for (size_t row = 0; row < ours.Rows.size(); ++row)
            ASSERT_EQ(ours.Rows[row], plain.Rows[row]) << sql << ", row " << row;
        EXPECT_NO_THROW(Link->ExecSQL("select 1")) << "the link stays usable after " << sql;
    }
}

TEST_F(ResultStore, ALinkLostWhileRowsArriveShowsNoRows)
{
    // The server pauses for five seconds at row 4000, and the kill comes after one, so it strikes
    // while Open is still waiting for the remaining rows. Column x makes the rows before the pause
    // bulky.
    TDBQuery query(*Link, "select id, x, if(id = 4000, sleep(5), 0) from t order by id");
    // Read before the thread starts, because the link is busy inside Open when the kill is sent.
    const QString id = QString::number(Link->GetConnectionId());
    std::future<void> killer = std::async(std::launch::async, [&] {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        Server.RunSql("kill connection " + id);
    });
    const EUnifiedDBException error = FailureOf([&] { query.Open(); });
    // Waits for the helper thread and passes on an exception raised in it, before the link is used
    // again.
    killer.get();
    EXPECT_TRUE(error.IsConnectionLost()) << error.GetServerMessage().toStdString();
    EXPECT_FALSE(query.GetActive());
    EXPECT_FALSE(Link->GetConnected());

    Link->Open();
    query.Open();
    // The same query object must recover fully: 6000 generated rows and the 3 large or odd ones
    // added after them.
    EXPECT_EQ(query.GetRowCount(), 6003);
}
