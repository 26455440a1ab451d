#include "Common/localization/LanguageReader.h"

#include "Common/text/Encodings.h"

int CLanguageReader::LineNumber() const
{
    return int(QStringView(FText).left(FPosition).count(u'\n') + 1);
}

QStringView CLanguageReader::TakeLine()
{
    const qsizetype lineFeed = FText.indexOf(u'\n', FPosition);
    const qsizetype end = lineFeed < 0 ? FText.size() : lineFeed;
    const QStringView line = QStringView(FText).mid(FPosition, end - FPosition);
    FPosition = std::min(end + 1, FText.size());
    return line.endsWith(u'\r') ? line.chopped(1) : line;
}

std::optional<QString> CLanguageReader::TakeSectionName()
{
    const QStringView line = TakeLine();
    if (!line.startsWith(u'[') || !line.endsWith(u']'))
        return std::nullopt;
    return line.sliced(1).chopped(1).toString();
}

std::optional<CLanguageEntry> CLanguageReader::TakeEntry()
{
    const QStringView line = TakeLine();
    const qsizetype sign = line.indexOf(u'=');
    if (sign < 0)
        return std::nullopt;

    const QStringView rest = line.sliced(sign + 1);
    const auto end = std::ranges::find_if(rest, [](QChar ch) { return ch == u'#' || ch == u'\r'; });
    const QString raw = rest.first(end - rest.begin()).toString();
    const QString value = str_FromCStyle(raw);
    const qsizetype split = value.indexOf(QChar::Null);
    return CLanguageEntry{str_FromCStyle(line.first(sign).toString()), split < 0 ? value : value.first(split),
                          split < 0 ? QString() : value.sliced(split + 1), raw};
}
