#pragma once

#include <QStringList>

/// The program's database on the private test server.

inline constexpr const char* TestDatabaseName = "mor_vek";

enum class TTestData {
    Base, ///< the base rows, one organisation (1) and its operator "admin" (1)
    Firm, ///< the demo organisations, accounts, banks, operators, signers and bare kinds; no documents
    Demo, ///< everything in db/demo
};

/// Puts the rows back and undoes changes to the tables, such as triggers. The first call for each kind of data loads
/// it; later ones copy only the tables that differ. Auto-increment counters may run on.
void ResetTestDatabase(TTestData data);

/// These run one statement as root over a connection of their own, as another workstation would: they see committed
/// rows only. Failures raise.
void Sql(const QString& statement);
/// A line for each row, with "|" between the values. Null is "NULL"; dates and numbers read as the operator's.
QStringList SqlRows(const QString& query);
/// The rows joined with line feeds, so for one value that value.
QString SqlText(const QString& query);
int SqlInt(const QString& query);
/// The first value of the first row, as stored.
QByteArray SqlBytes(const QString& query);
