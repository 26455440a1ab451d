/*
 * Brings the test database to a known content and lets tests query it. A reset rebuilds everything
 * from the loading script if the server has counted schema statements since the last one;
 * otherwise it compares checksums with a pristine copy and rewrites the tables that differ. The
 * query helpers and the copying share one connection, Observer(), kept apart from the program's
 * own.
 */
#include "support/appdata/TestDatabase.h"

#include "platform/mysql/DBQuery.h"
#include "support/database/TestServer.h"
#include "support/main/Testing.h"

namespace {

/// Made anew when a test has killed every connection.
TDBConnection& Observer()
{
    // The ping on each call finds a link that was killed, or closed by ResetTestDatabase. A new
    // connection replaces the old one, so session settings are lost and earlier references end.
    static std::unique_ptr<TDBConnection> connection;
    if (!connection || !connection->Ping())
        connection = CTestServer::Instance().Connect(TestDatabaseName);
    return *connection;
}

QString LoadingScript(TTestData data)
{
    const QStringList arguments = data == TTestData::Demo   ? QStringList{"--demo"}
                                  : data == TTestData::Firm ? QStringList{"--demo", "20"}
                                                            : QStringList{};
    const CProgramResult result = RunProgram(SourcePath("db/script"), arguments);
    if (result.ExitCode != 0)
        throw Exception("db/script failed: " + QString::fromUtf8(result.Errors));
    QString script = QString::fromUtf8(result.Output);
    // The script run without arguments brings no operator, so "admin" is added here. The
    // organisation goes in first because the operator's u_of_id of 1 names it.
    if (data == TTestData::Base)
        script += "insert into owned_firms (of_id, of_kind, of_name, of_shortname, of_firmcode) "
                  "values (1, 2, 'Головна організація', 'Головна', '01');"
                  "insert into users (u_id, u_login, u_name, u_of_id, u_rights, u_password) "
                  "values (1, 'admin', 'Адміністратор', 1, 255, 'ADE673579AB44471');";
    return script;
}

void CreateAndLoad(const QString& database, TTestData data)
{
    CTestServer::Instance().CreateDatabase(database);
    CTestServer::Instance().RunSql(LoadingScript(data), database);
}

/// A database that holds the data untouched.
QString PristineCopy(TTestData data)
{
    static std::set<TTestData> loaded;
    const QString name = QString("pristine_%1").arg(static_cast<int>(data));
    if (!loaded.contains(data))
        CreateAndLoad(name, data);
    // Noted only after loading, so a load that raised is tried again at the next call.
    loaded.insert(data);
    return name;
}

/// Counts the statements of any connection that change a table or trigger.
QString SchemaChangeCount(TDBConnection& connection)
{
    // The counters only grow: creating a trigger and dropping it again adds 2, so even a change
    // that was undone shows.
    TDBQuery query(connection, "select sum(variable_value) from information_schema.global_status where variable_name "
                               "regexp '^com_(create|alter|drop|rename)_(table|trigger|index|db)$'");
    query.Open();
    return query.GetField(0)->GetAsString();
}

QStringList Checksums(const QString& database, const QStringList& tables)
{
    QStringList rows = SqlRows(QString("checksum table %1.").arg(database) + tables.join(", " + database + "."));
    // A row reads "base.table|123"; only "123" is kept, as the database names would make every
    // comparison fail.
    for (QString& row : rows)
        row = row.section(u'|', 1);
    return rows;
}

void CopyChangedTables(const QString& source)
{
    const QStringList tables = SqlRows("show tables from " + source);
    const QStringList wanted = Checksums(source, tables);
    const QStringList present = Checksums(TestDatabaseName, tables);
    // Tables are emptied in the order of their listing, which takes no account of which refers to
    // which. The setting holds for this session alone.
    Sql("set foreign_key_checks=0");
    for (int i = 0; i < tables.size(); ++i) {
        if (wanted[i] == present[i])
            continue;
        Sql("delete from " + tables[i]);
        Sql(QString("insert into %1 select * from %2.%1").arg(tables[i], source));
    }
    Sql("set foreign_key_checks=1");
}

} // namespace

void ResetTestDatabase(TTestData data)
{
    static QString knownSchemaChanges;
    const auto server = CTestServer::Instance().Connect();
    if (knownSchemaChanges == SchemaChangeCount(*server)) {
        CopyChangedTables(PristineCopy(data));
    } else {
        // On the first call nothing is known yet, and the database that Observer() connects to may
        // not exist.
        if (!knownSchemaChanges.isEmpty())
            Observer().Close(); // it may hold a transaction open
        CreateAndLoad(TestDatabaseName, data);
    }
    // Counted after the work, so that the reset's own statements, a first pristine load among
    // them, are not taken for a test's changes.
    knownSchemaChanges = SchemaChangeCount(*server);
}

void Sql(const QString& statement)
{
    Observer().ExecSQL(statement);
}

QStringList SqlRows(const QString& query)
{
    TDBQuery result(Observer(), query);
    QStringList rows;
    for (result.Open(); !result.GetEof(); result.Next()) {
        QStringList values;
        for (const TField* field : result.GetFields())
            values << (field->IsNull() ? "NULL" : field->GetAsString());
        rows << values.join(u'|');
    }
    return rows;
}

QString SqlText(const QString& query)
{
    return SqlRows(query).join(u'\n');
}

int SqlInt(const QString& query)
{
    const QString text = SqlText(query);
    bool isNumber = false;
    const int value = text.toInt(&isNumber);
    // No row gives "", a null "NULL" and two rows "1\n2"; each of them raises instead of passing
    // for 0.
    if (!isNumber)
        throw Exception(QString("\"%1\" gave \"%2\" in place of a number").arg(query, text));
    return value;
}

QByteArray SqlBytes(const QString& query)
{
    TDBQuery result(Observer(), query);
    result.Open();
    return result.GetField(0)->GetAsBytes();
}
