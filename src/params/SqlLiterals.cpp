#include "params/SqlLiterals.h"

namespace {

bool EndsWithBareEquals(QStringView sql)
{
    return sql.endsWith(u'=') && !sql.endsWith(u">=") && !sql.endsWith(u"<=") && !sql.endsWith(u"!=");
}

bool EndsWithWordIs(QStringView sql)
{
    if (!sql.endsWith(u"is", Qt::CaseInsensitive))
        return false;
    const QChar before = sql.size() > 2 ? sql[sql.size() - 3] : QChar();
    return !before.isLetterOrNumber() && before != u'_' && before != u'$';
}

} // namespace

QString QuoteSqlText(QString text)
{
    text.replace("\\", "\\\\").replace("'", "''").replace("*/", "*\\/");
    text.replace("\n", "\\n").replace(QChar(), "\\0");
    return "'" + text + "'";
}

qsizetype ReplaceWithSqlLiteral(QString& sql, qsizetype start, qsizetype end, QString literal)
{
    QStringView before = QStringView(sql).left(start);
    while (!before.isEmpty() && QStringView(u" \t\r\n").contains(before.back()))
        before.chop(1);

    if (IsSqlNull(literal) && EndsWithBareEquals(before)) {
        start = before.size() - 1;
        literal.prepend(" is ");
    } else if (!IsSqlNull(literal) && EndsWithWordIs(before)) {
        start = before.size() - 2;
        literal.prepend("=");
    }
    sql.replace(start, end - start, literal);
    return start + literal.size();
}

bool IsSqlNull(const QString& literal)
{
    return literal.compare("null", Qt::CaseInsensitive) == 0;
}
