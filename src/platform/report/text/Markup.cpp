/*
 * Expands the bracketed expressions of a template's texts and splits tagged text into styled runs.
 * The expressions are first found and evaluated as ranges of the unchanged text, and their values
 * are put in afterwards, so a bracket inside a value is not expanded again. Page numbers stay
 * behind as placeholder characters until FillPageNumbers turns them into digits. Tags are read
 * apart from this, by SplitIntoParagraphs.
 */
#include "platform/report/text/Markup.h"

#include "platform/report/Report.h"
#include "platform/runtime/Text.h"

namespace {

// Unicode keeps these codes for a program's inner use.
constexpr QChar PagePlaceholder{0xFDD0}, TotalPlaceholder{0xFDD1};

/// The bracket that closes the one at `open`, passing nested ones and quoted texts; -1 when there is none.
qsizetype FindClosingBracket(const QString& text, qsizetype open)
{
    // Brackets inside quotes do not count: in [a + ']'] the quoted one is passed and the last one
    // closes. A quote left open hides all that follows it, which gives -1.
    int depth = 0;
    QChar quote;
    for (qsizetype at = open; at < text.size(); ++at) {
        const QChar character = text[at];
        if (!quote.isNull())
            quote = character == quote ? QChar() : quote;
        else if (character == u'\'' || character == u'"')
            quote = character;
        else if (character == u'[')
            ++depth;
        else if (character == u']' && --depth == 0)
            return at;
    }
    return -1;
}

QString TextOfExpression(const QString& expression, TfrxReport& report)
{
    if (SameText(expression, u"Page#"))
        return PagePlaceholder;
    if (SameText(expression, u"TotalPages#"))
        return TotalPlaceholder;
    return VarToStr(report.Calc(expression));
}

struct CExpansion {
    qsizetype Begin, End;
    QString Value;
};

std::vector<CExpansion> EvaluateExpressions(const QString& text, TfrxReport& report)
{
    std::vector<CExpansion> expansions;
    for (qsizetype open = text.indexOf(u'['); open >= 0;) {
        const qsizetype close = FindClosingBracket(text, open);
        if (close < 0)
            throw EReportError(TranslateMessage("The expression is not closed: %1").arg(text.mid(open, 60)));
        expansions.push_back({open, close + 1, TextOfExpression(text.mid(open + 1, close - open - 1), report)});
        // The search goes on from the closing bracket, so nested brackets belong to the outer
        // expression, and the ranges come out ascending and apart, as Substitute needs them.
        open = text.indexOf(u'[', close);
    }
    return expansions;
}

/// The part of the text between `begin` and `end`, with the values of the expressions that start in it.
QString Substitute(const QString& text, qsizetype begin, qsizetype end, const std::vector<CExpansion>& expansions)
{
    QString result;
    for (const CExpansion& expansion : expansions) {
        if (expansion.Begin >= end)
            break;
        if (expansion.Begin >= begin)
            result.append(QStringView(text).mid(begin, expansion.Begin - begin)).append(expansion.Value);
        // Skips what the expression covers of this part. For the runs "a[x" and "+1]b" the
        // expression is 1 to 6: the part 0 to 3 gives "a" and the value, and the part 3 to 7 skips
        // to 6 and gives only "b".
        begin = std::clamp(expansion.End, begin, end);
    }
    return result.append(QStringView(text).mid(begin, end - begin));
}

/// Applies the tag at the start of the text and gives its length; 0 when there is none.
qsizetype ApplyTag(QStringView text, const CTextStyle& base, CTextStyle& style)
{
    static constexpr std::pair<char16_t, TFontStyle> Tags[] = {{u'b', fsBold}, {u'i', fsItalic}, {u'u', fsUnderline}};
    const bool closes = text.startsWith(u"</");
    const qsizetype length = closes ? 4 : 3;
    if (text.size() < length || text[length - 1] != u'>')
        return 0;
    for (const auto& [letter, fontStyle] : Tags) {
        if (text[length - 2].toLower() == letter) {
            // A closing tag goes back to the base style rather than switching off: on a bold base
            // the text behind it stays bold. Tags are not counted, so one closing tag ends several
            // opening ones.
            style.Styles.Include(fontStyle, !closes || base.Styles.Contains(fontStyle));
            return length;
        }
    }
    return 0;
}

} // namespace

QString ExpandExpressions(const QString& text, TfrxReport& report)
{
    // A report holds many of these texts: they take no more room than their characters.
    const std::vector<CExpansion> expansions = EvaluateExpressions(text, report);
    if (expansions.empty())
        return text;
    QString expanded = Substitute(text, 0, text.size(), expansions);
    expanded.squeeze();
    return expanded;
}

void ExpandExpressions(CParagraph& paragraph, TfrxReport& report)
{
    const QString text = paragraph.GetText();
    const std::vector<CExpansion> expansions = EvaluateExpressions(text, report);
    qsizetype end = 0;
    for (CTextRun& run : paragraph.Runs) {
        // The ranges count characters before expansion, so the run's old length is added before
        // its text is replaced. Line breaks in a value become line separators, which keep it
        // inside this one paragraph.
        const qsizetype begin = std::exchange(end, end + run.Text.size());
        run.Text = SplitLines(Substitute(text, begin, end, expansions)).join(QChar::LineSeparator);
    }
}

bool FillPageNumbers(QString& text, int page, int total)
{
    if (!text.contains(PagePlaceholder) && !text.contains(TotalPlaceholder))
        return false;
    text.replace(PagePlaceholder, QString::number(page)).replace(TotalPlaceholder, QString::number(total));
    return true;
}

TRichText SplitIntoParagraphs(const QString& text, const CParagraphFormat& format, const CTextStyle& base,
                              bool allowTags)
{
    TRichText paragraphs;
    // The style outlives the line, so a tag left open goes on into the next paragraphs.
    CTextStyle style = base;
    // A text of one line is shared, not copied.
    const bool oneLine = !text.isEmpty() && !text.contains(u'\n') && !text.contains(u'\r');
    for (const QString& line : oneLine ? QStringList{text} : SplitLines(text)) {
        CParagraph paragraph{format};
        qsizetype start = 0;
        for (qsizetype tag = allowTags ? line.indexOf(u'<') : -1; tag >= 0; tag = line.indexOf(u'<', tag + 1)) {
            // ApplyTag changes the style at once, but the text before the tag still has the old
            // one. An unknown tag gives 0 and stays in the text, since the start does not move.
            const CTextStyle before = style;
            if (const qsizetype length = ApplyTag(QStringView(line).mid(tag), base, style)) {
                if (tag > start)
                    paragraph.Append(line.mid(start, tag - start), before);
                start = tag + length;
            }
        }
        // A line that is empty or holds only tags still gets one empty run, whose style tells how
        // the empty paragraph looks.
        if (start < line.size() || paragraph.Runs.empty())
            paragraph.Append(line.mid(start), style);
        paragraphs.push_back(std::move(paragraph));
    }
    return paragraphs;
}
