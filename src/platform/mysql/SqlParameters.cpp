#include "platform/mysql/SqlParameters.h"

namespace {

bool IsNameCharacter(QChar character)
{
    return character.isLetterOrNumber() || character == u'_';
}

/// A doubled quote needs no care: it reads as the end of one text and the start of the next.
qsizetype EndOfQuoted(QStringView sql, qsizetype start)
{
    const QChar quote = sql[start];
    for (qsizetype i = start + 1; i < sql.size(); ++i) {
        if (sql[i] == quote)
            return i + 1;
        if (sql[i] == u'\\' && quote != u'`')
            ++i;
    }
    return sql.size();
}

qsizetype EndOfComment(QStringView sql, qsizetype from, QStringView terminator)
{
    const qsizetype found = sql.indexOf(terminator, from);
    return found < 0 ? sql.size() : found + terminator.size();
}

/// The end of the quoted text, the comment or the single character at `start`.
qsizetype EndOfPiece(QStringView sql, qsizetype start)
{
    const QStringView rest = sql.sliced(start);
    if (rest[0] == u'\'' || rest[0] == u'"' || rest[0] == u'`')
        return EndOfQuoted(sql, start);
    if (rest.startsWith(u"/*"))
        return EndOfComment(sql, start + 2, u"*/");
    // Two minus signs begin a comment only before a blank or a control character: "1--1" is 2.
    if (rest[0] == u'#' || (rest.size() > 2 && rest.startsWith(u"--") && rest[2] <= u' '))
        return EndOfComment(sql, start, u"\n");
    return start + 1;
}

} // namespace

std::vector<CParameterPlace> FindParameters(QStringView sql)
{
    std::vector<CParameterPlace> places;
    for (qsizetype start = 0, end = 0; start < sql.size(); start = end) {
        end = EndOfPiece(sql, start);
        if (sql[start] != u':')
            continue;
        while (end < sql.size() && IsNameCharacter(sql[end]))
            ++end;
        if (end - start > 1)
            places.push_back({start, end - start});
    }
    return places;
}
