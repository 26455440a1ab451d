#include "params/SqlScanner.h"

#include "Common/localization/Localization.h"
#include "Common/text/ParseUtils.h"
#include "params/TextScanning.h"
#include "platform/runtime/Exception.h"
#include "platform/runtime/Text.h"

namespace {

/// Takes what stands between the brace at `open` and its closing one; false when there is none.
bool ReadBraces(const QString& text, qsizetype open, CTextMarker& marker)
{
    const qsizetype close = FindUnquoted(text, open + 1, u"}");
    marker.Content = text.mid(open + 1, close - open - 1);
    marker.End = close + 1;
    return close < text.size();
}

CTextMarker ReadParameter(const QString& text, qsizetype colon)
{
    CTextMarker marker;
    marker.Start = colon;
    marker.End = colon + 1;
    if (CharAt(text, colon + 1) == u'{') {
        if (!ReadBraces(text, colon + 1, marker))
            throw Exception(Localize("Не найдено завершающей скобки в определении параметра"));
        return marker;
    }
    while (marker.End < text.size() && text[marker.End] != u',' && !IsWhiteSpaceChar(text[marker.End]))
        ++marker.End;
    marker.Content = text.mid(colon + 1, marker.End - colon - 1);
    return marker;
}

std::optional<CTextMarker> ReadFunction(const QString& text, qsizetype at)
{
    CTextMarker marker;
    marker.Start = at;
    marker.End = at + 1;
    marker.FunctionName = ReadAsciiIdentifier(text, marker.End);
    if (marker.FunctionName.isEmpty())
        return std::nullopt;
    const qsizetype open = SkipBlanks(text, marker.End);
    marker.Kind = CharAt(text, open) == u'{' ? CTextMarker::Function : CTextMarker::BareName;
    if (marker.Kind == CTextMarker::Function && !ReadBraces(text, open, marker))
        throw Exception(Localize("Не найдено завершающей скобки в определении функции @") + marker.FunctionName);
    return marker;
}

} // namespace

std::optional<CTextMarker> FindNextMarker(const QString& text, qsizetype position)
{
    for (; (position = FindUnquoted(text, position, u":@")) < text.size(); ++position) {
        if (text[position] == u':')
            return ReadParameter(text, position);
        if (auto marker = ReadFunction(text, position))
            return marker;
    }
    return std::nullopt;
}

CScannedText ScanSqlText(const QString& text, int languageId)
{
    CScannedText scanned;
    std::set<QString> names;
    for (auto marker = FindNextMarker(text, 0); marker; marker = FindNextMarker(text, marker->End)) {
        if (marker->Kind == CTextMarker::BareName)
            throw Exception(Localize("Не найдено тело функции @") + marker->FunctionName);
        if (marker->Kind == CTextMarker::Function) {
            scanned.Functions[marker->FunctionName.toLower()] = marker->Content;
            continue;
        }
        ParamDescription description;
        ParseParamDescription(description, marker->Content, languageId);
        const QString name = GetParamName(description);
        if (names.insert(name).second)
            scanned.Params.push_back({description, marker->Content});
        else if (Trim(marker->Content) != name)
            throw Exception(Localize("Повторное описание параметра :{") + marker->Content + "}");
    }
    return scanned;
}
