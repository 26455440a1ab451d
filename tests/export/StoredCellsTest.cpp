/*
 * Checks that a CSV export gives the same bytes whether or not it can use the texts that the
 * server sent. Each query is exported twice, once as it is and once through a store that withholds
 * those texts, so that the cells have to be formatted from their values. The second file serves as
 * the expected result, which is why no test spells out the output. The tests differ only in the
 * rows they feed in: edge values, numbers of many lengths, and all seconds of a day.
 */
#include "Controls/grid/DBGridExt.h"
#include "export/SaveGrid.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/RowStore.h"
#include "platform/mysql/DBQuery.h"
#include "platform/runtime/FileStream.h"
#include "support/database/TestServer.h"

#include <QTemporaryDir>

namespace {

// Must be the number under which RegisterSaveGridKinds lists the CSV export.
constexpr int CsvKind = 3;

/// The rows of another store without the texts that the server sent, so that an export reads their values.
class CValuesOnly : public CRowStore {
public:
    // Takes over the wrapped store, and the calls overridden below are the only ones that reach
    // it. Anything else that CRowStore offers keeps the base class's behaviour, so forwarding a
    // further method could let the server's texts through and leave the comparison with nothing to
    // compare.
    explicit CValuesOnly(std::unique_ptr<CRowStore> store) : FStore(std::move(store)) {}

    int GetRowCount() const override { return FStore->GetRowCount(); }
    bool IsNull(int id, int field) const override { return FStore->IsNull(id, field); }
    Variant Read(int id, int field) const override { return FStore->Read(id, field); }
    QStringView ReadText(int id, int field, QString& buffer) const override
    {
        return FStore->ReadText(id, field, buffer);
    }
    QByteArray ReadBytes(int id, int field) const override { return FStore->ReadBytes(id, field); }

private:
    std::unique_ptr<CRowStore> FStore;
};

// Behaves as an ordinary query up to the point where its rows are stored, so both exports share
// the SQL, the field definitions and the formats.
class TValuesOnlyQuery : public TDBQuery {
public:
    using TDBQuery::TDBQuery;

protected:
    std::unique_ptr<CRowStore> OpenStore(TFieldDefs& definitions) override
    {
        return std::make_unique<CValuesOnly>(TDBQuery::OpenStore(definitions));
    }
};

class CsvOfStoredTexts : public testing::Test {
protected:
    CsvOfStoredTexts() { RegisterSaveGridKinds(); }

    /// The CSV file of the query's rows, with the program's formats and `numbers` for every number.
    QByteArray Export(TDBQuery&& query, const std::optional<QString>& numbers = {}) const
    {
        // The query comes in by reference, so a TValuesOnlyQuery keeps its own OpenStore; passing
        // a TDBQuery by value would slice it off.
        query.DisplayFormats = {
            .Integer = ",0", .Float = ",0.00", .Date = "dd.mm.yyyy", .DateTime = "dd.mm.yyyy hh:nn:ss"};
        query.Open();
        for (TField* field : query.GetFields()) {
            // No value leaves the program's formats in place, whereas an empty string is a format
            // of its own and is set.
            if (numbers && field->IsNumeric())
                field->SetDisplayFormat(*numbers);
        }
        // The source and the grid are local, so they are gone before the caller's temporary query
        // is destroyed.
        TDataSource source;
        source.SetDataSet(&query);
        TDBGridExt grid;
        grid.SetDataSource(&source);
        // Both exports of a comparison write to this same path, so the bytes have to be loaded
        // before the next call.
        const QString path = Folder.filePath("grid.csv");
        SaveGridToFileByKind(&grid, grid.GetColumns(), path, CsvKind);
        return LoadFile(path);
    }

    /// Ours against the values' display texts, line by line for a readable failure.
    void ExpectSameFile(const QString& sql, const std::optional<QString>& numbers = {}) const
    {
        const QByteArray ours = Export(TDBQuery(*Connection, sql), numbers);
        const QByteArray plain = Export(TValuesOnlyQuery(*Connection, sql), numbers);
        const QList<QByteArray> ourLines = ours.split('\n'), plainLines = plain.split('\n');
        // Stops here if the counts differ, since the loop indexes both lists by the same line
        // number.
        ASSERT_EQ(ourLines.size(), plainLines.size());
        for (qsizetype line = 0; line < plainLines.size(); ++line)
            ASSERT_EQ(ourLines[line], plainLines[line])
                << "line " << line << " with " << numbers.value_or("-").toStdString();
        EXPECT_EQ(ours, plain);
    }

    QTemporaryDir Folder;
    std::unique_ptr<TDBConnection> Connection = CTestServer::Instance().CreateDatabase("csv");
};

} // namespace

