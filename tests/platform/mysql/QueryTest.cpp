/*
 * Follows values through a query in both directions: parameters are found in the text, sent to the
 * server, and come back as typed fields, display texts, bytes and streams. Where it can, a test
 * compares with Judge, the server's own client, so that an error made alike in sending and reading
 * does not cancel out. The later tests sort and filter rows on the client against the server's
 * answer for the same order or condition, and read a long result out of sequence.
 */
#include "ServerFixture.h"

#include "platform/runtime/Encoding.h"
#include "platform/runtime/Stream.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace {

using DBQuery = CServerFixture;

// Walks the rows in the data set's present order and through its filter, and joins one value to a
// line, the shape in which the client prints a single column. An empty set gives an empty text.
QString Column(const TDataSet& dataSet, const QString& name)
{
    QStringList texts;
    for (int row = 0; row < dataSet.GetRowCount(); ++row) {
        const CRowScope scope(dataSet, row);
        texts << dataSet.FieldByName(name)->GetAsString();
    }
    return texts.join(u'\n');
}

TEST_F(DBQuery, FindsParametersOnlyOutsideTextsAndComments)
{
    // Names ignore case and keep their first spelling: :a, :B, :A gives "a B". A "--" without a
    // space after it opens no comment, so 1--:c holds a parameter, while ":=" holds none. An
    // unclosed quote or comment hides everything up to the end of the text.
    const std::pair<const char*, const char*> cases[] = {{"a=:a and b in(:B,:A) or c=:сума_1", "a B сума_1"},
                                                         {R"(':x' 'it''s :x' 'a\':x' '\\' :a ":x" `:x\` :b)", "a b"},
                                                         {"/* :x ' */ :a -- :x '\n :b # :x\n 1--:c", "a b c"},
                                                         {"@v:=1, '12:30', :a /* :x", "a"},
                                                         {"':x", ""}};
    for (const auto& [sql, expected] : cases) {
        TDBQuery query(*Link, sql);
        QStringList names;
        for (int i = 0; i < query.GetParamCount(); ++i)
            names << query.GetParam(i)->GetName();
        EXPECT_EQ(names.join(u' '), expected) << sql;
    }
}

TEST_F(DBQuery, NoTextChangesTheStatementWhateverTheServersMode)
{
    // The explicit length 5 keeps the zero byte and what follows it; without it the text would end
    // after "a".
    const QString texts[] = {
        "", "Об'єкт \"№1\"", "\\", "\\'; drop table t; -- ", ":v ? /*", QString::fromLatin1("a\0b\r\n", 5) + "\x1A"};
    for (const QString mode : {"NO_BACKSLASH_ESCAPES,STRICT_ALL_TABLES", "NO_BACKSLASH_ESCAPES", "default"}) {
        // A global mode reaches only links made afterwards, hence the Open that follows. The word
        // default must go unquoted, and coming last it leaves the server in its default mode for
        // later tests.
        Judge("set global sql_mode=" + (mode == "default" ? mode : "'" + mode + "'"));
        Link->Open();
        // Column b must read ':v under each mode. If the backslash did not escape in the link's
        // session, the literal would end right after it and :v would count as a parameter. Column
        // c shows the bytes that reached the server.
        TDBQuery query(*Link, R"(select :v a, '\':v' b, hex(:V) c)");
        for (const QString& text : texts) {
            query.ParamByName("v")->SetAsString(text);
            query.Open();
            EXPECT_TRUE(query.FieldByName("a")->GetValue() == Variant(text)) << text;
            EXPECT_EQ(query.FieldByName("b")->GetAsString(), "':v");
            EXPECT_EQ(query.FieldByName("c")->GetAsBytes(), text.toUtf8().toHex().toUpper());
            query.Close();
        }
    }
}

