#include "Common/text/SplitString.h"

#include "platform/runtime/Exception.h"

namespace {

using TFields = std::vector<std::pair<qsizetype, qsizetype>>;

struct CFieldSyntax {
    QChar Delimiter;
    QStringView OpenQuotes;
    QStringView CloseQuotes;
    bool MergeDelimiters;
    bool Escapes;

    bool CanBeEscaped(QChar ch) const { return ch == u'\\' || OpenQuotes.contains(ch) || CloseQuotes.contains(ch); }
};

/// The place of the quote that closes the one at `open`, or the end of the text. A doubled quote needs no rule of its
/// own: it closes the stretch and opens it again.
qsizetype EndOfQuote(QStringView text, qsizetype open, const CFieldSyntax& syntax)
{
    const qsizetype kind = syntax.OpenQuotes.indexOf(text[open]);
    const QChar closing = kind < syntax.CloseQuotes.size() ? syntax.CloseQuotes[kind] : text[open];
    qsizetype at = open + 1;
    while (at < text.size() && text[at] != closing) {
        const bool escaped =
            syntax.Escapes && text[at] == u'\\' && at + 1 < text.size() && syntax.CanBeEscaped(text[at + 1]);
        at += escaped ? 2 : 1;
    }
    return at;
}

/// The offsets around every field. Even an empty text has one.
TFields FindFields(QStringView text, const CFieldSyntax& syntax)
{
    TFields fields;
    qsizetype begin = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (syntax.OpenQuotes.contains(text[at])) {
            at = EndOfQuote(text, at, syntax);
        } else if (text[at] == syntax.Delimiter) {
            fields.emplace_back(begin, at);
            while (syntax.MergeDelimiters && at + 1 < text.size() && text[at + 1] == syntax.Delimiter)
                ++at;
            begin = at + 1;
        }
    }
    fields.emplace_back(begin, text.size());
    return fields;
}

} // namespace

int str_CountParts(const QString& text, QChar delim, const QString& quoteChars, bool mergeDelims, bool escapes)
{
    return CSplitString(text, delim, quoteChars, mergeDelims, escapes).Count();
}

bool str_GetPartPositions(qsizetype& begin, qsizetype& end, const QString& text, int index, QChar delim,
                          const QString& quoteChars, bool mergeDelims, bool escapes)
{
    const TFields fields = FindFields(text, {delim, quoteChars, quoteChars, mergeDelims, escapes});
    const bool found = index >= 0 && index < std::ssize(fields);
    std::tie(begin, end) = found ? fields[index] : std::pair(text.size(), text.size());
    return found;
}

QString str_GetPart(const QString& text, int index, QChar delim, const QString& quoteChars, bool mergeDelims,
                    bool escapes)
{
    qsizetype begin, end;
    str_GetPartPositions(begin, end, text, index, delim, quoteChars, mergeDelims, escapes);
    return text.mid(begin, end - begin);
}

QString str_ReplacePart(const QString& text, int index, const QString& newPart, QChar delim, const QString& quoteChars,
                        bool mergeDelims, bool escapes)
{
    qsizetype begin, end;
    if (!str_GetPartPositions(begin, end, text, index, delim, quoteChars, mergeDelims, escapes))
        return text;
    return text.first(begin) + newPart + text.sliced(end);
}

QString str_DeletePart(const QString& text, int index, QChar delim, const QString& quoteChars, bool mergeDelims,
                       bool escapes)
{
    qsizetype begin, end;
    if (!str_GetPartPositions(begin, end, text, index, delim, quoteChars, mergeDelims, escapes))
        return text;
    if (end < text.size())
        return text.first(begin) + text.sliced(end + 1);
    return text.first(std::max<qsizetype>(begin - 1, 0));
}

CSplitString::CSplitString(const QString& text, QChar delim, const QString& quoteChars, bool mergeDelims, bool escapes)
    : CSplitString(text, delim, quoteChars, quoteChars, mergeDelims, escapes)
{
}

CSplitString::CSplitString(const QString& text, QChar delim, const QString& openQuotes, const QString& closeQuotes,
                           bool mergeDelims, bool escapes)
    : FText(text)
{
    Init(delim, openQuotes, closeQuotes, mergeDelims, escapes);
}

void CSplitString::Init(QChar delim, const QString& openQuotes, const QString& closeQuotes, bool mergeDelims,
                        bool escapes)
{
    if (!FText.isEmpty())
        FFields = FindFields(FText, {delim, openQuotes, closeQuotes, mergeDelims, escapes});
}

QString CSplitString::Get(int index, bool emptyIfMissing) const
{
    if (index >= Count() && emptyIfMissing)
        return {};
    if (index < 0 || index >= Count())
        throw Exception("CSplitString::Get: index is out of bounds");
    const auto [begin, end] = FFields[index];
    return FText.mid(begin, end - begin);
}
