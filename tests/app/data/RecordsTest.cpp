/*
 * Checks that records and document images come back from the database as they were saved.
 * CheckRoundTrip works for any record type, because it walks the type's own column table and sets
 * members through pointers held in a variant. The other tests read the stored rows with plain SQL,
 * compare records in memory, and send large images through files and streams.
 */
#include "app/data/DBDocuments.h"
#include "app/data/DBEDocuments.h"
#include "app/data/Sql.h"
#include "platform/runtime/Stream.h"
#include "support/appdata/AppData.h"

#include <QRegularExpression>

namespace {

// Holds characters that SQL text, patterns or parameter substitution could take for their own:
// quotes, a backslash, a colon before a name, a question mark and a percent sign.
const QString AwkwardText = "Ґ'є\\\":x ї?%";

/// Gives every column a value of its own. A link points at row 1, which the tests make sure of.
struct CFiller {
    void operator()(int CDBCustomInfo::*member)
    {
        Record.*member = Name.contains(QRegularExpression("_id|_action|ed_kind")) ? 1 : 200 + Count;
    }
    void operator()(bool CDBCustomInfo::*member) { Record.*member = true; }
    // With Count 5 this is 9999999999999.05, fifteen significant digits, which is as many as a
    // double is sure to keep.
    void operator()(double CDBCustomInfo::*member) { Record.*member = (999999999999900.0 + Count) / 100; }
    void operator()(TDateTime CDBCustomInfo::*member) { Record.*member = EncodeDate(2024, 2, 29) + Count; }
    void operator()(QString CDBCustomInfo::*member) { Record.*member = AwkwardText + QString::number(Count); }

    CDBCustomInfo& Record;
    QString Name;
    int Count;
};

/// The columns in which a record differs from a new one, a null text being different from an empty one.
template <class Record>
QStringList ColumnsWithValues(const Record& record)
{
    QStringList names;
    for (const CDBColumn& column : record.Table().Columns) {
        if (std::visit([&](auto member) { return !CSqlParam::ToSqlValue(record.*member).IsNull(); }, column.Member))
            names << column.Name;
    }
    return names;
}

/// Inserts a full record, then overwrites it with nulls wherever the table allows them.
template <class Record>
void CheckRoundTrip()
{
    Record full;
    const CDBTable& table = full.Table();
    SCOPED_TRACE(table.Name.toStdString());
    // Column 0, the id, is left out, so the first save inserts a row and returns the id it got.
    for (size_t i = 1; i < table.Columns.size(); ++i)
        std::visit(CFiller{full, table.Columns[i].Name, static_cast<int>(i)}, table.Columns[i].Member);
    const int id = DBSaveRecord(full);
    const Record loaded = DBLoadRecord<Record>(id);
    EXPECT_TRUE(loaded.IsLoaded());
    EXPECT_TRUE(loaded == full);

    const QString columnsWhere = "select column_name from information_schema.columns where table_schema=database() and "
                                 "table_name='" +
                                 table.Name + "' and ";
    // The class must list the table's columns in the same order, so a column added on one side
    // only fails here. A longblob is excepted, as images are not loaded with the record.
    EXPECT_EQ(table.ColumnNames(), SqlRows(columnsWhere + "data_type<>'longblob' order by ordinal_position"));
    const QStringList required = SqlRows(columnsWhere + "is_nullable='NO' order by ordinal_position");
    Record bare;
    // Only columns that refuse nulls are copied, the id among them, so the next save hits the same
    // row. If saving skipped null members, old values would remain and the last check would list
    // them.
    for (const CDBColumn& column : table.Columns) {
        if (required.contains(column.Name))
            std::visit([&](auto member) { bare.*member = full.*member; }, column.Member);
    }
    EXPECT_EQ(DBSaveRecord(bare), id);
    EXPECT_EQ(ColumnsWithValues(DBLoadRecord<Record>(id)), required);
}

CDBEDocument NewEDocument()
{
    // "insert ignore" lets the helper run again when document 1 is already there.
    Sql("insert ignore into documents (dc_id, dc_kind, dc_u_id, dc_state) values (1, 1, 1, 2)");
    CDBEDocument document;
    document.ed_dc_id = 1;
    document.ed_kind = 1;
    return document;
}

} // namespace

TEST(Records, EveryEditableOneSurvivesTheRoundTrip)
{
    CAppData data(TTestData::Demo);
    CheckRoundTrip<CDBUser>();
    CheckRoundTrip<CDBOwnedFirm>();
    CheckRoundTrip<CDBBankData>();
    CheckRoundTrip<CDBOrder>();
    CheckRoundTrip<CDBDocument>();
    CheckRoundTrip<CDBCustomer>();
    CheckRoundTrip<CDBEDocument>();
    CheckRoundTrip<CDBActionLogEntry>();
}

