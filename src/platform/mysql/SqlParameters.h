#pragma once

#include <QString>
#include <vector>

/// Where a ":name" stands in an SQL text, colon included.
struct CParameterPlace {
    qsizetype Start;
    qsizetype Length;

    QString NameIn(const QString& sql) const { return sql.mid(Start + 1, Length - 1); }
};

/// The parameters outside quoted texts, quoted names and comments, in order.
std::vector<CParameterPlace> FindParameters(QStringView sql);