TEST_F(CsvOfStoredTexts, WritesTheBytesOfTheDisplayTexts)
{
    // With no modes set, neither strictness nor the zero-date rules can make the server refuse
    // dates such as 0000-00-00 or 2020-00-10, which the rows below need.
    Connection->ExecSQL("set sql_mode=''");
    Connection->ExecSQL(
        "create table edge (i int, s smallint, t tinyint, b bigint, u bigint unsigned, y year, d decimal(30,4), "
        "p decimal(15,2), f double, day date, at datetime, name varchar(60), note text, bits bit(8)) "
        "character set utf8mb4");
    // The rows hold the limits of each integer type, including an unsigned value beyond signed 64
    // bits, and dates around 1899-12-30, the zero day of date-time values. Some decimals are ties
    // at two places: 2.6750 has no exact double, the nearest being slightly less, and rounding
    // 99999999999.9950 up carries through every digit. The texts have quotes, semicolons, line
    // breaks and letters from outside the Cyrillic code page.
    Connection->ExecSQL(
        "insert into edge values "
        "(0, 0, 0, 0, 0, 2024, 0, 0, 0, '2024-02-29', '2024-02-29 00:00:00', '', '', 0),"
        "(-1, -32768, -128, -9223372036854775808, 18446744073709551615, 1901, -0.0050, -0.01, -1.5, '0001-01-01', "
        "'0001-01-01 23:59:59', 'Текст \"в лапках\"; з комою, і крапкою', 'раз\r\nдва', 255),"
        "(2147483647, 32767, 127, 9223372036854775807, 1000000000000000000, 2155, 0.0049, 1234567890123.45, 1e300, "
        "'0999-12-31', '1899-12-30 12:00:00', 'Ґрунт Їжачок Євген ʼ’«»№€', 'œ Ø Ł é ß Ω 中 😀', 1),"
        "(-2147483648, 1, 1, 999999999999999, 123456789012345, 0, 2.6750, -999.99, 0.1, '1899-12-29', "
        "'1899-12-31 00:00:01', 'кінець\n', null, null),"
        "(1000, 10, 10, 123456789012345678, 999, null, 12345678901234567890.1234, 0.5, null, '9999-12-31', "
        "'9999-12-31 23:59:59', 'а;б', 'x', null),"
        "(null, null, null, null, null, null, null, null, null, '0000-00-00', '0000-00-00 00:00:00', null, null, "
        "null),"
        "(7, 7, 7, 7, 7, 7, 99999999999.9950, 0.05, 7, '2020-00-10', '2020-05-00 10:10:10', '\"', '\\\\', null),"
        "(1, 1, 1, 1, 1, 1, -0.0000, 5, 1, '1900-03-01', '2000-01-01 01:02:03', ' ', ';', null)");
    for (const std::optional<QString>& numbers :
         {std::optional<QString>(), std::optional<QString>(""), std::optional<QString>("0"),
          std::optional<QString>(",0.0"), std::optional<QString>("0.000"), std::optional<QString>("#,##0.00")})
        ExpectSameFile("select * from edge", numbers);
    // Computed columns have types of their own: a null without a type, a text that is null if
    // either part is, a negated date that is a number, and a number turned into text, which no
    // number format may touch.
    ExpectSameFile("select name, null as nothing, concat(name, note) as joined, -day as negative, "
                   "cast(d as char) as text_of_number from edge");
}

TEST_F(CsvOfStoredTexts, RoundsNumbersOfEveryLengthAsTheirValues)
{
    // Up to 24 places before the point and 6 after it, a few of them ending in a 5 that rounding meets.
    Connection->ExecSQL("create table numbers (d decimal(30,6), b bigint)");
    // Seeding rand with seq gives the same rows on each run. For seq 30 the value lies within
    // 50000 of zero and has two decimal places, as 30 % 25 is 5 and 30 % 7 is 2. The integers stay
    // below 10^18, well inside a bigint.
    Connection->ExecSQL("insert into numbers select round((rand(seq) - 0.5) * pow(10, seq % 25), seq % 7), "
                        "(rand(seq * 3) - 0.5) * pow(10, seq % 19) from seq_1_to_20000");
    // These end in a 5 at the fourth place. 0.0045 is 0.00 at two places, but rounding it in two
    // steps, by way of 0.005, would give 0.01.
    Connection->ExecSQL("insert into numbers select seq / 1000 + 0.0005, -seq * 5 from seq_1_to_2000");
    for (const char* numbers : {",0", ",0.00", "0.0000", ",0.0", ",0.000000"})
        ExpectSameFile("select * from numbers", numbers);
}

TEST_F(CsvOfStoredTexts, WritesEverySecondOfADayAsTheDateTimeValue)
{
    Connection->ExecSQL("create table moments (at datetime, day date)");
    // The seconds run from 00:00:00 to 23:59:59, so even 9999-12-31 does not overflow. The dates
    // go back one day per row, about 236 years from each start, and from 1899-12-30 they all have
    // negative day numbers.
    for (const char* day : {"1000-01-01", "1899-12-30", "9999-12-31"})
        Connection->ExecSQL(QString("insert into moments select '%1' + interval seq second, '%1' - interval seq day "
                                    "from seq_0_to_86399")
                                .arg(day));
    ExpectSameFile("select * from moments");
}
