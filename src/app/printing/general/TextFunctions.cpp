#include "app/printing/general/TextFunctions.h"

#include "Common/text/SplitString.h"
#include "platform/runtime/FormatSettings.h"
#include "platform/runtime/Text.h"
#include "platform/script/run/Operators.h"

namespace {

QString SpaceOut(const QString& formula)
{
    QString spaced;
    const auto endWithSpace = [&] {
        if (!spaced.isEmpty() && !spaced.endsWith(u' '))
            spaced += u' ';
    };
    for (const QChar character : formula) {
        if (character == u' ' || QStringView(u"/*-+^(").contains(character))
            endWithSpace();
        if (character != u' ')
            spaced += character == u'.' || character == u',' ? FormatSettings().DecimalSeparator : character;
        if (QStringView(u"/*-+^)%").contains(character))
            endWithSpace();
    }
    return TrimRight(spaced);
}

/// The place, counted from 1, of the space at which a text longer than `width` is best broken; 0 when there is none.
qsizetype FindBreak(QStringView text, qsizetype width)
{
    const auto signFollows = [&](qsizetype place) { return QStringView(u"/*-+^.,%").contains(text[place]); };
    for (qsizetype place = width; 2 * place > width; --place)
        if (text[place - 1] == u' ' && !signFollows(place))
            return place;
    for (qsizetype place = width; 2 * place <= 3 * width && place < text.size(); ++place)
        if (text[place - 1] == u' ' && signFollows(place))
            return place;
    return 0;
}

} // namespace

int MemoRowCount(const QString& text)
{
    const QStringView lastLine = QStringView(text).mid(text.lastIndexOf(u'\n') + 1);
    return static_cast<int>(text.count(u'\n')) + (lastLine.count(u'\r') < lastLine.size() ? 1 : 0);
}

int MemoRowBeginPos(const QString& text, int line)
{
    int passed = 0;
    for (int reached = 0; passed < text.size() && reached != line; ++passed)
        reached += text[passed] == u'\n';
    return passed;
}

QString MemoRow(const QString& text, int line)
{
    const QString rest = text.mid(MemoRowBeginPos(text, line));
    const int lineEnd = StrFindOneOfChar(rest, "\r\n");
    return lineEnd == 0 ? rest : rest.left(lineEnd - 1);
}

QString FormatExpression(const QString& formula, int width)
{
    const QString spaced = SpaceOut(Trim(formula));
    QStringView rest = spaced;
    QString lines;
    while (width > 0 && rest.size() > width) {
        const qsizetype space = FindBreak(rest, width);
        if (space == 0)
            break;
        lines.append(rest.left(space - 1)).append("\r\n");
        rest = rest.mid(space);
    }
    return lines.append(rest);
}

QString RepeatStr(const QString& text, int times)
{
    script::CheckTextLength(text.size() * times);
    return text.repeated(times);
}

QString StrsetUnite(const QString& first, const QString& second)
{
    QStringList items;
    for (const QString& list : {first, second}) {
        const CSplitString fields(list, u'|');
        for (int index = 0; index < fields.Count(); ++index)
            if (const QString item = Trim(fields.Get(index)); !items.contains(item, Qt::CaseInsensitive))
                items << item;
    }
    return items.join("| ");
}

int StrFindOneOfChar(const QString& text, const QString& characters)
{
    const auto found = std::ranges::find_first_of(text, characters);
    return found == text.end() ? 0 : static_cast<int>(found - text.begin()) + 1;
}