TEST(Records, AreStoredAsOthersReadThem)
{
    CAppData data;
    CDBOrder order;
    order.ord_id = 500;
    order.ord_of_id = 1;
    order.ord_date = EncodeDate(2025, 3, 9);
    order.ord_max_price = 19.99;
    order.ord_canceled = true;
    order.ord_person_name = AwkwardText;
    order.ord_person_post = QString();
    EXPECT_EQ(DBSaveRecord(order), 500) << "a row that is gone comes back under its id";
    // concat_ws skips nulls, so the two adjacent bars prove that ord_person_post was stored as
    // empty text and not as null.
    EXPECT_EQ(SqlText("select concat_ws('|', ord_date, ord_max_price, ord_canceled, ord_person_name, ord_person_post, "
                      "ord_text is null, ord_date_finish is null) from orders where ord_id=500"),
              "2025-03-09|19.99|1|" + AwkwardText + "||1|1");
    EXPECT_FALSE(DBLoadRecord<CDBOrder>(501).IsLoaded());
    EXPECT_FALSE(DBLoadRecord<CDBOrder>(DB_NULL_INT).IsLoaded());
}

TEST(Records, CompareByTheirColumns)
{
    CDBBankData first, second;
    first.bd_id = 1;
    second.bd_bank_name = "";
    // HasSameData passes over the id and takes an unset text and an empty one as equal, while a
    // single space already counts as a difference.
    EXPECT_TRUE(first.HasSameData(second));
    EXPECT_FALSE(first == second);
    second.bd_bank_code = " ";
    EXPECT_FALSE(first.HasSameData(second));
    EXPECT_FALSE(CDBUser().HasRight(DB_U_RIGHT_ADMIN));
}

TEST(EDocumentImages, TwentyMegabytesComeBackUnchanged)
{
    CAppData data;
    QByteArray picture(20 << 20, 0);
    // 31 is odd, so the bytes run through every value, and the second term changes the pattern
    // each 2048 bytes: byte 0 is 0, byte 2048 is 1. Neighbouring blocks that were swapped or lost
    // would show.
    for (qsizetype i = 0; i < picture.size(); ++i)
        picture[i] = static_cast<char>(i * 31 + (i >> 11));
    const QString source = data.GetProgramFolder() + "in.pdf", copy = data.GetProgramFolder() + "out.pdf";
    WriteFileBytes(source, picture);

    CDBEDocument document = NewEDocument();
    const int id = DBSaveEDocumentFromFile(document, source);
    document.ed_number = "№ 5";
    DBSaveEDocumentKeepingImage(document);
    EXPECT_TRUE(DBEDocumentHasImage(id));
    EXPECT_EQ(DBLoadEDocumentToFile(id, copy).ed_number, "№ 5");
    EXPECT_TRUE(ReadFileBytes(copy) == picture);

    // A null stream removes the image, unlike DBSaveEDocumentKeepingImage, which leaves it as it
    // is.
    DBSaveEDocument(document, nullptr);
    EXPECT_FALSE(DBEDocumentHasImage(id));
    DBDeleteEDocument(id);
    EXPECT_FALSE(DBLoadEDocumentToFile(id, copy).IsLoaded());
    EXPECT_EQ(QFile(copy).size(), picture.size()) << "a missing row leaves the file alone";
}

TEST(EDocumentImages, WhatTheServerCannotHoldIsRefusedAndTheLinkLives)
{
    CAppData data;
    const QString usual = SqlText("select @@global.max_allowed_packet");
    // A connection takes its packet limit from the global value when it opens. The limit is
    // therefore lowered before the login and put back right after it, and only this session keeps
    // 1 MB.
    Sql("set global max_allowed_packet=1048576");
    data.LogIn("admin");
    Sql("set global max_allowed_packet=" + usual);

    CDBEDocument document = NewEDocument();
    // 3 << 19 bytes are 1.5 MB. The other image leaves 4096 bytes of the packet for the rest of
    // the statement, and being all quotes it would double in size and not fit if it were escaped.
    TMemoryStream tooLarge(QByteArray(3 << 19, '\'')), largest(QByteArray((1 << 20) - 4096, '\''));
    EXPECT_EQ(MessageRaisedBy([&] { DBSaveEDocument(document, &tooLarge); }),
              "Файл електронного документу завеликий (1,5 МБ): сервер приймає файли до 1 МБ.");
    const QString copy = data.GetProgramFolder() + "out.pdf";
    DBLoadEDocumentToFile(DBSaveEDocument(document, &largest), copy);
    EXPECT_TRUE(ReadFileBytes(copy) == largest.Bytes());
}
