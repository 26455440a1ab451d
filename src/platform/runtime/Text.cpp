/*
 * Trims, compares, quotes and splits text without changing the caller's string; only the two
 * ordering functions need a collator, which a shared builder sets up and each thread keeps for
 * itself.
 */
#include "platform/runtime/Text.h"

#include <QCollator>

namespace {

QCollator UkrainianCollator(Qt::CaseSensitivity sensitivity)
{
    QCollator collator(QLocale(QLocale::Ukrainian, QLocale::Ukraine));
    collator.setCaseSensitivity(sensitivity);
    return collator;
}

} // namespace

QString Trim(const QString& text)
{
    return TrimLeft(TrimRight(text));
}

QString TrimLeft(const QString& text)
{
    qsizetype first = 0;
    while (first < text.size() && text[first] <= u' ')
        ++first;
    return text.mid(first);
}

QString TrimRight(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] <= u' ')
        --end;
    return text.left(end);
}

bool SameText(QStringView left, QStringView right)
{
    return left.size() == right.size() && left.compare(right, Qt::CaseInsensitive) == 0;
}

int AnsiCompareStr(QStringView left, QStringView right)
{
    // Built at a thread's first call and then reused: QCollator is reentrant, not thread-safe, so
    // threads must not share one.
    thread_local const QCollator collator = UkrainianCollator(Qt::CaseSensitive);
    return collator.compare(left, right);
}

int AnsiCompareText(QStringView left, QStringView right)
{
    thread_local const QCollator collator = UkrainianCollator(Qt::CaseInsensitive);
    return collator.compare(left, right);
}

QString QuotedStr(const QString& text, QChar quote)
{
    // The replacement works on a copy: it's becomes 'it''s'.
    return quote + QString(text).replace(quote, QString(2, quote)) + quote;
}

QStringList SplitLines(QStringView text)
{
    QStringList lines;
    for (qsizetype start = 0; start < text.size();) {
        qsizetype end = start;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        lines += text.mid(start, end - start).toString();
        // CR LF counts as one break, so a CR LF CR LF b gives a, an empty line and b. With no
        // break left, start passes the size and ends the loop.
        start = end + (text.mid(end).startsWith(u"\r\n") ? 2 : 1);
    }
    return lines;
}