TEST_F(DBQuery, SendsEveryKindOfValue)
{
    Link->ExecSQL("create table t (i bigint, p decimal(15,2), d date, m datetime, b tinyint, n int, e decimal(20,2))");
    // The minus before :i meets a negative value: 1 - -9007199254740993 is 9007199254740994. The
    // value is 2^53 + 1, which a double cannot hold, so a detour through floating point would show
    // in the sum.
    TDBQuery source(*Link, "insert into t values (1-:i, :p, :d, :m, :b, :n, :e)");
    const TDateTime moment = ComposeDateTime(EncodeDate(2024, 2, 29), EncodeTime(23, 59, 59));
    source.ParamByName("i")->SetAsLargeInt(-9'007'199'254'740'993);
    source.ParamByName("p")->SetAsFloat(1234567890123.45);
    // All 15 significant digits must survive the way from the double to the statement's text.
    source.ParamByName("d")->SetAsDate(moment);
    source.ParamByName("m")->SetValue(moment);
    source.ParamByName("b")->SetValue(true);
    source.ParamByName("e")->SetValue(*TDecimal::Parse("-12345678901234567.89"));
    // A parameter that was never set stops the statement, whereas Clear below states NULL on
    // purpose.
    EXPECT_THROW(source.ExecSQL(), EDatabaseError) << "n was forgotten";
    // Values with no counterpart in SQL are refused as they are set, before a statement is built.
    EXPECT_THROW(source.ParamByName("n")->SetAsDate(TDateTime(1e300)), EDatabaseError);
    EXPECT_THROW(source.ParamByName("n")->SetAsFloat(std::nan("")), EDatabaseError);
    source.ParamByName("n")->Clear();

    TDBQuery copy(*Link);
    copy.Assign(source);
    copy.SetSQL(copy.GetSQL() + " /* values outlast a change of the text */");
    EXPECT_EQ(copy.ExecSQL(), 1);
    EXPECT_EQ(Judge("select * from t"),
              "9007199254740994\t1234567890123.45\t2024-02-29\t2024-02-29 23:59:59\t1\tNULL\t-12345678901234567.89");
}

TEST_F(DBQuery, GivesEachColumnItsFieldType)
{
    // Column and Value are pieces of SQL; the rest is what the field must report. Shown follows
    // the display format, with a decimal comma and the day first.
    struct CCase {
        const char *Column, *Value;
        TFieldType Type;
        int Size;
        TVarType VarType;
        const char* Shown;
    };
    // Types widen where the range demands it: int unsigned reaches 4294967295, past a signed
    // 32-bit integer, and becomes ftLargeint. For bit(16), 258 is the bytes 1 and 2, so reading
    // them in the wrong order would give 513. A decimal(40,0) keeps its ftBCD type but yields a
    // double, and a zero date counts as null.
    const CCase cases[] = {
        {"varchar(30)", "'Їжак'", ftWideString, 30, varUString, "Їжак"},
        {"varchar(30) collate utf8_bin", "''", ftWideString, 30, varUString, ""},
        {"text", "'один\r\nдва'", ftWideMemo, 0, varUString, "один два"},
        {"blob", "'x'", ftBlob, 0, varUString, "(BLOB)"},
        {"tinyint unsigned", "255", ftSmallint, 0, varInteger, "255"},
        {"int", "-2147483648", ftInteger, 0, varInteger, "-2147483648"},
        {"int", "null", ftInteger, 0, varNull, ""},
        {"int unsigned", "4294967295", ftLargeint, 0, varInt64, "4294967295"},
        {"bigint", "-9007199254740993", ftLargeint, 0, varInt64, "-9007199254740993"},
        {"bigint unsigned", "18446744073709551615", ftLargeint, 0, varUInt64, "18446744073709551615"},
        {"bit(1)", "1", ftBoolean, 0, varBoolean, "True"},
        {"bit(16)", "258", ftLargeint, 0, varInt64, "258"},
        {"decimal(19,2)", "-12345678901234567.89", ftBCD, 2, varDecimal, "-12345678901234567,89"},
        {"decimal(40,0)", "1e30", ftBCD, 0, varDouble, "1E30"},
        {"double", "1.5e-3", ftFloat, 0, varDouble, "0,0015"},
        {"date", "'2024-02-29'", ftDate, 0, varDate, "29.02.2024"},
        {"date", "'0000-00-00'", ftDate, 0, varNull, ""},
        {"datetime(3)", "'1850-01-02 03:04:05.250'", ftDateTime, 0, varDate, "02.01.1850 3:04:05"},
        {"time", "'-100:02:03'", ftTime, 0, varDate, "-100:02:03"}};
    for (const CCase& test : cases) {
        Link->ExecSQL("drop temporary table if exists t");
        Link->ExecSQL(QString("create temporary table t (c %1)").arg(test.Column));
        Link->ExecSQL(QString("insert into t values (%1)").arg(test.Value));
        // Column names clash without regard to case, so the second column is renamed c_1; reading
        // that one tests the renaming along with the type.
        TDBQuery query(*Link, "select c, c C from t");
        query.Open();
        const TField& field = *query.FieldByName("c_1");
        EXPECT_EQ(field.GetDataType(), test.Type) << test.Column;
        EXPECT_EQ(field.GetSize(), test.Size) << test.Column;
        EXPECT_EQ(field.GetValue().Type(), test.VarType) << test.Column;
        EXPECT_EQ(field.IsNull(), test.VarType == varNull) << test.Column;
        EXPECT_EQ(field.GetDisplayText(), test.Shown) << test.Column;
    }
}

TEST_F(DBQuery, ShowsFormattedValuesAndBytesThatHoldAText)
{
    TDBQuery query(*Link, "select cast(1234.5 as decimal(15,2)) price, :ansi ansi, cast('Ґанок' as binary) wide");
    query.DisplayFormats.Float = "0.00";
    // The closing quote and backslash check that single-byte text is escaped on its way into the
    // statement.
    query.ParamByName("ansi")->SetAsBytes(ToAnsi(u"Київ'\\"));
    query.Open();
    EXPECT_EQ(query.FieldByName("price")->GetDisplayText(), "1234,50");
    EXPECT_EQ(query.FieldByName("price")->GetPrecision(), 15);
    // Once marked as memos, both columns must show readable text, though one holds ANSI bytes and
    // the other UTF-8, so the display has to tell the two apart.
    for (const char* name : {"ansi", "wide"})
        query.FieldByName(name)->SetBlobType(ftMemo);
    EXPECT_EQ(query.FieldByName("ansi")->GetDisplayText(), "Київ'\\");
    EXPECT_EQ(query.FieldByName("wide")->GetDisplayText(), "Ґанок");
    EXPECT_THROW(query.Edit(), EDatabaseError);
}

TEST_F(DBQuery, LargeObjectsComeBackUnchanged)
{
    Link->ExecSQL("create table t (id int auto_increment primary key, note text, data longblob)");
    for (const int size : {0, 4000, 20'000'000}) {
        QByteArray bytes(size, 0);
        // The fill works in four-byte words, and the sizes are multiples of 4, so no tail is left
        // unfilled. The fixed seed repeats the same bytes on each run.
        QRandomGenerator(1).fillRange(reinterpret_cast<quint32*>(bytes.data()), size / 4);
        TMemoryStream source(bytes);
        // The stream is left at its end on purpose: SetAsStream must take the whole content
        // wherever the position stands.
        source.Seek(0, soEnd);
        TDBQuery insert(*Link, "insert into t (note, data) values (:note, :data)");
        insert.ParamByName("note")->SetAsString("Що? Об'єкт");
        insert.ParamByName("data")->SetAsStream(source);
        insert.ExecSQL();
        const QString row = " from t where id=" + QString::number(Link->GetLastInsertId());
        // The server computes the digest itself, which checks the stored bytes without relying on
        // the client's reading of large objects.
        EXPECT_EQ(Judge("select note, md5(data)" + row),
                  "Що? Об'єкт\t" + QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());

        TDBQuery select(*Link, "select data" + row + " and data=:data");
        select.ParamByName("data")->SetAsStream(source);
        select.Open();
        TMemoryStream copy;
        select.GetField(0)->SaveToStream(copy);
        const QByteArray kept = select.GetField(0)->GetAsBytes();
        // At size 0 this separates an empty object from NULL.
        EXPECT_FALSE(select.GetField(0)->IsNull()) << size;
        select.Close();
        // Compared after Close, so neither copy may depend on memory that belonged to the result.
        EXPECT_TRUE(copy.Bytes() == bytes && kept == bytes) << size;
    }
}

TEST_F(DBQuery, AnObjectTooLargeForTheServerIsRefusedWhole)
{
    Link->ExecSQL("create table t (data longblob)");
    // A link takes its packet limit when it is made. Opened between the two settings, Link keeps
    // the limit of 1,048,576 bytes, too small for the 3,000,000 sent below, while later links get
    // the larger one.
    Judge("set global max_allowed_packet=1048576");
    Link->Open();
    Judge("set global max_allowed_packet=67108864");
    TMemoryStream source(QByteArray(3'000'000, 'x'));
    TDBQuery insert(*Link, "insert into t values (:data)");
    insert.ParamByName("data")->SetAsStream(source);
    EXPECT_THROW(insert.ExecSQL(), EUnifiedDBException);
    // ExecSQL returns the row count of a select, so 0 means that not even a part of the object was
    // stored.
    EXPECT_EQ(Link->ExecSQL("select * from t"), 0);
}

TEST_F(DBQuery, LocalOrderAndFilterAgreeWithTheServer)
{
    Link->ExecSQL("create table t (id int primary key, name varchar(40), price decimal(9,2), day date)");
    // Without "ґ", which the server takes for "г".
    const QString letters = "аБгГдеЄєжзиІіЇїйкьЮяЯaZé09-'.";
    QRandomGenerator random(7);
    QStringList rows;
    for (int id = 1; id <= 2000; ++id) {
        // Half of the names share a long beginning, so that comparisons are decided by the last
        // few letters.
        QString name = id % 2 ? "ТОВ Будівельна " : "";
        for (int length = random.bounded(1, 4); length > 0; --length)
            name += letters[random.bounded(letters.size())];
        // Names stand in double quotes because the letters include an apostrophe. Prices run from
        // -9 / 4 = -2.25 to 8 / 4 = 2 in quarters, with 0 turned into NULL, and the few distinct
        // days and prices produce many ties.
        rows << QString("(%1, nullif(\"%2\", 'я'), nullif(%3, 0) / 4, '2020-01-01' + interval %4 day)")
                    .arg(QString::number(id), name, QString::number(random.bounded(-9, 9)))
                    .arg(random.bounded(5));
    }
    Link->ExecSQL("insert into t values " + rows.join(u','));
    TDBQuery query(*Link, "select * from t order by id");
    query.Open();

    // Keys are separated by semicolons, and ":D" sorts downwards. The repeated day must change
    // nothing, and an empty list brings back the query's own order.
    const std::pair<const char*, const char*> orders[] = {
        {"name", "name"}, {"name:D", "name desc"}, {"day:D;price;NAME;day", "day desc, price, name"}, {"", "id"}};
    for (const auto& [local, remote] : orders) {
        query.SetIndexFieldNames(local);
        // The server breaks ties by id. The local sort is given no such key, so it has to be
        // stable and leave equal rows in the order of the query, which is by id.
        EXPECT_TRUE(Column(query, "id") == Judge(QString("select id from t order by %1, id").arg(remote))) << local;
    }

    query.SetFilterOptions({foCaseInsensitive});
    query.SetFiltered(true);
    // Nulls must follow SQL's three-valued logic: with a NULL price, "not price >= -0.5" is
    // unknown rather than true, so the row stays out.
    for (const QString filter : {"name like '%ї%'", "name not like 'тов%_є' and not price >= -0.5",
                                 "price in (0.25, 2) or name is null or (name = 'Г' and id <> 3)"}) {
        query.SetFilter(filter);
        // Guards against two empty lists agreeing with each other.
        EXPECT_FALSE(query.IsEmpty());
        EXPECT_TRUE(Column(query, "id") == Judge("select id from t where " + filter + " order by id")) << filter;
    }
}

} // namespace

TEST_F(DBQuery, ReadsAnyRowOfALongResultInAnyOrder)
{
    constexpr int count = 20'000;
    TDBQuery query(*Link, QString("select seq, concat('рядок ', seq) as text from seq_0_to_%1").arg(count - 1));
    query.Open();
    ASSERT_EQ(query.GetRowCount(), count);
    // Jumps between both ends and across the rows around 4,096, back and forth, so that finding a
    // row cannot depend on the one read before. Since seq starts at 0, its value equals the row
    // number.
    const int rows[] = {count - 1, 0, 12'345, 4'096, 4'095, 4'097, 12'344, 1, count - 2, 8'193, 0, count - 1};
    for (const int row : rows) {
        const CRowScope scope(query, row);
        EXPECT_EQ(query.FieldByName("seq")->GetAsInteger(), row);
        EXPECT_EQ(query.FieldByName("text")->GetAsString(), "рядок " + QString::number(row));
    }
    for (int row = 0; row < count; row += 7) {
        const CRowScope scope(query, row);
        ASSERT_EQ(query.FieldByName("seq")->GetStoredText(), std::to_string(row));
    }
}
