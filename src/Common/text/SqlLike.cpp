#include "Common/text/SqlLike.h"

namespace {

constexpr int AnyOne = -1;
constexpr int AnyRun = -2;

/// The pattern as character codes and the two wildcards.
std::vector<int> ParsePattern(const QString& pattern, QChar escape)
{
    std::vector<int> items;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar ch = pattern[i];
        if (escape.isNull() || ch != escape)
            items.push_back(ch == u'%' ? AnyRun : ch == u'_' ? AnyOne : ch.unicode());
        else if (++i < pattern.size())
            items.push_back(pattern[i].unicode());
    }
    return items;
}

} // namespace

QString EscapeSqlLikePattern(const QString& text, bool wildcards)
{
    QString pattern;
    for (const QChar ch : text) {
        if (ch == u'%' || ch == u'_' || ch == SqlLikeEscape)
            pattern += SqlLikeEscape;
        pattern += wildcards && ch == u'*' ? u'%' : wildcards && ch == u'?' ? u'_' : ch;
    }
    return pattern;
}

bool StringMatchesSQLLikePattern(const QString& text, const QString& pattern, QChar escape)
{
    const std::vector<int> items = ParsePattern(pattern, escape);
    auto item = items.begin();
    // Only the latest "%" ever needs to take more of the text, which keeps the work quadratic at worst.
    std::optional<decltype(item)> afterRun;
    qsizetype runEnd = 0;
    for (qsizetype at = 0; at < text.size();) {
        if (item != items.end() && *item == AnyRun) {
            afterRun = ++item;
            runEnd = at;
        } else if (item != items.end() && (*item == AnyOne || *item == text[at].unicode())) {
            ++item;
            ++at;
        } else if (afterRun) {
            item = *afterRun;
            at = ++runEnd;
        } else {
            return false;
        }
    }
    return std::all_of(item, items.end(), [](int rest) { return rest == AnyRun; });
}
