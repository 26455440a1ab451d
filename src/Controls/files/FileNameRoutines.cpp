/*
 * Cleans a typed path by text replacements in a fixed order: quotes go before separators are
 * merged, and a mask is added only to the cleaned result.
 */
#include "Controls/files/FileNameRoutines.h"

#include "platform/runtime/Paths.h"

#include <QRegularExpression>

QString FileNameValidate(const QString& name, bool appendMask, const QString& mask)
{
    static const QRegularExpression leadingBlanks("^[ \t]+");
    // Not at the very beginning, where two separators start a network path.
    static const QRegularExpression separators("(?<=.)/+");
    static const QRegularExpression dotElementAtEnd("(^|[/:])\\.\\.?$");
    static const QRegularExpression stars("\\*+");

    QString result = NormalizePath(name).remove(leadingBlanks);
    // From "a.txt","b.txt" only a.txt is kept; a quote further inside is just dropped.
    result = result.startsWith(u'"') ? result.section(u'"', 1, 1) : result.remove(u'"');
    result.replace(separators, "/");
    if (!appendMask)
        return result;
    if (result.contains(dotElementAtEnd))
        result += u'/';
    if (result.endsWith(u'/') || result.endsWith(u':'))
        result += mask.isEmpty() ? "*" : mask;
    return result.replace(stars, "*");
}

QString FileNameAssemble(const QString& folder, const QString& name)
{
    return FileNameValidate(folder + u'/' + name, true);
}
