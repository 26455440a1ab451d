#include "Common/text/ParseUtils.h"

bool IsDigitChar(QChar ch)
{
    return ch >= u'0' && ch <= u'9';
}

bool IsSpaceChar(QChar ch)
{
    return ch == u' ' || ch == u'\t' || ch == QChar::Nbsp;
}

bool IsWhiteSpaceChar(QChar ch)
{
    return IsSpaceChar(ch) || ch == u'\n' || ch == u'\r';
}

void SkipSpaces(const QChar*& p)
{
    while (IsSpaceChar(*p))
        ++p;
}

void SkipWhiteSpaces(const QChar*& p)
{
    while (IsWhiteSpaceChar(*p))
        ++p;
}

void SkipToSpace(const QChar*& p)
{
    while (!p->isNull() && !IsSpaceChar(*p))
        ++p;
}

void SkipToCharInSet(const QChar*& p, const QString& set)
{
    while (!p->isNull() && !set.contains(*p))
        ++p;
}

void BackToCharInSet(const QChar*& p, const QChar* start, const QString& set)
{
    while (p > start && !p[-1].isNull() && !set.contains(p[-1]))
        --p;
}
